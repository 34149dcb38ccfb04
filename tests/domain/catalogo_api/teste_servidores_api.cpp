#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "processos_filhos.h"
#include "runner/node_runner.h"
#include "state/avaliacao.h"

#include <QCoroTask>
#include <QTest>

namespace {

Variacao gerar(const QString& id, qint64 semente) {
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  return conceitoPorId(id)->gerar(fonte);
}

// Appended to an api-http program: every server it creates is kept, so a last check can see that
// each test closed its own.
const char registrarServidores[] = "\nconst __servidores = [];\n"
                                   "{ const criar = criarServidor; criarServidor = () => { const s = "
                                   "criar(); __servidores.push(s); return s; }; }\n";

} // namespace

// Faulty versions of the server exercises' solutions, each a plausible mistake, against the real
// tests in real Node.js: the tests that must catch the mistake fail, the others still pass.
class TesteServidoresApi : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void defeitos_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("semente");
    QTest::addColumn<QString>("onde");      // the 4th test's label must hold this
    QTest::addColumn<QString>("trecho");    // text of the solution to replace
    QTest::addColumn<QString>("defeito");   // its replacement
    QTest::addColumn<QList<int>>("falham"); // tests that must fail, from 1
    QTest::addColumn<QString>("recebido");  // part of what the first of them received

    QTest::newRow("router that serves the list at /")
        << "api-rotas" << qint64(4) << "caminho: \"/\" }"
        << "if (recurso !== \"tarefas\")"
        << "if (recurso !== \"tarefas\" && recurso !== \"\")" << QList<int>{4} << "\"status\":200";
    QTest::newRow("router without the route check answers /admin")
        << "api-rotas" << qint64(2) << "caminho: \"/admin\" }"
        << "if (recurso !== \"tarefas\") return"
        << "if (false) return" << QList<int>{4} << "\"status\":200";
    QTest::newRow("crud that creates items without the required field")
        << "api-crud" << qint64(3) << ""
        << "if (!req.corpo || !req.corpo.titulo) return"
        << "if (false) return" << QList<int>{2} << "\"status\":201";
    QTest::newRow("crud that reuses ids after a delete")
        << "api-crud" << qint64(3) << ""
        << "id: proximoId++"
        << "id: itens.length + 1" << QList<int>{6} << "\"id\":1";
    QTest::newRow("server without a content type")
        << "api-http" << qint64(1) << ""
        << "res.writeHead(status, { \"Content-Type\": \"application/json\" });"
        << "res.statusCode = status;" << QList<int>{1, 2, 3, 4} << "\"json\":false";
    QTest::newRow("server that drops one connection: the request fails, the servers close")
        << "api-http" << qint64(1) << ""
        << "const url = new URL("
        << "if (req.url.includes(\"nome\")) return req.socket.destroy();\n    const url = new URL("
        << QList<int>{2} << "TypeError";
    QTest::newRow("server that never answers one route: that test times out alone")
        << "api-http" << qint64(1) << ""
        << "enviar(404, { erro: \"rota não encontrada\" });"
        << "// sem resposta" << QList<int>{4} << "TimeoutError";
  }

  void defeitos() {
    QFETCH(QString, id);
    QFETCH(qint64, semente);
    QFETCH(QString, onde);
    QFETCH(QString, trecho);
    QFETCH(QString, defeito);
    QFETCH(QList<int>, falham);
    QFETCH(QString, recebido);

    Variacao v = gerar(id, semente);
    QVERIFY2(v.testes[3].rotulo->contains(onde), qPrintable(*v.testes[3].rotulo));
    QVERIFY2(v.solucao.contains(trecho), qPrintable(v.solucao));
    QString codigo = QString(v.solucao).replace(trecho, defeito);
    const bool servidores = id == QStringLiteral("api-http");
    if (servidores) {
      codigo += QString::fromLatin1(registrarServidores);
      v.testes.push_back(Teste{QStringLiteral("__servidores.map((s) => s.listening)"),
                               Valor::lista({false, false, false, false}), true, std::nullopt, false});
    }
    QStringList chamadas;
    for (const Teste& t : v.testes)
      chamadas << t.chamada;
    // Room for one test waiting out its request's time limit on a loaded machine.
    const NodeRunner runner(std::chrono::seconds(10));
    const ResultadoExecucao r =
        QCoro::waitFor(runner.executar(codigo, Linguagem::js, v.funcao, v.preambulo, chamadas));
    QVERIFY2(!r.fatal, qPrintable(r.fatal.value_or(QString()) + u'\n' + r.stderr));

    const Avaliacao a = avaliar(v.testes, r);
    QList<int> falharam;
    for (size_t i = 0; i < a.testes.size(); ++i)
      if (a.testes[i].estado != EstadoTeste::ok)
        falharam << static_cast<int>(i + 1);
    QCOMPARE(falharam, falham);
    const QString primeiro = a.testes[static_cast<size_t>(falham.front() - 1)].recebido.value_or(QString());
    QVERIFY2(primeiro.contains(recebido), qPrintable(primeiro));
  }

  void cleanupTestCase() { QCOMPARE(processosFilhos(), QStringList{}); }
};

QTEST_GUILESS_MAIN(TesteServidoresApi)
#include "teste_servidores_api.moc"
