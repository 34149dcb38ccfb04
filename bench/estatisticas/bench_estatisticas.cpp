// Statistics figures on a generated store of 100 000 reviews of the 35 concepts over five years,
// printed with their limits; the exit code is 1 when one is over:
// - the statistics screen, from its construction (the store read, the figures worked out, the
//   widgets built) to the end of its first complete paint in a 1440 × 900 window: 150 ms;
// - lumora-estatisticas on the same file, from its start to its exit: 300 ms.
// The limits are judged on CPU time (the screen's thread; the tool's process), which a machine
// busy with other work does not inflate; wall-clock times are printed beside them.
// Run: build/bench/estatisticas/bench_estatisticas [rounds]

#include "audio/saida_falsa.h"
#include "comum/medidas.h"
#include "data/banco.h"
#include "data/leitura_estatisticas.h"
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "estatisticas/estatisticas.h"
#include "state/treino_controller.h"
#include "ui/estatisticas/estatisticas_page.h"
#include "ui/navegacao.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QCoroTask>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <optional>

#include <sys/resource.h>
#include <time.h>

namespace {

constexpr int revisoes = 100'000;
constexpr qint64 msPorDia = 86'400'000;
constexpr double limiteTela = 150;
constexpr double limiteFerramenta = 300;

double relogioMs(clockid_t relogio) {
  timespec t{};
  clock_gettime(relogio, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of the finished child processes, in milliseconds.
double cpuDosFilhos() {
  rusage uso{};
  getrusage(RUSAGE_CHILDREN, &uso);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return ms(uso.ru_utime) + ms(uso.ru_stime);
}

// A code of the length learners write, different for every review.
QString codigo(Aleatorio& a, int k) {
  QString texto = QStringLiteral("function resolver(lista) {\n");
  const int linhas = 6 + static_cast<int>(a.inteiro(20));
  for (int i = 0; i < linhas; ++i)
    texto += QStringLiteral("  const v%1 = lista.map((x) => x * %2 + %3);\n").arg(i).arg(k % 97).arg(i);
  return texto + QStringLiteral("  return lista;\n}\n");
}

// Reviews of every concept in turn, a little over 25 minutes apart on average, through five years up
// to `agora`; the memory states their last reviews left.
void gerar(const QString& arquivo, qint64 agora) {
  {
    Banco banco;
    banco.abrir(arquivo);
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gerador"));
  db.setDatabaseName(arquivo);
  db.open();
  db.transaction();
  QSqlQuery insercao(db);
  insercao.prepare(QStringLiteral(
      "INSERT INTO revisoes (conceito_id, semente, falhas, segundos, usou_dica, viu_solucao, nota, rating, "
      "estabilidade, codigo, criada_em, relogio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  const std::vector<Conceito>& catalogo = conceitos();
  Aleatorio a(2024);
  const qint64 inicio = agora - 5 * 365 * msPorDia;
  const qint64 passo = (agora - inicio) / revisoes;
  std::vector<double> estabilidades(catalogo.size(), 1);
  for (int k = 0; k < revisoes; ++k) {
    const std::size_t c = static_cast<std::size_t>(k) % catalogo.size();
    const qint64 quando = inicio + k * passo + a.inteiro(passo);
    const qint64 rating = a.inteiro(100) < 12 ? 1 : 2 + a.inteiro(3);
    estabilidades[c] = rating == 1 ? 0.5 : 1 + static_cast<double>(a.inteiro(6000)) / 100;
    for (const QVariant& v :
         {QVariant(catalogo[c].id), QVariant(a.inteiro(1 << 30)), QVariant(rating == 2 ? 1 : 0), QVariant(90),
          QVariant(0), QVariant(rating == 1 ? 1 : 0), QVariant(rating == 1 ? 0 : 60 + 10 * rating),
          QVariant(rating), QVariant(estabilidades[c]), QVariant(codigo(a, k)), QVariant(quando),
          QVariant(quando)})
      insercao.addBindValue(v);
    if (!insercao.exec())
      qFatal("gerar: %s", qPrintable(insercao.lastError().text()));
  }
  QSqlQuery estados(db);
  estados.prepare(QStringLiteral("INSERT INTO estado_memoria VALUES (?, ?, 5, 80, 10, ?, 80)"));
  for (std::size_t c = 0; c < catalogo.size(); ++c) {
    estados.addBindValue(catalogo[c].id);
    estados.addBindValue(estabilidades[c]);
    estados.addBindValue(agora + static_cast<qint64>(estabilidades[c] * msPorDia) -
                         static_cast<qint64>(c) * msPorDia);
    estados.exec();
  }
  db.commit();
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("gerador"));
}

// Counts the paints of the widgets inside one page.
class Pinturas : public QObject {
public:
  QWidget* pagina = nullptr;
  bool pintou = false;

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::Paint && pagina && alvo->isWidgetType() &&
        (alvo == pagina || pagina->isAncestorOf(static_cast<QWidget*>(alvo))))
      pintou = true;
    return false;
  }
};

struct Figura {
  double cpu;
  double parede;
};

// A figure with its limit, when it has one of its own.
void imprimir(const char* nome, const std::vector<Figura>& medidas, std::optional<double> limite,
              bool& passou) {
  std::vector<double> cpu;
  std::vector<double> parede;
  for (const Figura& f : medidas) {
    cpu.push_back(f.cpu);
    parede.push_back(f.parede);
  }
  const double m = mediana(cpu);
  saida() << nome << ": CPU mediana " << ms(m) << ", máximo " << ms(*std::max_element(cpu.begin(), cpu.end()))
          << "; relógio mediana " << ms(mediana(parede)) << " ("
          << (limite ? QStringLiteral("limite ") + ms(*limite) + QStringLiteral(", ") : QString())
          << medidas.size() << " rodadas)" << (limite && m > *limite ? " ACIMA DO LIMITE" : "") << Qt::endl;
  passou = passou && (!limite || m <= *limite);
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rodadas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
  construirTema(app, Brilho::claro);
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("lumora.db"));
  const qint64 agora = QDateTime::currentMSecsSinceEpoch();
  saida() << "gerando " << revisoes << " revisões em 5 anos… " << Qt::flush;
  saida() << ms(cronometrar([&] { gerar(arquivo, agora); })) << Qt::endl;

  TreinoController::Dependencias d;
  d.arquivoBanco = arquivo;
  d.saidaSom = std::make_unique<SaidaFalsa>();
  TreinoController controlador(std::move(d));
  QCoro::waitFor(controlador.iniciar());
  if (controlador.erro())
    qFatal("%s", qPrintable(*controlador.erro()));
  // The day's backup copies the whole file on a thread of its own; it is not what is measured.
  while (controlador.backupEmAndamento())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  Navegador janela;
  janela.resize(1440, 900);
  janela.empilhar(new QWidget);
  janela.show();
  Pinturas pinturas;
  app.installEventFilter(&pinturas);
  std::vector<Figura> tela;
  for (int i = 0; i < rodadas; ++i) {
    QCoreApplication::processEvents();
    pinturas.pintou = false;
    const double c0 = relogioMs(CLOCK_THREAD_CPUTIME_ID);
    const double p0 = relogioMs(CLOCK_MONOTONIC);
    pinturas.pagina = abrirEstatisticas(&janela, controlador);
    while (!pinturas.pintou)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    tela.push_back({relogioMs(CLOCK_THREAD_CPUTIME_ID) - c0, relogioMs(CLOCK_MONOTONIC) - p0});
    pinturas.pagina = nullptr;
    janela.voltar();
  }

  // Where the screen's time goes: the store read, then the figures.
  std::vector<Figura> leitura;
  std::vector<Figura> calculo;
  for (int i = 0; i < rodadas; ++i) {
    const double c0 = relogioMs(CLOCK_THREAD_CPUTIME_ID);
    const double p0 = relogioMs(CLOCK_MONOTONIC);
    LeituraEstatisticas lida = lerEstatisticas(arquivo);
    const double c1 = relogioMs(CLOCK_THREAD_CPUTIME_ID);
    const double p1 = relogioMs(CLOCK_MONOTONIC);
    calcularEstatisticas(controlador.catalogo(), std::move(lida.dados), agora);
    leitura.push_back({c1 - c0, p1 - p0});
    calculo.push_back({relogioMs(CLOCK_THREAD_CPUTIME_ID) - c1, relogioMs(CLOCK_MONOTONIC) - p1});
  }

  std::vector<Figura> ferramenta;
  for (int i = 0; i < rodadas; ++i) {
    QProcess processo;
    const double c0 = cpuDosFilhos();
    const double p0 = relogioMs(CLOCK_MONOTONIC);
    processo.start(QStringLiteral(LUMORA_ESTATISTICAS),
                   {QStringLiteral("--banco"), arquivo, QStringLiteral("--agora"), QString::number(agora)});
    processo.waitForFinished(60000);
    const double p1 = relogioMs(CLOCK_MONOTONIC);
    if (processo.exitCode() != 0 || processo.readAllStandardOutput().size() < 1000)
      qFatal("lumora-estatisticas falhou: %s", processo.readAllStandardError().constData());
    ferramenta.push_back({cpuDosFilhos() - c0, p1 - p0});
  }

  bool passou = true;
  imprimir("tela de estatísticas até a primeira pintura completa", tela, limiteTela, passou);
  imprimir("  dela, a leitura do banco", leitura, std::nullopt, passou);
  imprimir("  dela, o cálculo das figuras", calculo, std::nullopt, passou);
  imprimir("lumora-estatisticas", ferramenta, limiteFerramenta, passou);
  double carga[1] = {0};
  getloadavg(carga, 1);
  saida() << "carga média da máquina: " << QString::number(carga[0], 'f', 1) << Qt::endl;
  return passou ? 0 : 1;
}
