// lumora-catalogo: inspects the concept catalogue.
//   lumora-catalogo --lista          one line per concept
//   lumora-catalogo ID SEMENTE       the variant of ID for that seed, as JSON
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

QTextStream& saida() {
  static QTextStream s(stdout);
  return s;
}

QTextStream& erro() {
  static QTextStream s(stderr);
  return s;
}

Valor paraValor(const Conceito& c, qint64 semente, const Variacao& v) {
  Valor testesJson = Valor::lista();
  for (const Teste& t : v.testes)
    testesJson.acrescentar(Valor::mapa({{"chamada", t.chamada},
                                        {"esperado", exibir(t.esperado)},
                                        {"oculto", t.oculto},
                                        {"rotulo", t.rotulo ? Valor(*t.rotulo) : Valor()},
                                        {"porSaida", t.porSaida}}));
  return Valor::mapa({{"id", c.id},
                      {"semente", semente},
                      {"funcao", v.funcao},
                      {"enunciado", v.enunciado},
                      {"codigoInicial", v.codigoInicial},
                      {"dica", v.dica},
                      {"solucao", v.solucao},
                      {"preambulo", v.preambulo ? Valor(*v.preambulo) : Valor()},
                      {"testes", testesJson}});
}

int listar() {
  for (const Conceito& c : conceitos())
    saida() << c.id << '\t' << rotulo(c.nivel) << '\t' << rotulo(c.linguagem) << '\t' << c.titulo << '\n';
  return 0;
}

int mostrar(const QString& id, const QString& textoSemente) {
  const Conceito* c = conceitoPorId(id);
  if (!c) {
    erro() << "conceito desconhecido: " << id << '\n';
    return 2;
  }
  bool ok = false;
  const qint64 semente = textoSemente.toLongLong(&ok);
  if (!ok || semente < 0) {
    erro() << "semente inválida: " << textoSemente << '\n';
    return 2;
  }
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  saida() << json(paraValor(*c, semente, c->gerar(fonte))) << '\n';
  return 0;
}

int uso() {
  erro() << "uso: lumora-catalogo --lista\n"
            "     lumora-catalogo ID SEMENTE\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args == QStringList{QStringLiteral("--lista")})
    return listar();
  if (args.size() == 2 && !args[0].startsWith(u'-'))
    return mostrar(args[0], args[1]);
  return uso();
}
