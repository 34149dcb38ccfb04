#include "audio/saida_alsa.h"
#include "audio/sons.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// Everything written to stderr while it lives; the sound path must never print.
class CapturaErro {
public:
  CapturaErro() {
    if (_arquivo.open()) {
      std::fflush(stderr);
      _original = dup(STDERR_FILENO);
      dup2(_arquivo.handle(), STDERR_FILENO);
    }
  }
  ~CapturaErro() { restaurar(); }
  CapturaErro(const CapturaErro&) = delete;
  CapturaErro& operator=(const CapturaErro&) = delete;

  QByteArray texto() {
    restaurar();
    _arquivo.seek(0);
    return _arquivo.readAll();
  }

private:
  void restaurar() {
    if (_original < 0)
      return;
    std::fflush(stderr);
    dup2(_original, STDERR_FILENO);
    close(_original);
    _original = -1;
  }

  QTemporaryFile _arquivo;
  int _original = -1;
};

constexpr qint64 limiteMs = 2000;

// Points ALSA at a configuration of the test's own while it lives; an empty text leaves the system's.
class ConfiguracaoAlsa {
public:
  explicit ConfiguracaoAlsa(const QString& texto) {
    if (texto.isEmpty() || !_arquivo.open())
      return;
    _arquivo.write(texto.toUtf8());
    _arquivo.flush();
    qputenv("ALSA_CONFIG_PATH", _arquivo.fileName().toLocal8Bit());
  }
  ~ConfiguracaoAlsa() { qunsetenv("ALSA_CONFIG_PATH"); }
  ConfiguracaoAlsa(const ConfiguracaoAlsa&) = delete;
  ConfiguracaoAlsa& operator=(const ConfiguracaoAlsa&) = delete;

private:
  QTemporaryFile _arquivo;
};

enum class Abre { nunca, talvez, sempre };

const QString dispositivoNulo = QStringLiteral("pcm.!default { type null }\n");

} // namespace

Q_DECLARE_METATYPE(Abre)

// The real ALSA layer: no library, a library without ALSA in it, the system's libasound with whatever
// this machine has, and ALSA's null device, which opens anywhere and takes every buffer at once.
class TesteSaidaAlsa : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void cleanup() { qunsetenv("ALSA_CONFIG_PATH"); }

  void abrirEmSilencio_data() {
    QTest::addColumn<QString>("biblioteca");
    QTest::addColumn<QString>("configuracao");
    QTest::addColumn<Abre>("abre");
    QTest::newRow("library missing") << "libasound-lumora-ausente.so.2" << QString() << Abre::nunca;
    QTest::newRow("library without the ALSA functions") << "libm.so.6" << QString() << Abre::nunca;
    QTest::newRow("the system's default device") << "libasound.so.2" << QString() << Abre::talvez;
    QTest::newRow("ALSA's null device") << "libasound.so.2" << dispositivoNulo << Abre::sempre;
  }

  // Opening, retrying and (where a device opens) playing a buffer return quickly and print nothing; an
  // open device reports the buffer played.
  void abrirEmSilencio() {
    QFETCH(QString, biblioteca);
    QFETCH(QString, configuracao);
    QFETCH(Abre, abre);
    const ConfiguracaoAlsa config(configuracao);
    CapturaErro captura;
    QElapsedTimer tempo;
    tempo.start();
    {
      SaidaAlsa saida(biblioteca.toStdString());
      for (int tentativa = 0; tentativa < 2; ++tentativa) {
        const bool aberta = saida.abrir();
        QVERIFY(aberta ? abre != Abre::nunca : abre != Abre::sempre);
        if (!aberta)
          continue;
        const std::uint64_t buffer = saida.escrever(std::vector<std::uint8_t>(551, 128));
        QTRY_VERIFY_WITH_TIMEOUT(saida.concluido(buffer), 1000);
        const std::uint64_t outro = saida.escrever(std::vector<std::uint8_t>(551, 128));
        saida.resetar();
        QVERIFY(saida.concluido(outro));
        saida.fechar();
      }
    }
    const qint64 ms = tempo.elapsed();
    QCOMPARE(captura.texto(), QByteArray());
    QVERIFY2(ms < limiteMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
  }

  void tocarEmSilencio_data() {
    QTest::addColumn<QString>("configuracao");
    QTest::newRow("the system's default device") << QString();
    QTest::newRow("ALSA's null device") << dispositivoNulo;
  }

  // The player over ALSA: effects return at once and quietly, with or without a device, and a device that
  // takes everything at once does not stall it.
  void tocarEmSilencio() {
    QFETCH(QString, configuracao);
    const ConfiguracaoAlsa config(configuracao);
    CapturaErro captura;
    QElapsedTimer tempo;
    tempo.start();
    {
      Sons sons;
      sons.tocar(Som::acerto);
      sons.tocar(Som::clique);
      QTest::qWait(30);
      sons.tocar(Som::erro);
      sons.setLigado(false);
      sons.setLigado(true);
      sons.tocar(Som::tecla);
      QTest::qWait(30);
    }
    const qint64 ms = tempo.elapsed();
    QCOMPARE(captura.texto(), QByteArray());
    QVERIFY2(ms < limiteMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
  }

  // An idle player holds no device: ALSA's file plugin keeps its file open exactly while the device
  // is open, so the process's open files show it.
  void silencioSoltaODispositivo() {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("saida.raw"));
    const ConfiguracaoAlsa config(QStringLiteral("pcm.!default {\n  type file\n  slave.pcm { type null }\n"
                                                 "  file \"%1\"\n  format \"raw\"\n}\n")
                                      .arg(arquivo));
    const auto aberto = [&] {
      const QDir fds(QStringLiteral("/proc/self/fd"));
      for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == arquivo)
          return true;
      return false;
    };
    Sons sons;
    sons.tocar(Som::clique);
    QVERIFY(aberto());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(arquivo).size() >= Sons::amostrasPorBloco, 2000);
    // Within the second of silence the device, played out, takes the next effect as it is. ALSA's
    // file plugin starts its file over when the stream restarts after running dry and writes its
    // last period on closing, so once closed the file holds that second effect.
    QTest::qWait(300);
    sons.tocar(Som::clique);
    QVERIFY(aberto());
    QTRY_VERIFY_WITH_TIMEOUT(!aberto(), 5000);
    QVERIFY(QFileInfo(arquivo).size() >= Sons::amostrasPorBloco);
    sons.tocar(Som::clique);
    QVERIFY(aberto());
  }
};

QTEST_GUILESS_MAIN(TesteSaidaAlsa)
#include "teste_saida_alsa.moc"
