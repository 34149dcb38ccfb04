/*
 * Checks how the store behaves when its file cannot be opened properly and when the writing
 * process is killed midway. The same executable plays both sides: the tests start it again as a
 * child, and main picks the child mode or the test run from the arguments. One test prepares a
 * file or folder in a given state, lets a child open it, then compares the child's exit code, its
 * output and the folder's contents before and after. The other reads the child's progress through
 * its standard output, kills it and inspects the surviving file, so the printed text is a protocol
 * that both sides must keep in step.
 */
#include "conexao_direta.h"
#include "danos.h"
#include "data/banco.h"
#include "disco_falho.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

// Besides the tests, this program has two child modes that the tests start as separate processes:
//   --abrir ARQUIVO [BYTES]  opens the store (as an unprivileged user when started as root, so that
//                            file permissions apply; unable to grow a file past BYTES when given)
//                            and prints "aberto", or "danificado" or "outra" (the cause) and the
//                            error text on the next line;
//   --escrever ARQUIVO       writes in a loop, printing the number of each round once it is stored.

namespace {

// Each value selects one preparation in the switch of arquivoRuimFicaIntacto and has one row in
// its data function. A new case needs both.
enum class Caso {
  naoEhBanco,
  textoCurto,
  danificado,
  integridade,
  paginaDanificada,
  semTabelas,
  somenteLeitura,
  pastaTrancadaComArquivo,
  pastaTrancadaSemArquivo,
  ilegivel,
  caminhoEhPasta,
  pastaInexistente,
  discoCheio,
  erroDeEscrita,
  valido,
};

// Used as both uid and gid by the opening child; by Linux convention this number is the user
// nobody, who owns no files here.
constexpr int ninguem = 65534;

// The text depends on the round number alone, so the parent can rebuild it and compare without
// being sent it. For round 1 it is 12 characters repeated 2000 times, 24,000 in all, well past
// SQLite's default page of 4096 bytes, so storing one row takes several pages.
QString codigoDaRodada(qint64 i) {
  return QStringLiteral("// rodada %1\n").arg(i).repeated(2000);
}

// Exit codes: 0 when the store opened, 1 when abrir threw ErroBanco, 2 when root could not be
// given up.
int filhoAbrir(const QString& arquivo, std::optional<rlim_t> limite) {
  // Root bypasses permission bits, so the read-only and locked cases would prove nothing under it.
  // The order matters: groups and gid go first, because after setuid the process no longer has the
  // right to change them. A child that is not root skips all three calls.
  if (::geteuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setgid(ninguem) != 0 || ::setuid(ninguem) != 0)) {
    std::fputs("sem como deixar de ser root\n", stdout);
    return 2;
  }
  // Declared outside the if so that the limit lasts until the function returns, and before banco
  // so that it is destroyed after it.
  std::optional<LimiteDeArquivo> limitado;
  if (limite)
    limitado.emplace(*limite);
  Banco banco;
  try {
    banco.abrir(arquivo);
  } catch (const ErroBanco& erro) {
    // The parent matches this first line by prefix, then looks for the reason and the path in the
    // text that follows.
    std::fputs(erro.arquivoDanificado() ? "danificado\n" : "outra\n", stdout);
    std::fputs(erro.texto().toUtf8().constData(), stdout);
    return 1;
  }
  // No newline here: the parent compares the whole output with exactly this word.
  std::fputs("aberto", stdout);
  return 0;
}

int filhoEscrever(const QString& arquivo) {
  // Printed before the store is touched, so that the parent can kill the child while the file is
  // still being created. The flush is needed because output to a pipe is otherwise held back until
  // the buffer fills.
  std::puts("abrindo");
  std::fflush(stdout);
  Banco banco;
  banco.abrir(arquivo);
  // Bounded, so that a child whose parent died does not write forever.
  for (qint64 i = 1; i <= 100'000; ++i) {
    // The round number goes in as the seed and also determines the code, which lets the parent
    // check each row against its position in the table.
    banco.registrarTentativa(RegistroTentativa{QStringLiteral("c"), i, codigoDaRodada(i), 1, 1});
    EstadoMemoria e(QStringLiteral("c"));
    e.repeticoes = i;
    banco.salvarEstado(e);
    banco.salvarConfig(QStringLiteral("contador"), QString::number(i));
    banco.registrarRevisao(
        RegistroRevisao{QStringLiteral("c"), i, 0, 1, false, false, 100, 4, 5, codigoDaRodada(i)});
    // Printed only after all four writes have returned, so a number that reaches the parent stands
    // for a completed round. Printing earlier would make the test demand data that was not yet
    // stored.
    std::printf("%lld\n", static_cast<long long>(i));
    std::fflush(stdout);
  }
  return 0;
}

// Names and contents of every file below a folder, to show that nothing was written or left behind.
QMap<QString, QByteArray> conteudo(const QString& pasta) {
  QMap<QString, QByteArray> mapa;
  const QDir dir(pasta);
  for (const QString& nome : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    // A subfolder is recorded by name with a trailing slash, without descending into it. A file
    // that cannot be read still gets an entry, so its appearance or removal shows up in the
    // comparison.
    if (QFileInfo(caminho).isDir())
      mapa.insert(nome + u'/', {});
    else if (f.open(QIODevice::ReadOnly))
      mapa.insert(nome, f.readAll());
    else
      mapa.insert(nome, QByteArrayLiteral("(ilegível)"));
  }
  return mapa;
}

// True only if the file opened and the write took every byte; existing content is truncated.
bool escrever(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Leaves one state, one review and one setting behind, so the damaged copies have real rows in
// them. The local Banco is destroyed on return, before the caller alters the file or its
// permissions.
void criarBancoValido(const QString& caminho) {
  Banco banco;
  banco.abrir(caminho);
  EstadoMemoria e(QStringLiteral("for-of"));
  e.repeticoes = 2;
  banco.salvarEstado(e);
  banco.registrarRevisao(RegistroRevisao{QStringLiteral("for-of"), 1, 0, 30, false, false, 100, 4, 5.0,
                                         QStringLiteral("código")});
  banco.salvarConfig(QStringLiteral("nivel"), QStringLiteral(""));
}

} // namespace

// Lets QTest carry Caso in a data column. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace and before the first use of the column.
Q_DECLARE_METATYPE(Caso)

class TesteBancoFalhas : public QObject {
  Q_OBJECT

  std::optional<QTemporaryDir> _pasta;

private Q_SLOTS:
  // QTest runs this before every data row, so each row starts with an empty folder of its own.
  void init() {
    _pasta.emplace();
    QVERIFY(_pasta->isValid());
    // The child that opens may run as an unprivileged user: it must reach the folder.
    QVERIFY(QFile::setPermissions(_pasta->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                      QFile::ExeGroup));
  }
  // Runs after failed and skipped rows too, so a folder left at 0555 does not survive the test.
  void cleanup() {
    // Give the folders back their write bit so that they can be removed.
    QProcess::execute(QStringLiteral("chmod"),
                      {QStringLiteral("-R"), QStringLiteral("u+rwx"), _pasta->path()});
    _pasta.reset();
  }

  // Only a file that is damaged, or not a store at all, is the file's own fault (the program then
  // offers to put it aside); a disk that fails or is full, a permission, a read-only file or folder
  // are to be mended where they are. Either way the file is left as it was.
  void arquivoRuimFicaIntacto_data() {
    // The reason is a fragment that must occur in the error text, and an empty one marks the row
    // that must open. The flag chooses between the two verdict lines printed by the child.
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<bool>("danificado");
    QTest::newRow("not a database") << Caso::naoEhBanco << QStringLiteral("não é um banco de dados SQLite")
                                    << true;
    QTest::newRow("a short text file")
        << Caso::textoCurto << QStringLiteral("não é um banco de dados SQLite") << true;
    QTest::newRow("a database with a damaged schema page")
        << Caso::danificado << QStringLiteral("corrompido") << true;
    QTest::newRow("a database that opens but fails the integrity check")
        << Caso::integridade << QStringLiteral("verificação de integridade") << true;
    QTest::newRow("a database with a damaged table page")
        << Caso::paginaDanificada << QStringLiteral("corrompido") << true;
    QTest::newRow("another program's database")
        << Caso::semTabelas << QStringLiteral("não é um banco de dados do Lumora") << true;
    QTest::newRow("read-only file") << Caso::somenteLeitura
                                    << QStringLiteral("o arquivo não permite gravação") << false;
    QTest::newRow("folder not writable, file present")
        << Caso::pastaTrancadaComArquivo << QStringLiteral("a pasta do arquivo não permite gravação")
        << false;
    QTest::newRow("folder not writable, no file")
        << Caso::pastaTrancadaSemArquivo << QStringLiteral("a pasta do arquivo não permite gravação")
        << false;
    QTest::newRow("file not readable") << Caso::ilegivel << QStringLiteral("não pode ser lido") << false;
    QTest::newRow("the path is a folder") << Caso::caminhoEhPasta << QStringLiteral("é uma pasta") << false;
    QTest::newRow("folder missing") << Caso::pastaInexistente
                                    << QStringLiteral("a pasta do arquivo não existe") << false;
    QTest::newRow("a full disk") << Caso::discoCheio << QStringLiteral("o disco está cheio") << false;
    QTest::newRow("a write the system refuses (file size limit)")
        << Caso::erroDeEscrita << QStringLiteral("erro de leitura ou gravação no disco") << false;
    QTest::newRow("a sound database opens") << Caso::valido << QString() << false;
  }

  void arquivoRuimFicaIntacto() {
    QFETCH(Caso, caso);
    QFETCH(QString, motivo);
    QFETCH(bool, danificado);
    const QString base = _pasta->filePath(QStringLiteral("caso"));
    QVERIFY(QDir().mkpath(base));
    QString arquivo = base + QStringLiteral("/lumora.db");
    // chmod expects octal digits, hence base 8: 0444 is 292 in decimal and is passed as "444".
    const auto modo = [](const QString& caminho, int bits) {
      return QProcess::execute(QStringLiteral("chmod"), {QString::number(bits, 8), caminho}) == 0;
    };
    // The child may run as another user and must be able to create files beside the store; rows
    // about a locked folder tighten this later.
    QVERIFY(modo(base, 0777));
    // Lives outside the switch so that the disk outlasts the child and the final comparison.
    std::optional<DiscoPequeno> disco;
    QStringList argumentos{QStringLiteral("--abrir"), arquivo};
    switch (caso) {
    case Caso::naoEhBanco:
      QVERIFY(trocarPorLixo(arquivo));
      // Full access for everyone leaves the content as the only reason to refuse the file; the
      // other damage rows do the same.
      QVERIFY(modo(arquivo, 0666));
      break;
    case Caso::textoCurto:
      QVERIFY(escrever(arquivo, "minhas anotações\n"));
      QVERIFY(modo(arquivo, 0666));
      break;
    case Caso::danificado:
      criarBancoValido(arquivo);
      QVERIFY(estragarCabecalho(arquivo));
      QVERIFY(modo(arquivo, 0666));
      break;
    case Caso::integridade:
      criarBancoValido(arquivo);
      estragarIndice(arquivo);
      QVERIFY(modo(arquivo, 0666));
      break;
    case Caso::paginaDanificada:
      criarBancoValido(arquivo);
      QVERIFY(estragarPagina(arquivo));
      QVERIFY(modo(arquivo, 0666));
      break;
    case Caso::semTabelas:
      ConexaoDireta(arquivo).linhas(
          QStringLiteral("CREATE TABLE contas (id INTEGER PRIMARY KEY, valor REAL)"));
      QVERIFY(modo(arquivo, 0666));
      break;
    case Caso::somenteLeitura:
      criarBancoValido(arquivo);
      QVERIFY(modo(arquivo, 0444));
      break;
    case Caso::pastaTrancadaComArquivo:
      criarBancoValido(arquivo);
      QVERIFY(modo(arquivo, 0666));
      // Locked last, since a test not running as root could no longer create the store in this
      // folder.
      QVERIFY(modo(base, 0555));
      break;
    case Caso::pastaTrancadaSemArquivo: QVERIFY(modo(base, 0555)); break;
    case Caso::ilegivel:
      criarBancoValido(arquivo);
      QVERIFY(modo(arquivo, 0222));
      break;
    case Caso::caminhoEhPasta:
      QVERIFY(QDir().mkpath(arquivo));
      QVERIFY(modo(arquivo, 0777));
      break;
    case Caso::pastaInexistente: arquivo = base + QStringLiteral("/falta/lumora.db"); break;
    case Caso::discoCheio:
      disco.emplace(base);
      if (!disco->montado())
        QSKIP("a small tmpfs needs root to be mounted");
      criarBancoValido(arquivo);
      QVERIFY(modo(arquivo, 0666));
      // Filled only after the store exists, as creating it needs free space.
      QVERIFY(disco->encher());
      break;
    case Caso::erroDeEscrita:
      criarBancoValido(arquivo);
      QVERIFY(modo(arquivo, 0666));
      // Less than one page: the first page the opening writes (to its journal) is cut short.
      argumentos << QStringLiteral("1000");
      break;
    case Caso::valido:
      criarBancoValido(arquivo);
      QVERIFY(modo(arquivo, 0666));
      break;
    }
    // The path may have changed in the switch, after the arguments were built.
    argumentos[1] = arquivo;
    const QMap<QString, QByteArray> antes = conteudo(base);

    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), argumentos);
    QVERIFY(filho.waitForFinished(30'000));
    const QString saida = QString::fromUtf8(filho.readAllStandardOutput());
    // The sound row ends here, without the folder comparison, because a successful opening may
    // write.
    if (motivo.isEmpty()) {
      QCOMPARE(saida, QStringLiteral("aberto"));
      QCOMPARE(filho.exitCode(), 0);
      return;
    }
    QCOMPARE(filho.exitCode(), 1);
    QVERIFY2(saida.startsWith(danificado ? QStringLiteral("danificado\n") : QStringLiteral("outra\n")),
             qPrintable(saida));
    QVERIFY2(saida.contains(motivo), qPrintable(saida));
    QVERIFY2(saida.contains(QDir::toNativeSeparators(arquivo)), qPrintable(saida));
    QVERIFY(conteudo(base) == antes);
  }

  void morteNoMeioDaEscrita_data() {
    QTest::addColumn<int>("rodadas");
    QTest::newRow("killed while creating the file") << 0;
    QTest::newRow("killed after the first round") << 1;
    QTest::newRow("killed after many rounds") << 30;
  }

  // Every round the child reported as stored is there after a kill, and the file opens cleanly.
  void morteNoMeioDaEscrita() {
    QFETCH(int, rodadas);
    const QString arquivo = _pasta->filePath(QStringLiteral("lumora.db"));
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--escrever"), arquivo});
    QVERIFY(filho.waitForStarted());
    // Minus one means nothing read yet. With rodadas 0 the loop still runs once: "abrindo" turns
    // -1 into 0 and it stops. With rodadas 1 it goes on until the line "1" arrives.
    qint64 confirmadas = -1;
    while (confirmadas < rodadas) {
      // Lines already buffered are used first; waiting for new data while some are pending could
      // stall.
      if (!filho.canReadLine())
        QVERIFY2(filho.waitForReadyRead(30'000), "the writing child went quiet");
      while (filho.canReadLine() && confirmadas < rodadas) {
        const QByteArray linha = filho.readLine().trimmed();
        confirmadas = linha == "abrindo" ? 0 : linha.toLongLong();
      }
    }
    // On Unix this is SIGKILL, which gives the child no chance to finish a write or close the
    // store.
    filho.kill();
    QVERIFY(filho.waitForFinished());

    Banco banco;
    banco.abrir(arquivo);
    const std::map<QString, EstadoMemoria> estados = banco.carregarEstados();
    const std::optional<QString> contador = banco.lerConfig(QStringLiteral("contador"));
    ConexaoDireta direta(arquivo);
    QCOMPARE(direta.valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const QList<QVariantList> tentativas =
        direta.linhas(QStringLiteral("SELECT semente, codigo FROM tentativas ORDER BY id"));
    const QList<QVariantList> revisoes =
        direta.linhas(QStringLiteral("SELECT semente, codigo FROM revisoes ORDER BY id"));
    // At least, not exactly: the child keeps writing between its last line read here and the kill.
    QVERIFY(tentativas.size() >= confirmadas);
    QVERIFY(revisoes.size() >= confirmadas);
    for (const QList<QVariantList>* linhas : {&tentativas, &revisoes})
      for (qsizetype i = 0; i < linhas->size(); ++i) {
        // Seeds must run 1, 2, 3 without gaps or repeats, and rows beyond the confirmed ones must
        // be whole as well.
        QCOMPARE((*linhas)[i][0].toLongLong(), i + 1);
        QVERIFY((*linhas)[i][1].toString() == codigoDaRodada(i + 1));
      }
    // With no confirmed round the state and the counter may legitimately be absent.
    if (confirmadas > 0) {
      QVERIFY(estados.count(QStringLiteral("c")));
      QVERIFY(estados.at(QStringLiteral("c")).repeticoes >= confirmadas);
      QVERIFY(contador && contador->toLongLong() >= confirmadas);
    }
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Child modes are recognised before QTest sees the arguments. A byte limit that is not a number
  // converts to 0.
  if ((argc == 3 || argc == 4) && qstrcmp(argv[1], "--abrir") == 0)
    return filhoAbrir(QString::fromLocal8Bit(argv[2]),
                      argc == 4 ? std::optional<rlim_t>(QByteArray(argv[3]).toULongLong()) : std::nullopt);
  if (argc == 3 && qstrcmp(argv[1], "--escrever") == 0)
    return filhoEscrever(QString::fromLocal8Bit(argv[2]));
  TesteBancoFalhas teste;
  return QTest::qExec(&teste, argc, argv);
}

#include "teste_banco_falhas.moc"
