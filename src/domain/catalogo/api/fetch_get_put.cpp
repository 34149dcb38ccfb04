/*
 * Builds the exercise that chains two requests: read an item, change one field, write the whole
 * item back. gerar fixes the ids and new values first, then derives for each pair both the
 * returned value and the last request the simulation should have recorded. That last request tells
 * the two paths apart: a PUT when the item exists, the GET when it does not.
 */
#include "domain/catalogo/api/api.h"
#include "domain/catalogo/api/dominios.h"
#include "domain/catalogo/api/simulacao.h"
#include "domain/construtores.h"

namespace {

using namespace api;

Variacao gerar(Aleatorio& a) {
  const Dominio& d = escolher(a, _dominios());
  const QString nome = QStringLiteral("renomear") + d.tipo;
  // This parameter name appears in the task text and the starter; the model solution calls its
  // parameter novo, which works because the tests pass arguments by position.
  const QString param = QStringLiteral("novo") + maiusculaInicial(d.campoObrigatorio);
  const std::vector<qint64> ids = _ids(a);
  // One value is drawn per id and kept at the same index, since the starter needs valores[0] again
  // after the cases are built. That use also requires _ids to return at least one id.
  std::vector<QString> valores;
  for (size_t i = 0; i < ids.size(); ++i)
    valores.push_back(escolher(a, {"Novo nome", "Versão 2", "Atualizado", "Final"}));

  std::vector<CasoFetch> casos;
  for (size_t i = 0; i < ids.size(); ++i) {
    const QString expr =
        QStringLiteral("%1(%2, %3)").arg(nome, QString::number(ids[i]), textoJson(valores[i]));
    const QString caminho = QStringLiteral("/%1/%2").arg(d.recurso).arg(ids[i]);
    if (const auto linha = _porId(d, ids[i])) {
      // The saved row is the stored one with only the required field replaced, so the other fields
      // must come back unchanged. The expected PUT body is that row without id, while the returned
      // value keeps it.
      const Valor salvo = comChave(*linha, d.campoObrigatorio, valores[i]);
      casos.push_back(
          {expr, salvo, _req(QStringLiteral("PUT"), caminho, semChave(salvo, QStringLiteral("id")))});
    } else {
      // Only the GET was made: a missing item is never written.
      casos.push_back({expr, Valor(), _req(QStringLiteral("GET"), caminho)});
    }
  }
  return variacaoFetch(
      d, nome,
      QStringLiteral("Escreva `async %1(id, %2)`: busque o item com `GET`, troque só o `%3` e salve "
                     "com `PUT` mandando o item completo. Retorne o item salvo, ou `null` se o GET "
                     "der 404 (nesse caso, sem fazer o PUT).")
          .arg(nome, param, d.campoObrigatorio),
      inicialAssincrono(nome, QStringLiteral("id, ") + param, QStringLiteral("1, ") + textoJson(valores[0])),
      QStringLiteral("Dois fetch em sequência, cada um com `await`. Para trocar um campo e manter o "
                     "resto: `{ ...item, %1: novo }`.")
          .arg(d.campoObrigatorio),
      QStringLiteral("async function %1(id, novo) {\n"
                     "  const url = `${API}/%2/${id}`;\n"
                     "  const atual = await fetch(url);\n"
                     "  if (!atual.ok) return null;\n"
                     "  const item = await atual.json();\n"
                     "  const res = await fetch(url, {\n"
                     "    method: \"PUT\",\n"
                     "    headers: { \"Content-Type\": \"application/json\" },\n"
                     "    body: JSON.stringify({ ...item, %3: novo }),\n"
                     "  });\n"
                     "  return await res.json();\n"
                     "}\n")
          .arg(nome, d.recurso, d.campoObrigatorio),
      casos);
}

} // namespace

Conceito conceitoFetchGetPut() {
  return conceitoApi("fetch-get-put", "fetch: ler e atualizar", Nivel::avancado, Linguagem::js,
                     {QStringLiteral("fetch-put")}, gerar);
}
