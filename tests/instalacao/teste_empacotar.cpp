/*
 * Runs the packaging script once per data row, each with one bad input, and checks that it gives
 * up. A row supplies settings bytes, extra arguments and a piece of the expected message, which
 * the test slot turns into a bash command line using a fresh temporary folder. The row passes when
 * the exit code is 1, the error text holds that piece and the output path does not exist.
 */
#include "casa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// What the packager refuses, before it packs anything: above all, a token inside the public
// installer.
class TesteEmpacotar : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void recusas_data() {
    QTest::addColumn<QByteArray>("configuracao");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("settings holding a token")
        << QByteArray(R"({"repositorio":"eu/lumora","tokenAtualizacao":"ghp_segredo123"})") << QStringList()
        << QStringLiteral("traz \"tokenAtualizacao\": um token dentro do instalador ficaria à vista");
    QTest::newRow("settings that are no JSON object")
        << QByteArray("[1, 2]") << QStringList() << QStringLiteral("não é um objeto JSON");
    QTest::newRow("settings that are no JSON")
        << QByteArray("{\"repositorio\":") << QStringList() << QStringLiteral("não é um JSON legível");
    QTest::newRow("a secret key that does not exist")
        << QByteArray() << QStringList{QStringLiteral("--chave"), QStringLiteral("/nao/existe.key")}
        << QStringLiteral("a chave /nao/existe.key não existe");
    QTest::newRow("a version that is no version")
        << QByteArray() << QStringList{QStringLiteral("--versao"), QStringLiteral("1.0;rm")}
        << QStringLiteral("versão inválida: 1.0;rm");
  }

  void recusas() {
    QFETCH(QByteArray, configuracao);
    QFETCH(QStringList, argumentos);
    QFETCH(QString, mensagem);
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    // Null, not empty, means the row passes no settings: an empty but non-null array would still
    // write a file and add --configuracao.
    if (!configuracao.isNull()) {
      // The file's scope ends with this block, so its bytes are flushed and closed before the
      // script runs.
      QFile f(pasta.filePath(QStringLiteral("lumora-atualizacao.json")));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(configuracao);
      argumentos << QStringLiteral("--configuracao") << f.fileName();
    }
    // Bash takes its first argument as the script, so the path must precede the row's own
    // arguments.
    argumentos.prepend(qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/scripts/empacotar.sh"));
    argumentos << QStringLiteral("--build") << QStringLiteral(LUMORA_BUILD) << QStringLiteral("--saida")
               << saida;
    const Casa::Resultado r =
        rodarCom(QProcessEnvironment::systemEnvironment(), QStringLiteral("bash"), argumentos, pasta.path());
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
    QVERIFY(!QFileInfo::exists(saida));
  }
};

QTEST_GUILESS_MAIN(TesteEmpacotar)
#include "teste_empacotar.moc"
