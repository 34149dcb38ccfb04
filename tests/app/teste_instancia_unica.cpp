#include "host/dialogo_sem_resposta.h"
#include "host/instancia_unica.h"
#include "host/partida_unica.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// One copy of the program per data folder: the kernel lock, the hand-over to the running copy,
// leftover lock files that never block, and the question asked when the running copy is silent;
// in this process and with the real program started twice.
//
// Besides the tests, this program has a child mode that the tests start as a separate process:
//   --travar PASTA [MS]   takes the folder's lock, prints "pronto" and does not serve its socket
//                         for MS milliseconds (600 s by default), then serves it.

namespace {

using Resultado = InstanciaUnica::Resultado;
using namespace std::chrono_literals;

const QString executavel = QStringLiteral(LUMORA_EXECUTAVEL);

int filhoTravar(const QString& pasta, int silencioMs) {
  InstanciaUnica unica(pasta);
  if (unica.iniciar() != Resultado::primeira)
    return 1;
  std::puts("pronto");
  std::fflush(stdout);
  QThread::msleep(silencioMs);
  return QCoreApplication::exec();
}

// The program's environment for a run: its own home and data folders, offscreen.
QProcessEnvironment ambiente(const QTemporaryDir& casa) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), casa.path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("dados")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return env;
}

// A process whose id is not in use now.
qint64 processoMorto() {
  QProcess p;
  p.start(QStringLiteral("true"), {});
  p.waitForFinished();
  return p.processId() > 0 ? p.processId() : 999'999;
}

// Whether some process holds the kernel lock on the file now.
bool travado(const QString& arquivo) {
  const int d = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
  if (d < 0)
    return false;
  const bool livre = ::flock(d, LOCK_EX | LOCK_NB) == 0;
  ::close(d);
  return !livre;
}

QByteArray primeiraLinha(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
}

// Another copy holding the folder's lock in a process of its own.
class Outra {
public:
  bool iniciar(const QString& pasta, int silencioMs = 600'000) {
    _processo.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--travar"), pasta, QString::number(silencioMs)});
    _id = _processo.processId();
    return _processo.waitForReadyRead(20000) && _processo.readAll() == "pronto\n";
  }
  void matar() {
    if (_processo.state() == QProcess::NotRunning)
      return;
    _processo.kill();
    _processo.waitForFinished();
  }
  // Also once it has ended.
  qint64 id() const { return _id; }
  ~Outra() { matar(); }

private:
  QProcess _processo;
  qint64 _id = 0;
};

} // namespace

Q_DECLARE_METATYPE(Resultado)
Q_DECLARE_METATYPE(Partida)

class TesteInstanciaUnica : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void segundaCopia_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<Resultado>("resultado");
    QTest::newRow("no other copy: this one is the first") << "nada" << Resultado::primeira;
    QTest::newRow("a running copy is asked for its window") << "viva" << Resultado::entregue;
    QTest::newRow("a copy that never answers") << "muda" << Resultado::semResposta;
    QTest::newRow("a lock left by a copy that was killed") << "morta" << Resultado::primeira;
    QTest::newRow("a lock file of a dead process on this machine") << "arquivoMorto" << Resultado::primeira;
    QTest::newRow("a lock file of a process on another machine") << "outraMaquina" << Resultado::primeira;
    QTest::newRow("a lock file with no sense in it") << "lixo" << Resultado::primeira;
  }

  void segundaCopia() {
    QFETCH(QString, antes);
    QFETCH(Resultado, resultado);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString trava = QDir(pasta.path()).filePath(QStringLiteral("lumora.lock"));
    std::optional<InstanciaUnica> viva;
    Outra filho;
    const auto escrever = [&](const QByteArray& conteudo) {
      QFile f(trava);
      return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
    };
    if (antes == QStringLiteral("viva")) {
      viva.emplace(pasta.path());
      QCOMPARE(viva->iniciar(), Resultado::primeira);
    } else if (antes == QStringLiteral("muda") || antes == QStringLiteral("morta")) {
      QVERIFY(filho.iniciar(pasta.path()));
      if (antes == QStringLiteral("morta")) {
        filho.matar();
        QVERIFY(QFile::exists(trava));
        QVERIFY(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("lumora.sock"))));
      }
    } else if (antes == QStringLiteral("arquivoMorto")) {
      QVERIFY(escrever(QByteArray::number(processoMorto()) + "\nLumora\n" +
                       QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'));
    } else if (antes == QStringLiteral("outraMaquina")) {
      // Process 1 runs here too: only a lock the kernel holds may count.
      QVERIFY(escrever("1\nLumora\noutra-maquina.example\n0123456789abcdef0123456789abcdef\n"));
    } else if (antes == QStringLiteral("lixo")) {
      QVERIFY(escrever(QByteArray(300, '\xA5')));
    }
    std::optional<QSignalSpy> pedidos;
    if (viva)
      pedidos.emplace(&*viva, &InstanciaUnica::mostrarPedido);

    // Asking blocks until the answer; the running copy answers from this thread's event loop.
    std::atomic<int> obtido{-1};
    std::atomic<qint64> dono{0};
    const QString caminho = pasta.path();
    QThread* segunda = QThread::create([&] {
      InstanciaUnica unica(caminho);
      obtido = static_cast<int>(unica.iniciar(2s));
      if (obtido == static_cast<int>(Resultado::primeira))
        dono = primeiraLinha(trava).toLongLong();
    });
    segunda->start();
    QTRY_VERIFY_WITH_TIMEOUT(segunda->isFinished(), 20000);
    segunda->wait();
    delete segunda;

    QCOMPARE(static_cast<Resultado>(obtido.load()), resultado);
    if (pedidos)
      QCOMPARE(pedidos->count(), 1);
    if (resultado == Resultado::primeira) {
      // The file now names this process.
      QCOMPARE(dono.load(), QCoreApplication::applicationPid());
      // Closing the copy dropped the lock; the file stays behind, harmless.
      QVERIFY(QFile::exists(trava));
      QVERIFY(!travado(trava));
    }
  }

  void semResposta_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<Partida>("partida");
    QTest::newRow("\"Abrir mesmo assim\" takes the lock") << "abrir" << Partida::rodar;
    QTest::newRow("\"Fechar\" leaves it to the silent copy") << "fechar" << Partida::fechar;
    QTest::newRow("Escape closes") << "escape" << Partida::fechar;
    QTest::newRow("Enter closes") << "enter" << Partida::fechar;
    QTest::newRow("Shift+Tab and Enter open anyway") << "teclado" << Partida::rodar;
    QTest::newRow("the silent copy ends while the learner is asked") << "morre" << Partida::rodar;
    QTest::newRow("the silent copy answers while the learner is asked") << "acorda" << Partida::entregue;
  }

  // A running copy that does not answer: the learner is asked, and the answer (or the other
  // copy coming back or ending) decides.
  void semResposta() {
    QFETCH(QString, acao);
    QFETCH(Partida, partida);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString trava = QDir(pasta.path()).filePath(QStringLiteral("lumora.lock"));
    Outra outra;
    QVERIFY(outra.iniciar(pasta.path(), acao == QStringLiteral("acorda") ? 2500 : 600'000));

    bool perguntado = false;
    QString texto;
    QTimer conduzir;
    conduzir.setInterval(50);
    connect(&conduzir, &QTimer::timeout, this, [&] {
      auto* dialogo = qobject_cast<DialogoSemResposta*>(QApplication::activeModalWidget());
      if (!dialogo || perguntado)
        return;
      perguntado = true;
      const auto rotulos = dialogo->findChildren<QLabel*>();
      for (const QLabel* r : rotulos)
        texto += r->text() + u'\n';
      QTest::qWait(100);
      QDir().mkpath(QStringLiteral(LUMORA_CAPTURAS));
      dialogo->grab().save(QStringLiteral(LUMORA_CAPTURAS "/sem-resposta.png"));
      if (acao == QStringLiteral("abrir"))
        QTest::mouseClick(dialogo->abrir(), Qt::LeftButton);
      else if (acao == QStringLiteral("fechar"))
        QTest::mouseClick(dialogo->fechar(), Qt::LeftButton);
      else if (acao == QStringLiteral("escape"))
        QTest::keyClick(dialogo, Qt::Key_Escape);
      else if (acao == QStringLiteral("enter"))
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Return);
      else if (acao == QStringLiteral("teclado")) {
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(dialogo->focusWidget(), dialogo->abrir());
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Return);
      } else if (acao == QStringLiteral("morre"))
        outra.matar();
    });
    conduzir.start();
    InstanciaUnica unica(pasta.path());
    const Partida obtida = decidirPartida(unica, pasta.path(), {}, 500ms);
    conduzir.stop();

    QVERIFY(perguntado);
    QCOMPARE(obtida, partida);
    QVERIFY2(texto.contains(QStringLiteral("O Lumora já está aberto, mas não respondeu")), qPrintable(texto));
    QVERIFY2(
        texto.contains(
            QStringLiteral("processo %1 no computador %2").arg(outra.id()).arg(QSysInfo::machineHostName())),
        qPrintable(texto));
    QVERIFY2(texto.contains(QDir::toNativeSeparators(pasta.path())), qPrintable(texto));
    QVERIFY(travado(trava));
    QCOMPARE(primeiraLinha(trava).toLongLong(),
             partida == Partida::rodar ? QCoreApplication::applicationPid() : outra.id());
    if (partida == Partida::rodar) {
      // This copy now answers later starts.
      QSignalSpy pedidos(&unica, &InstanciaUnica::mostrarPedido);
      std::atomic<int> terceira{-1};
      QThread* t =
          QThread::create([&] { terceira = static_cast<int>(InstanciaUnica(pasta.path()).iniciar(5s)); });
      t->start();
      QTRY_VERIFY_WITH_TIMEOUT(t->isFinished(), 20000);
      t->wait();
      delete t;
      QCOMPARE(static_cast<Resultado>(terceira.load()), Resultado::entregue);
      QCOMPARE(pedidos.count(), 1);
    }
  }

  // The program itself, started twice on one data folder: the second start hands over to the
  // first and ends with 0; once the first has died, a new start runs on its leftover lock file.
  void duasCopiasDoPrograma() {
    QTemporaryDir casa;
    QVERIFY(casa.isValid());
    const QString dados = casa.filePath(QStringLiteral("dados/Lumora"));
    const auto iniciar = [&](QProcess& p) {
      p.setProcessEnvironment(ambiente(casa));
      p.start(executavel, {});
      return p.waitForStarted(10000);
    };

    QProcess primeira;
    QVERIFY(iniciar(primeira));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(dados).filePath(QStringLiteral("lumora.db"))), 30000);
    QProcess segunda;
    QVERIFY(iniciar(segunda));
    QVERIFY(segunda.waitForFinished(30000));
    QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
    QVERIFY2(segunda.exitCode() == 0, segunda.readAllStandardError().constData());
    QCOMPARE(primeira.state(), QProcess::Running);

    primeira.kill();
    QVERIFY(primeira.waitForFinished(10000));
    QVERIFY(QFile::exists(QDir(dados).filePath(QStringLiteral("lumora.lock"))));
    QProcess terceira;
    QVERIFY(iniciar(terceira));
    QTest::qWait(1500);
    QCOMPARE(terceira.state(), QProcess::Running);
    QCOMPARE(primeiraLinha(QDir(dados).filePath(QStringLiteral("lumora.lock"))).toLongLong(),
             terceira.processId());

    QProcess quarta;
    QVERIFY(iniciar(quarta));
    QVERIFY(quarta.waitForFinished(30000));
    QCOMPARE(quarta.exitCode(), 0);
    QCOMPARE(terceira.state(), QProcess::Running);
    terceira.terminate();
    QVERIFY(terceira.waitForFinished(15000));
    QCOMPARE(terceira.exitCode(), 0);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if ((argc == 3 || argc == 4) && qstrcmp(argv[1], "--travar") == 0)
    return filhoTravar(QString::fromLocal8Bit(argv[2]), argc == 4 ? QByteArray(argv[3]).toInt() : 600'000);
  TesteInstanciaUnica teste;
  return QTest::qExec(&teste, argc, argv);
}

#include "teste_instancia_unica.moc"
