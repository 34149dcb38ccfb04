/*
 * Builds the TypeScript version of the GET exercise: fetch all the rows and return the first few
 * with a declared type. interface writes a TypeScript interface from the domain's first row, using
 * tipoTs for each field, and gerar puts that text before both the starter and the solution. The
 * cases differ only in how many rows they ask for.
 */
#include "domain/catalogo/api/api.h"
#include "domain/catalogo/api/dominios.h"
#include "domain/catalogo/api/simulacao.h"
#include "domain/construtores.h"

namespace {

using namespace api;

QString tipoTs(const Valor& v) {
  // Whole and real numbers share a case because TypeScript has one number type. Anything not
  // listed, null and lists included, becomes string.
  switch (v.tipo()) {
  case Valor::Tipo::inteiro:
  case Valor::Tipo::real: return QStringLiteral("number");
  case Valor::Tipo::booleano: return QStringLiteral("boolean");
  default: return QStringLiteral("string");
  }
}

// The interface of the domain's rows, read from its first row, and one empty line.
QString interface(const Dominio& d) {
  // The domain must have at least one row, and that row stands for all: a field missing from it
  // would be missing from the interface. Keys and values are matched by index.
  const Valor& linha = d.dados.front();
  QString r = QStringLiteral("interface %1 {\n").arg(d.tipo);
  for (size_t i = 0; i < linha.chaves().size(); ++i)
    r += QStringLiteral("  %1: %2;\n").arg(linha.chaves()[i], tipoTs(linha.itens()[i]));
  return r + QStringLiteral("}\n\n");
}

Variacao gerar(Aleatorio& a) {
  const Dominio& d = escolher(a, _dominios());
  const QString nome = QStringLiteral("listar") + d.tipoPlural;
  const qint64 primeiro = a.inteiro(3);
  const qint64 segundo = a.inteiro(2);

  std::vector<CasoFetch> casos;
  // Draws of 2 and 0 give limits 3, 4 and 0, and limit 0 expects an empty list. The copy below
  // takes that many rows without a check, so the table must hold at least as many as the largest
  // limit.
  for (const qint64 limite : {primeiro + 1, segundo + 4, qint64(0)}) {
    const std::vector<Valor> primeiros(d.dados.begin(), d.dados.begin() + limite);
    // The expected request has no limit in it, since the solution cuts the list after fetching all
    // of it.
    casos.push_back({QStringLiteral("%1(%2)").arg(nome).arg(limite), Valor::lista(primeiros),
                     _req(QStringLiteral("GET"), u'/' + d.recurso)});
  }
  const QString iface = interface(d);
  return variacaoFetch(
      d, nome,
      QStringLiteral(
          "`GET /%1` devolve todos os itens. Implemente `async %2(limite: number): Promise<%3[]>`, "
          "que retorna só os `limite` primeiros, com o tipo de retorno declarado.")
          .arg(d.recurso, nome, d.tipo),
      iface + QStringLiteral("async function %1(limite: number): Promise<%2[]> {\n"
                             "  // seu código\n"
                             "}\n"
                             "\n"
                             "const lista: %2[] = await %1(2);\n"
                             "console.log(lista);\n")
                  .arg(nome, d.tipo),
      QStringLiteral(
          "`res.json()` devolve `any`; anote a variável: `const todos: %1[] = await res.json();` e "
          "depois `todos.slice(0, limite)`.")
          .arg(d.tipo),
      iface + QStringLiteral("async function %1(limite: number): Promise<%2[]> {\n"
                             "  const res = await fetch(`${API}/%3`);\n"
                             "  const todos: %2[] = await res.json();\n"
                             "  return todos.slice(0, limite);\n"
                             "}\n")
                  .arg(nome, d.tipo, d.recurso),
      casos);
}

} // namespace

Conceito conceitoTsFetchTipado() {
  return conceitoApi("ts-fetch-tipado", "fetch com tipos", Nivel::intermediario, Linguagem::ts,
                     {QStringLiteral("fetch-get")}, gerar);
}
