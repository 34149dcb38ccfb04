/*
 * Feeds a table of generated JavaScript texts, one row each, through Node.js's parser. The data
 * function builds the rows from the runner's text builders, the concept catalogue and the arena's
 * phases; Qt Test then calls the test function once per row. Each call writes its text to a fresh
 * temporary folder and passes on node's exit status.
 */
#include "arena/fases.h"
#include "arena/simulador.h"
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "domain/construtores.h"
#include "runner/harness.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The JavaScript the program hands to Node.js, filled in as it is before a run, must parse: a slip
// in it would otherwise surface only as a learner's failed exercise or battle.
class TesteTextosJs : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void sintaxe_data() {
    QTest::addColumn<QString>("texto");

    QTest::newRow("test calls after a learner's code")
        << montarArquivo(QStringLiteral("const dobro = (x) => x * 2;"), Linguagem::js,
                         {QStringLiteral("dobro(2)"), QStringLiteral("{ a: [1, \"b\"] }"),
                          capturarSaida(QStringLiteral("console.log(dobro(2))"))});
    QTest::newRow("test harness") << montarHarness(novaMarca(),
                                                   {QStringLiteral("fetch(new Request(\"http://x\"))")});
    QTest::newRow("CommonJS globals") << textoCommonJs();
    QTest::newRow("syntax check of a learner's file") << montarChecagem(QStringLiteral("somar.mjs"));
    for (const Conceito& c : conceitos()) {
      // Seeded afresh for each concept, so its variant doesn't depend on catalogue order; only
      // this one variant is checked.
      Aleatorio a(1);
      const Variacao v = c.gerar(a);
      if (v.preambulo)
        QTest::newRow(qPrintable(QStringLiteral("fetch simulation of ") + c.id)) << *v.preambulo;
    }
    for (const Fase& f : fases())
      QTest::newRow(qPrintable(QStringLiteral("battle simulator of ") + f.id)) << preambuloArena(f, 7);
  }

  void sintaxe() {
    QFETCH(QString, texto);
    // A leftover such as `__ABC__` is a valid identifier, so the parser alone would accept it.
    QVERIFY2(!texto.contains(QRegularExpression(QStringLiteral("__[A-Z]+__"))),
             "a placeholder left unfilled");
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("texto.mjs"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    // Flushes QFile's buffer; otherwise node could read an empty or truncated file.
    f.close();

    QProcess node;
    // `--check` parses without executing, and the `.mjs` suffix makes node parse the text as an ES
    // module.
    node.start(QStringLiteral("node"), {QStringLiteral("--check"), arquivo});
    // Also false when node can't be started.
    QVERIFY2(node.waitForFinished(30000), "node did not answer");
    QVERIFY2(node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0,
             node.readAllStandardError().constData());
  }
};

QTEST_GUILESS_MAIN(TesteTextosJs)
#include "teste_textos_js.moc"
