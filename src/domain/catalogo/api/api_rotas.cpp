/*
 * Generates the exercise of routing GET requests over a fixed list and answering with the right
 * status. responder is a C++ model of the router: gerar feeds it the same method, path and list
 * that it writes into each JavaScript call, and takes the result as the expected value. The model
 * keeps no state, so the six requests are independent of one another.
 */
#include "domain/catalogo/api/api.h"
#include "domain/catalogo/api/dominios.h"
#include "domain/construtores.h"

namespace {

using namespace api;

Valor resposta(qint64 status, Valor corpo) {
  return Valor::mapa({{"status", status}, {"corpo", std::move(corpo)}});
}

Valor erro(const char* texto) {
  return Valor::mapa({{"erro", texto}});
}

// The router the exercise asks for, as reference: resource first (404 of route), then method
// (405), then the item by id.
Valor responder(const QString& metodo, const QString& caminho, const QString& recurso, const Valor& lista) {
  // "/usuarios/3" splits into "", "usuarios" and "3", so the resource sits at index 1 and the id
  // at index 2. value(1) yields an empty string where the index does not exist, instead of
  // failing.
  const QStringList partes = caminho.split(u'/');
  if (partes.value(1) != recurso)
    return resposta(404, erro("rota não encontrada"));
  if (metodo != QStringLiteral("GET"))
    return resposta(405, erro("método não permitido"));
  if (partes.size() < 3)
    return resposta(200, lista);
  // The ids are compared as text, so a non-numeric id simply matches nothing and falls to the 404
  // below.
  for (const Valor& item : lista.itens())
    if (QString::number(item.em(QStringLiteral("id"))->inteiro()) == partes[2])
      return resposta(200, item);
  return resposta(404, erro("não encontrado"));
}

Variacao gerar(Aleatorio& a) {
  const Dominio& d = escolher(a, _dominios());
  // The first three rows have ids 1 to 3, which the two draws below depend on: existente falls in
  // 1 to 3, ausente in 4 to 99.
  const Valor lista = Valor::lista({d.dados.begin(), d.dados.begin() + 3});
  const qint64 existente = a.inteiro(3) + 1;
  const qint64 ausente = a.inteiro(96) + 4;
  // The -velho path begins with the right resource name, so when it is drawn, a solution that
  // tests a prefix instead of the whole segment fails.
  const QString outra = escolher(a, std::vector<QString>{QStringLiteral("/"), QStringLiteral("/admin"),
                                                         u'/' + d.recurso + QStringLiteral("-velho")});
  const QString metodo = escolher(a, {"POST", "DELETE", "PUT"});

  const QString colecao = u'/' + d.recurso;
  // The expected statuses are 200, 200, 404, 404, 405, 405; the first pair is the shown test.
  const std::pair<QString, QString> pedidos[] = {
      {QStringLiteral("GET"), colecao + u'/' + QString::number(existente)},
      {QStringLiteral("GET"), colecao},
      {QStringLiteral("GET"), colecao + u'/' + QString::number(ausente)},
      {QStringLiteral("GET"), outra},
      {metodo, colecao},
      // The method is checked on the item's path too.
      {metodo, colecao + u'/' + QString::number(existente)},
  };
  const QString listaJson = json(lista);
  std::vector<CasoRotulado> casos;
  for (const auto& [m, caminho] : pedidos) {
    const QString pedido =
        QStringLiteral("responder({ metodo: %1, caminho: %2 }, ").arg(textoJson(m), textoJson(caminho));
    casos.push_back(
        {pedido + listaJson + u')', pedido + d.recurso + u')', responder(m, caminho, d.recurso, lista)});
  }

  Variacao r;
  r.funcao = QStringLiteral("responder");
  r.enunciado = QStringLiteral("Desenvolva o roteador da API: `responder(req, %1)` recebe `{ metodo, caminho "
                               "}` e o array de itens, e "
                               "retorna `{ status, corpo }`. `GET /%1` → 200 com a lista; `GET /%1/:id` → "
                               "200 com o item ou 404 `{ "
                               "erro: \"não encontrado\" }`. Outro caminho → 404 `{ erro: \"rota não "
                               "encontrada\" }`; caminho certo "
                               "com outro método → 405 `{ erro: \"método não permitido\" }`.")
                    .arg(d.recurso);
  // The resource name becomes a JavaScript variable and parameter here, so it has to be a valid
  // identifier.
  r.codigoInicial = QStringLiteral("const %1 = %2;\n"
                                   "\n"
                                   "function responder(req, %1) {\n"
                                   "  // seu código\n"
                                   "}\n"
                                   "\n"
                                   "console.log(responder({ metodo: \"GET\", caminho: \"/%1/1\" }, %1));\n")
                        .arg(d.recurso, listaJson);
  r.dica = QStringLiteral(
               "Quebre o caminho: `const [, recurso, id] = req.caminho.split(\"/\")`. Confira primeiro se "
               "`recurso` é \"%1\" (senão 404 de rota), depois o método (405), e por fim se tem `id` (o id "
               "chega como texto: compare com `Number(id)`).")
               .arg(d.recurso);
  // Checks in the same order as responder; swapping resource and method would turn a POST to
  // /admin from 404 into 405.
  r.solucao =
      QStringLiteral(
          "function responder(req, %1) {\n"
          "  const [, recurso, id] = req.caminho.split(\"/\");\n"
          "  if (recurso !== \"%1\") return { status: 404, corpo: { erro: \"rota não encontrada\" } };\n"
          "  if (req.metodo !== \"GET\") return { status: 405, corpo: { erro: \"método não permitido\" } };\n"
          "  if (id === undefined) return { status: 200, corpo: %1 };\n"
          "  const item = %1.find((x) => x.id === Number(id));\n"
          "  return item ? { status: 200, corpo: item } : { status: 404, corpo: { erro: \"não encontrado\" } "
          "};\n"
          "}\n")
          .arg(d.recurso);
  r.testes = testesRotulados(casos);
  return r;
}

} // namespace

// api-crud and api-http name this id as their prerequisite, so it must change in all three
// together.
Conceito conceitoApiRotas() {
  return conceitoApi("api-rotas", "API: rotas e status", Nivel::intermediario, Linguagem::js, {}, gerar);
}
