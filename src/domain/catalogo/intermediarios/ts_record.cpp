/*
 * Generates a TypeScript exercise on counting tasks per status into a complete Record. tarefas
 * draws task lists whose statuses come from status(), and contarPorStatus counts them starting
 * from the same list, so each status has an entry. gerar pairs the call texts with those counts
 * and puts the type declarations before the starter code and the solution.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

using namespace intermediarios;

namespace {

// The order here sets the key order of the expected counts. The three texts must match the Status
// type in cabecalho and the literals in the solution and hint, and their number must match the
// inteiro(3) draw in tarefas.
const std::vector<QString>& status() {
  static const std::vector<QString> todos = textos({"aberta", "andamento", "feita"});
  return todos;
}

// n tasks with distinct titles from a shuffled copy, each with a drawn status.
std::vector<Valor> tarefas(Aleatorio& a, size_t n) {
  static const std::vector<QString> titulos =
      textos({"login", "deploy", "testes", "docs", "review", "migração", "cache"});
  std::vector<Valor> r;
  // The shuffle is drawn once, before the statuses. The helper caps n at the seven titles, so a
  // larger n gives seven tasks.
  for (const QString& titulo : primeirosEmbaralhados(a, titulos, n))
    r.push_back(Valor::mapa({{"titulo", titulo}, {"status", status()[static_cast<size_t>(a.inteiro(3))]}}));
  return r;
}

// Every status, counted, including those with no task.
Valor contarPorStatus(const std::vector<Valor>& lista) {
  std::vector<Valor::Par> total;
  // Zeros are entered before counting, so an empty list yields {aberta: 0, andamento: 0, feita:
  // 0}.
  for (const QString& s : status())
    total.emplace_back(s, 0);
  Valor r = Valor::mapa(total);
  for (const Valor& t : lista) {
    const QString s = t.em(QStringLiteral("status"))->texto();
    // The unchecked pointer relies on s being one of the entries made above. Tasks with feita,
    // aberta, feita give aberta 1, andamento 0, feita 2.
    r.definir(s, r.em(s)->inteiro() + 1);
  }
  return r;
}

const char* const cabecalho =
    "type Status = \"aberta\" | \"andamento\" | \"feita\";\n\ninterface Tarefa {\n  titulo: "
    "string;\n  status: Status;\n}\n\n";

Variacao gerar(Aleatorio& a) {
  // Four to six tasks, which the seven titles can cover without repeats.
  const std::vector<Valor> t1 = tarefas(a, static_cast<size_t>(a.inteiro(3) + 4));
  // Two tasks cannot fill three statuses, so this case expects at least one zero.
  const std::vector<Valor> t2 = tarefas(a, 2);
  Casos casos;
  for (const auto& lista : {t1, t2, std::vector<Valor>{}})
    casos.emplace_back(chamada(QStringLiteral("contarPorStatus"), json(listaDe(lista))),
                       contarPorStatus(lista));
  const QString h = QString::fromUtf8(cabecalho);
  const QString assinatura =
      QStringLiteral("function contarPorStatus(tarefas: Tarefa[]): Record<Status, number> {\n");
  // The starter code reuses the first test's call text, so casos must be filled before this point.
  return variacao(
      QStringLiteral("contarPorStatus"),
      QStringLiteral(
          "Implemente `contarPorStatus(tarefas: Tarefa[]): Record<Status, number>`. Todos os status "
          "aparecem no resultado, mesmo com zero."),
      h + assinatura + QStringLiteral("  // seu código\n}\n\nconsole.log(") + casos.front().first +
          QStringLiteral(");\n"),
      QStringLiteral(
          "Comece com `{ aberta: 0, andamento: 0, feita: 0 }` tipado como `Record<Status, number>` e "
          "incremente."),
      h + assinatura +
          QStringLiteral(
              "  const total: Record<Status, number> = { aberta: 0, andamento: 0, feita: 0 };\n  for "
              "(const t of tarefas) total[t.status]++;\n  return total;\n}\n"),
      casos);
}

} // namespace

// The id in braces is the one conceitoFrequencia gives itself; change both together.
Conceito conceitoTsRecord() {
  return Conceito{QStringLiteral("ts-record"),
                  QStringLiteral("Record e tipos literais"),
                  QStringLiteral("Tipos"),
                  Nivel::avancado,
                  Linguagem::ts,
                  {QStringLiteral("frequencia")},
                  gerar};
}
