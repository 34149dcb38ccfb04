// lumora-treino-demo: one full exercise of each language through the training controller.
//   lumora-treino-demo PASTA    uses (creating it) PASTA/lumora.db; for the first JavaScript and the
//                               first TypeScript concept of the catalogue: open, boot screen phases,
//                               a validation of the starter code, a validation of the solution, and
//                               the rows stored for that exercise.
#include "../console.h"
#include "domain/agendador.h"
#include "domain/catalogo/catalogo.h"
#include "editor/codigo_controller.h"
#include "state/treino_controller.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <optional>

namespace {

// There is no default case, so a compiler that warns about unhandled enumerators will point here
// when a phase is added. The final return covers values outside the enumeration.
QString nomeDaFase(FaseSessao f) {
  switch (f) {
  case FaseSessao::aguardando: return QStringLiteral("aguardando");
  case FaseSessao::iniciando: return QStringLiteral("iniciando");
  case FaseSessao::ativa: return QStringLiteral("ativa");
  }
  return {};
}

// The names are padded to seven characters so that the text after the closing bracket lines up.
QString nomeDoTipo(TipoLinha t) {
  switch (t) {
  case TipoLinha::comando: return QStringLiteral("comando");
  case TipoLinha::saida: return QStringLiteral("saida  ");
  case TipoLinha::erro: return QStringLiteral("erro   ");
  case TipoLinha::sucesso: return QStringLiteral("sucesso");
  }
  return {};
}

QString nomeDoEstado(const TesteNaTela& t) {
  switch (t.estado) {
  case EstadoTeste::pendente: return QStringLiteral("pendente");
  case EstadoTeste::ok: return QStringLiteral("ok");
  case EstadoTeste::falha: return QStringLiteral("falha (recebido: ") + t.recebido.value_or(QString()) + u')';
  }
  return {};
}

// Waits for an operation; its error text, if it ended with one.
QCoro::Task<std::optional<QString>> capturar(QCoro::Task<> tarefa) {
  // The exception is turned into text inside the coroutine, so esperar gets a plain value. Only
  // types derived from std::exception are caught; anything else still propagates.
  try {
    co_await tarefa;
  } catch (const std::exception& e) {
    co_return QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

// Blocks on an event loop until the task ends. False means the operation itself threw, not that a
// test failed, so callers stop on it.
bool esperar(QCoro::Task<> tarefa) {
  if (const auto falha = QCoro::waitFor(capturar(std::move(tarefa)))) {
    erro() << "erro: " << *falha << '\n';
    return false;
  }
  return true;
}

void mostrarValidacao(TreinoController& c, const Sessao& s) {
  for (const LinhaTerminal& l : c.terminal())
    saida() << "    [" << nomeDoTipo(l.tipo) << "] " << l.texto << '\n';
  for (const TesteNaTela& t : s.testes)
    saida() << "    teste " << t.teste.chamada << ": " << nomeDoEstado(t) << '\n';
  saida() << "    falhas: " << s.falhas << '\n';
}

// Every row of a table that belongs to the exercise, column by column.
void mostrarLinhas(const QString& conexao, const QString& tabela, const QString& filtro,
                   const QVariantList& valores) {
  QSqlQuery q(QSqlDatabase::database(conexao));
  // Table names and conditions cannot be bound as parameters, so they are joined into the text and
  // must be fixed strings from the code. Data goes through the placeholders, with valores in the
  // order of the question marks. ORDER BY 1 sorts by the first column.
  q.prepare(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE ") + filtro +
            QStringLiteral(" ORDER BY 1"));
  for (const QVariant& v : valores)
    q.addBindValue(v);
  if (!q.exec()) {
    erro() << "erro ao ler " << tabela << ": " << q.lastError().text() << '\n';
    return;
  }
  saida() << "  " << tabela << ":\n";
  while (q.next()) {
    QStringList campos;
    for (int i = 0; i < q.record().count(); ++i) {
      QString valor = q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString();
      // Stored text such as code can span lines; escaping the breaks keeps each row on one output
      // line.
      valor.replace(u'\n', QStringLiteral("\\n"));
      campos << q.record().fieldName(i) + u'=' + valor;
    }
    saida() << "    " << campos.join(QStringLiteral(", ")) << '\n';
  }
}

bool exercitar(TreinoController& c, Linguagem linguagem, const QString& arquivo) {
  const Conceito* conceito = nullptr;
  // The loop runs to the end, but the null test keeps the first match.
  for (const Conceito& k : c.catalogo())
    if (k.linguagem == linguagem && !conceito)
      conceito = &k;
  saida() << "\n== " << rotulo(linguagem) << " ==\n";
  if (!conceito) {
    saida() << "  o catálogo não tem conceito nesta linguagem\n";
    // A language with no concept is not an error, so the program goes on to the next one.
    return true;
  }

  c.abrir(conceito);
  // This session is kept for the whole exercise. Each phase is read from it right after the call
  // that may change it, so the printed sequence depends on the order abrir, iniciarAtividade,
  // concluirBoot.
  const auto s = c.sessao();
  saida() << "abrir " << conceito->id << " (" << rotulo(conceito->nivel) << "), semente " << s->semente
          << ", arquivo " << s->nomeArquivo() << '\n';
  saida() << "  fase: " << nomeDaFase(s->fase);
  c.iniciarAtividade();
  saida() << " → " << nomeDaFase(s->fase);
  c.concluirBoot(s);
  saida() << " → " << nomeDaFase(s->fase) << '\n';

  saida() << "validar o código inicial:\n";
  // No text is set before this call, so it validates the code that opening the concept left in the
  // editor. Failed tests are an ordinary result here and do not stop the demo.
  if (!esperar(c.validar()))
    return false;
  mostrarValidacao(c, *s);

  saida() << "validar a solução:\n";
  // The solution replaces the editor text within the same session, so the second validation
  // continues the exercise and does not open a new one.
  c.codigo().setTexto(s->variacao.solucao);
  if (!esperar(c.validar()))
    return false;
  mostrarValidacao(c, *s);
  // Without a closing record the demo says so and still prints the stored rows; this does not
  // change the exit status.
  if (const auto& f = s->fechamento)
    saida() << "    nota " << f->pontuacao.nota << ", rating " << f->pontuacao.rating << ", " << f->segundos
            << " s, faixa " << rotulo(f->faixaAntes) << " → " << rotulo(f->faixaDepois)
            << ", próxima revisão " << quando(f->proximaRevisao, c.agora()) << ", estabilidade "
            << formatarEstabilidade(f->estabilidade) << '\n';
  else
    saida() << "    a sessão não foi concluída\n";

  saida() << "linhas guardadas em " << arquivo << ":\n";
  const QString conexao = QStringLiteral("demo-leitura");
  {
    // The inner scope destroys the database handle before removeDatabase is called, because Qt
    // warns about a connection that is still in use. The queries live inside mostrarLinhas and are
    // gone by then too. The separate connection name keeps this reading apart from the default
    // connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    db.setDatabaseName(arquivo);
    if (!db.open()) {
      erro() << "erro ao abrir " << arquivo << ": " << db.lastError().text() << '\n';
    } else {
      // The order matches the two placeholders in the condition below. The memory state is
      // selected by concept alone, so it takes a shorter list.
      const QVariantList exercicio{conceito->id, s->semente};
      const QString doExercicio = QStringLiteral("conceito_id = ? AND semente = ?");
      mostrarLinhas(conexao, QStringLiteral("tentativas"), doExercicio, exercicio);
      mostrarLinhas(conexao, QStringLiteral("revisoes"), doExercicio, exercicio);
      mostrarLinhas(conexao, QStringLiteral("estado_memoria"), QStringLiteral("conceito_id = ?"),
                    {conceito->id});
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(conexao);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() != 1) {
    erro() << "uso: lumora-treino-demo PASTA\n";
    return 2;
  }
  const QDir pasta(args[0]);
  // mkpath also succeeds when the folder already exists, so the demo can be run again on the same
  // one.
  if (!QDir().mkpath(pasta.path())) {
    erro() << "não foi possível criar " << pasta.path() << '\n';
    return 1;
  }
  const QString arquivo = pasta.absoluteFilePath(QStringLiteral("lumora.db"));

  TreinoController::Dependencias d;
  // The path is copied, since arquivo is needed again after d is moved into the controller, to
  // read the stored rows.
  d.arquivoBanco = arquivo;
  TreinoController c(std::move(d));
  if (!esperar(c.iniciar()))
    return 1;
  // Starting can fail in two ways: by an exception, which esperar reports, or by an error text
  // left in the controller, which is checked here.
  if (c.erro()) {
    erro() << *c.erro() << '\n';
    return 1;
  }
  saida() << "Node.js " << c.versaoNode().value_or(QStringLiteral("(não encontrado)")) << ", "
          << c.catalogo().size() << " conceitos, " << c.pendentes().size() << " para revisar\n";
  // JavaScript runs first, and an operation that throws ends the demo before the next language.
  for (const Linguagem l : {Linguagem::js, Linguagem::ts})
    if (!exercitar(c, l, arquivo))
      return 1;
  return 0;
}
