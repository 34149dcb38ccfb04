/*
 * Builds variants of the API concepts from fixed seeds and checks their texts, labels, expected
 * values and hidden flags, without running any of the exercises' JavaScript. Variants come from
 * gerar, so a failure can be replayed from its id and seed alone. One test fixes the place of
 * these concepts at the end of the catalogue, another compares the variants pinned in fixacoes()
 * field by field, and two scan hundreds of seeds to see that the draws keep their rules and reach
 * their options. The slots ending in _data feed the slot of the same name, one row per run.
 */
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "fixacoes.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Starts a fresh random source on each call, so no draw depends on the variants made before it.
// The id must exist in the catalogue, because the lookup result is used unchecked.
Variacao gerar(const QString& id, qint64 semente) {
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  return conceitoPorId(id)->gerar(fonte);
}

// The order matters: fechamCatalogo compares this list, item by item, with the tail of the
// catalogue.
const QStringList ids{"fetch-get",     "fetch-query",     "fetch-post", "fetch-put", "fetch-delete",
                      "fetch-get-put", "ts-fetch-tipado", "api-rotas",  "api-crud",  "api-http"};

} // namespace

class TesteCatalogoApi : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The API concepts close the catalogue, in their order; the client ones carry the simulation.
  void fechamCatalogo() {
    const auto& todos = conceitos();
    // Must come before the loop: with fewer concepts than ids, end() - ids.size() would point
    // before the beginning.
    QVERIFY(todos.size() >= static_cast<size_t>(ids.size()));
    QStringList ultimos;
    for (auto it = todos.end() - ids.size(); it != todos.end(); ++it)
      ultimos << it->id;
    QCOMPARE(ultimos, ids);
    for (const QString& id : ids) {
      QCOMPARE(conceitoPorId(id)->categoria, QStringLiteral("APIs"));
      // A preamble is present exactly for the ids starting with fetch or ts-; api-rotas, api-crud
      // and api-http must have none.
      QCOMPARE(gerar(id, 1).preambulo.has_value(), id.startsWith(u"fetch") || id.startsWith(u"ts-"));
    }
  }

  void fixacao_data() {
    QTest::addColumn<int>("i");
    for (size_t i = 0; i < fixacoes().size(); ++i)
      QTest::newRow(fixacoes()[i].id) << static_cast<int>(i);
  }

  void fixacao() {
    QFETCH(int, i);
    const Fixacao& f = fixacoes()[static_cast<size_t>(i)];
    const Variacao v = gerar(QString::fromUtf8(f.id), f.semente);
    QCOMPARE(v.enunciado, QString::fromUtf8(f.enunciado));
    QCOMPARE(v.codigoInicial, QString::fromUtf8(f.codigoInicial));
    QCOMPARE(v.testes.front().chamada, QString::fromUtf8(f.chamada));
    QCOMPARE(exibir(v.testes.front().esperado), QString::fromUtf8(f.esperado));
    QCOMPARE(v.testes.front().rotulo, std::optional<QString>(QString::fromUtf8(f.rotulo)));
    // A second generation from the same seed must be equal as a whole, which also covers the
    // fields not pinned above.
    QVERIFY(v == gerar(QString::fromUtf8(f.id), f.semente));
    // Only the first test is shown.
    for (size_t t = 0; t < v.testes.size(); ++t)
      QCOMPARE(v.testes[t].oculto, t > 0);
  }

  // The id tests ask for two different rows that exist and then one from 6 to 99 that does not.
  void idsExistentesEAusente() {
    // Captures the first argument of a label: both "await f(12)" and "await f(12, dados)" give 12.
    // A label of another shape captures nothing, reads as 0 and fails the range checks below.
    static const QRegularExpression arg(QStringLiteral(R"(^await \w+\((\d+)[,)])"));
    QSet<qint64> ausentes;
    for (const QString& id : QStringList{"fetch-get", "fetch-put", "fetch-delete", "fetch-get-put"})
      for (qint64 s = 1; s <= 300; ++s) {
        const Variacao v = gerar(id, s);
        QList<qint64> args;
        for (const Teste& t : v.testes)
          args << arg.match(*t.rotulo).captured(1).toLongLong();
        QVERIFY2(args[0] >= 1 && args[0] <= 5 && args[1] >= 1 && args[1] <= 5 && args[0] != args[1],
                 qPrintable(id + u' ' + QString::number(s)));
        QVERIFY(args[2] >= 6 && args[2] <= 99);
        ausentes << args[2];
        // A missing id is answered by a 404, so nothing comes back.
        QVERIFY(!v.testes[0].esperado.em(QStringLiteral("resultado"))->ehNulo() || id == "fetch-delete");
        // The deletion concept is the exception: its result for the missing id must not be null,
        // while the other three must give null.
        QCOMPARE(v.testes[2].esperado.em(QStringLiteral("resultado"))->ehNulo(), id != "fetch-delete");
      }
    // Seeing both 6 and 99 among the 1200 variants shows that neither end of the range is cut off.
    QVERIFY(ausentes.contains(6) && ausentes.contains(99));
  }

  // Every option of every draw shows up across seeds, so no range is cut short.
  void todasAsOpcoesAparecem_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("opcoes"); // each must appear in some variant's tests or texts
    QTest::newRow("fetch-get: domains")
        << "fetch-get" << QStringList{"buscarUsuario", "buscarProduto", "buscarTarefa"};
    QTest::newRow("fetch-get-put: new values")
        << "fetch-get-put" << QStringList{"\"Novo nome\"", "\"Versão 2\"", "\"Atualizado\"", "\"Final\""};
    QTest::newRow("fetch-post: new items")
        << "fetch-post" << QStringList{"Téo", "belem", "Microfone", "Configurar CI"};
    QTest::newRow("ts-fetch-tipado: limits")
        << "ts-fetch-tipado" << QStringList{"(1)", "(2)", "(3)", "(4)", "(5)", "(0)"};
    QTest::newRow("api-rotas: other paths and methods")
        << "api-rotas" << QStringList{"caminho: \"/\" }", "\"/admin\"", "-velho\"",
                                      "\"POST\"",         "\"DELETE\"", "\"PUT\", caminho"};
    QTest::newRow("api-http: paths, names and default")
        << "api-http"
        << QStringList{"GET /saude", "GET /status", "GET /ping",     "GET /ola",   "GET /saudacao",
                       "GET /oi",    "GET /nada",   "GET /usuarios", "GET /admin", "nome=Ana",
                       "nome=Caio",  "nome=Bia",    "Olá, mundo!",   "Olá, dev!",  "Olá, visitante!"};
  }

  void todasAsOpcoesAparecem() {
    QFETCH(QString, id);
    QFETCH(QStringList, opcoes);
    QSet<QString> vistas;
    // Stops as soon as every option has been seen; 400 seeds is the ceiling, after which the
    // options still absent fail by name.
    for (qint64 s = 1; s <= 400 && vistas.size() < opcoes.size(); ++s) {
      const Variacao v = gerar(id, s);
      QString tudo = v.enunciado;
      for (const Teste& t : v.testes)
        tudo += t.chamada + *t.rotulo + exibir(t.esperado);
      for (const QString& o : opcoes)
        if (tudo.contains(o))
          vistas << o;
    }
    for (const QString& o : opcoes)
      QVERIFY2(vistas.contains(o), qPrintable(o));
  }
};

QTEST_GUILESS_MAIN(TesteCatalogoApi)
#include "teste_catalogo_api.moc"
