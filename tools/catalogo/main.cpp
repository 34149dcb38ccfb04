// lumora-catalogo: inspects and validates the concept catalogue.
//   lumora-catalogo --lista                                  one line per concept
//   lumora-catalogo ID SEMENTE                               the variant of ID for that seed, as JSON
//   lumora-catalogo --validar [--sementes A-B] [ID ...]      every variant's solution and starter code
//   lumora-catalogo --validar ID SEMENTE --codigo ARQUIVO    the code of a file against one variant
#include "../console.h"
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"
#include "varredura.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QThread>

namespace {

// Builds the object that mostrar prints. Expected values go through exibir, so they appear as
// display text and not as JSON of their own type. An absent rotulo or preambulo keeps its key,
// with an empty Valor.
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

const Conceito* conceito(const QString& id) {
  const Conceito* c = conceitoPorId(id);
  if (!c)
    erro() << "conceito desconhecido: " << id << '\n';
  return c;
}

// Negative seeds are refused because the value is later cast to std::uint64_t, where -1 would
// become 18446744073709551615. The message is printed here, so callers only test the result.
std::optional<qint64> semente(const QString& texto) {
  bool ok = false;
  const qint64 s = texto.toLongLong(&ok);
  if (ok && s >= 0)
    return s;
  erro() << "semente inválida: " << texto << '\n';
  return std::nullopt;
}

int mostrar(const QString& id, const QString& textoSemente) {
  // Both arguments are parsed before either result is tested, so a wrong id and a wrong seed are
  // reported in the same run.
  const Conceito* c = conceito(id);
  const std::optional<qint64> s = semente(textoSemente);
  if (!c || !s)
    return 2;
  Aleatorio fonte(static_cast<std::uint64_t>(*s));
  saida() << json(paraValor(*c, *s, c->gerar(fonte))) << '\n';
  return 0;
}

// --validar [--sementes A-B] [ID ...]
int validarCatalogo(QStringList args) {
  qint64 primeira = 1, ultima = 100;
  const qsizetype i = args.indexOf(QStringLiteral("--sementes"));
  if (i >= 0) {
    // value() gives an empty string when nothing follows the option; that splits into one part and
    // is refused below. "5-20" selects seeds 5 to 20, both included, while "-5-20" splits into
    // three parts and is refused.
    const QStringList partes = args.value(i + 1).split(u'-');
    const std::optional<qint64> a = partes.size() == 2 ? semente(partes[0]) : std::nullopt;
    const std::optional<qint64> b = partes.size() == 2 ? semente(partes[1]) : std::nullopt;
    if (!a || !b || *a > *b) {
      erro() << "intervalo de sementes inválido: " << args.value(i + 1) << " (use A-B)\n";
      return 2;
    }
    primeira = *a;
    ultima = *b;
    // With the option and its value gone, only concept ids remain, which the loop and the isEmpty
    // test below rely on.
    args.remove(i, 2);
  }
  std::vector<const Conceito*> selecionados;
  for (const QString& id : args) {
    const Conceito* c = conceito(id);
    if (!c)
      return 2;
    selecionados.push_back(c);
  }
  if (args.isEmpty())
    for (const Conceito& c : conceitos())
      selecionados.push_back(&c);
  const NodeRunner runner;
  ServicoDiagnosticos diagnosticos;
  // At least one worker is needed: with none the queue would stay untouched, the failure count
  // would be 0 and the command would report success.
  const int paralelos = std::max(1, QThread::idealThreadCount());
  const int falharam =
      QCoro::waitFor(varrer(runner, diagnosticos, selecionados, primeira, ultima, paralelos, saida()));
  // The count is reduced to 0 or 1 because many systems keep only the low eight bits of an exit
  // status, where 256 failures would read as success.
  return falharam == 0 ? 0 : 1;
}

// --validar ID SEMENTE --codigo ARQUIVO
int validarCodigo(const QString& id, const QString& textoSemente, const QString& arquivo) {
  const Conceito* c = conceito(id);
  const std::optional<qint64> s = semente(textoSemente);
  if (!c || !s)
    return 2;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    erro() << "não foi possível ler " << arquivo << ": " << f.errorString() << '\n';
    return 2;
  }
  const NodeRunner runner;
  ServicoDiagnosticos diagnosticos;
  // waitFor runs an event loop until the coroutine ends, so the local runner and service it refers
  // to outlive the validation.
  const bool passou = QCoro::waitFor(
      validarArquivo(runner, diagnosticos, *c, *s, QString::fromUtf8(f.readAll()), saida(), erro()));
  return passou ? 0 : 1;
}

int uso() {
  erro() << "uso: lumora-catalogo --lista\n"
            "     lumora-catalogo ID SEMENTE\n"
            "     lumora-catalogo --validar [--sementes A-B] [ID ...]\n"
            "     lumora-catalogo --validar ID SEMENTE --codigo ARQUIVO\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args == QStringList{QStringLiteral("--lista")})
    return listar();
  // The dash test keeps "--validar ID", which also has two arguments, from being taken as an id
  // and a seed.
  if (args.size() == 2 && !args[0].startsWith(u'-'))
    return mostrar(args[0], args[1]);
  if (args.value(0) == QLatin1String("--validar")) {
    if (args.size() == 5 && args[3] == QLatin1String("--codigo"))
      return validarCodigo(args[1], args[2], args[4]);
    // A --codigo in any other arrangement falls through to the usage text instead of being looked
    // up as a concept id.
    if (!args.contains(QStringLiteral("--codigo")))
      return validarCatalogo(args.mid(1));
  }
  return uso();
}
