/*
 * Turns the data of a fetch exercise into a complete Variacao. variacaoFetch puts the API constant
 * before the starter and the solution, builds one test per case with _testeApi, and loads the
 * domain's rows into the simulation through _preambuloApi. origem feeds both the constant and the
 * simulation, so the two agree on the address.
 */
#include "domain/catalogo/api/simulacao.h"

#include "domain/catalogo/api/dominios.h"
#include "domain/texto_embutido.h"

// The resource's name is global; its registration must be named outside any namespace.
static void registrarTextoApi() {
  Q_INIT_RESOURCE(api_js);
}

namespace api {

QString origem() {
  return QStringLiteral("https://api.lumora.invalid");
}

QString _inicio(const QString& codigo) {
  return QStringLiteral("const API = ") + textoJson(origem()) + QStringLiteral(";\n\n") + codigo;
}

QString _preambuloApi(const Valor& banco) {
  // The template is loaded once, with the origin filled in, since that part is the same for all
  // databases. Filling it before any rows are inserted also keeps the replacement from touching
  // row text.
  static const QString modelo = [] {
    registrarTextoApi();
    return textoEmbutido(QStringLiteral(":/js/simulacao.mjs"))
        .replace(QStringLiteral("ORIGEM"), textoJson(origem()));
  }();
  QString r = modelo;
  const QString marca = QStringLiteral("__BANCO__");
  // Only the first marker is replaced, and its position goes unchecked to replace, so the script
  // must contain it.
  return r.replace(r.indexOf(marca), marca.size(), json(banco));
}

Valor _req(const QString& metodo, const QString& caminho, const std::optional<Valor>& corpo) {
  Valor r = Valor::mapa({{"metodo", metodo}, {"caminho", caminho}});
  if (corpo) {
    r.definir(QStringLiteral("corpo"), *corpo);
    r.definir(QStringLiteral("json"), true);
  }
  return r;
}

Teste _testeApi(const QString& expr, const Valor& resultado, const Valor& requisicao, bool oculto) {
  // The reset and the call share one expression, so no test sees rows changed by an earlier one.
  // An undefined result becomes null, which lets a function without a return value match an empty
  // Valor. The last request is read after the await, once the user's function has finished.
  return Teste{QStringLiteral("(async () => { __apiReset(); const r = await (") + expr +
                   QStringLiteral("); return { resultado: r === undefined ? null : r, requisicao: "
                                  "__apiUltima() }; })()"),
               Valor::mapa({{"resultado", resultado}, {"requisicao", requisicao}}), oculto,
               QStringLiteral("await ") + expr, false};
}

QString inicialAssincrono(const QString& nome, const QString& parametros, const QString& argumentos) {
  return QStringLiteral("async function %1(%2) {\n  // seu código\n}\n\nconsole.log(await %1(%3));\n")
      .arg(nome, parametros, argumentos);
}

Variacao variacaoFetch(const Dominio& d, const QString& nome, const QString& enunciado,
                       const QString& inicial, const QString& dica, const QString& solucao,
                       const std::vector<CasoFetch>& casos) {
  std::vector<Teste> testes;
  for (size_t i = 0; i < casos.size(); ++i)
    testes.push_back(_testeApi(casos[i].expr, casos[i].resultado, casos[i].requisicao, i > 0));
  return Variacao{
      nome, enunciado, _inicio(inicial), dica, _inicio(solucao), testes, _preambuloApi(d.banco())};
}

} // namespace api
