/*
 * Exercises Banco on real SQLite files in a temporary folder that is made anew for each test run.
 * Tests write through Banco and read back either through it or through a ConexaoDireta, a second
 * connection that sees only what was committed and can show columns Banco does not return.
 * Failures are provoked with triggers that refuse one kind of statement, to prove that a group of
 * writes is stored whole or not at all. The expected schema is held as text, so a change to the
 * statements Banco runs must be made here too.
 */
#include "conexao_direta.h"
#include "data/banco.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Lets EstadoMemoria be a column of a Qt data table, as estados_data needs. The macro specialises
// a Qt template, so it stands outside the anonymous namespace.
Q_DECLARE_METATYPE(EstadoMemoria)

namespace {

// The statements a new file must get, byte for byte.
const QStringList esquemaEsperado{
    QStringLiteral("            CREATE TABLE estado_memoria (\n"
                   "              conceito_id     TEXT PRIMARY KEY,\n"
                   "              estabilidade    REAL NOT NULL,\n"
                   "              dificuldade     REAL NOT NULL,\n"
                   "              repeticoes      INTEGER NOT NULL,\n"
                   "              lapsos          INTEGER NOT NULL,\n"
                   "              proxima_revisao INTEGER NOT NULL,\n"
                   "              ultima_nota     INTEGER\n"
                   "            )"),
    QStringLiteral("            CREATE TABLE tentativas (\n"
                   "              id          INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                   "              conceito_id TEXT NOT NULL,\n"
                   "              semente     INTEGER NOT NULL,\n"
                   "              codigo      TEXT NOT NULL,\n"
                   "              passou      INTEGER NOT NULL,\n"
                   "              total       INTEGER NOT NULL,\n"
                   "              criada_em   INTEGER NOT NULL\n"
                   "            )"),
    QStringLiteral("            CREATE TABLE revisoes (\n"
                   "              id          INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                   "              conceito_id TEXT NOT NULL,\n"
                   "              semente     INTEGER NOT NULL,\n"
                   "              falhas      INTEGER NOT NULL,\n"
                   "              segundos    INTEGER NOT NULL,\n"
                   "              usou_dica   INTEGER NOT NULL,\n"
                   "              viu_solucao INTEGER NOT NULL,\n"
                   "              nota        INTEGER NOT NULL,\n"
                   "              rating      INTEGER NOT NULL,\n"
                   "              estabilidade REAL NOT NULL,\n"
                   "              codigo      TEXT NOT NULL,\n"
                   "              criada_em   INTEGER NOT NULL\n"
                   "            )"),
    QStringLiteral("CREATE INDEX idx_revisoes_conceito ON revisoes(conceito_id)"),
    QStringLiteral("CREATE TABLE config (chave TEXT PRIMARY KEY, valor TEXT NOT NULL)"),
    // The second version's: the controller's clock of every review.
    QStringLiteral("ALTER TABLE revisoes ADD COLUMN relogio INTEGER"),
    QStringLiteral("UPDATE revisoes SET relogio = criada_em"),
    QStringLiteral("CREATE INDEX idx_revisoes_estatisticas ON revisoes(conceito_id, relogio, rating, falhas, "
                   "usou_dica, viu_solucao, estabilidade, criada_em)"),
};

// The schema the statements leave in a file, as SQLite keeps it.
QStringList esquemaGuardado(const QString& arquivo) {
  // Rows come in creation order. The name filter drops SQLite's own entries, such as the sequence
  // table that AUTOINCREMENT brings and the automatic indexes of text primary keys. The eight
  // expected statements leave six entries: ALTER TABLE rewrites the stored text of revisoes
  // instead of adding one, and UPDATE leaves no trace in the schema.
  ConexaoDireta direta(arquivo);
  QStringList guardados;
  for (const QVariantList& linha : direta.linhas(
           QStringLiteral("SELECT sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY rowid")))
    guardados.append(linha.value(0).toString());
  return guardados;
}

// Sets the fields by position. The numbers convert silently into one another, so a swapped pair of
// arguments still compiles; std::nullopt as the last one means no grade yet.
EstadoMemoria estado(const QString& id, double estabilidade, double dificuldade, qint64 repeticoes,
                     qint64 lapsos, qint64 proximaRevisao, std::optional<qint64> ultimaNota) {
  EstadoMemoria e(id);
  e.estabilidade = estabilidade;
  e.dificuldade = dificuldade;
  e.repeticoes = repeticoes;
  e.lapsos = lapsos;
  e.proximaRevisao = proximaRevisao;
  e.ultimaNota = ultimaNota;
  return e;
}

// Only the concept, the grade and the code vary. The rest is fixed: seed 7, one failure, 95
// seconds, hint used, solution not seen, rating 3, stability 2.6.
RegistroRevisao revisao(const QString& conceitoId, qint64 nota, const QString& codigo = QStringLiteral("x")) {
  return RegistroRevisao{conceitoId, 7, 1, 95, true, false, nota, 3, 2.6, codigo};
}

// About 1 MB of code, with accents and an emoji so that every line is more than ASCII.
QString codigoGrande() {
  // The size counts UTF-16 units, so the loop ends with the first whole line that reaches
  // 1,048,576 of them; as UTF-8 the text is larger still. arg() replaces both %1 marks, so each
  // line carries its own number and a lost or repeated piece would show in a comparison.
  QString codigo;
  for (int i = 0; codigo.size() < 1024 * 1024; ++i)
    codigo += QStringLiteral("const linha%1 = \"ação 🚀 \\\\ '\"; // %1\n").arg(i);
  return codigo;
}

} // namespace

// Qt Test calls init and cleanup around each data row, not just around each function, so no row
// sees a file left by another. The _data functions run before init, when `_pasta` is still empty,
// and therefore must not call arquivo().
class TesteBanco : public QObject {
  Q_OBJECT

  std::optional<QTemporaryDir> _pasta;

  QString arquivo() const { return _pasta->filePath(QStringLiteral("lumora.db")); }

private Q_SLOTS:
  // If the check fails here, Qt Test does not go on to run the test function.
  void init() {
    _pasta.emplace();
    QVERIFY(_pasta->isValid());
  }
  // Destroying the QTemporaryDir deletes the folder with its databases. The connections are locals
  // of the test functions, so they are already gone by now.
  void cleanup() { _pasta.reset(); }

  void esquemaNovo_data() {
    QTest::addColumn<bool>("arquivoVazio");
    QTest::newRow("no file yet") << false;
    QTest::newRow("empty file left by a first start that stopped") << true;
  }

  void esquemaNovo() {
    QFETCH(bool, arquivoVazio);
    // SQLite takes a file of zero bytes for a new, empty database, so both rows must end with the
    // same schema. The QFile closes at the end of this block, before Banco opens the path.
    if (arquivoVazio) {
      QFile vazio(arquivo());
      QVERIFY(vazio.open(QIODevice::WriteOnly));
    }
    {
      // The inner scope destroys this Banco before the file is read by others, so what they find
      // is what it left on disk.
      Banco banco;
      banco.abrir(arquivo());
      QCOMPARE(banco.caminho(), arquivo());
      QCOMPARE(banco.esquemaExecutado(), esquemaEsperado);
      banco.salvarConfig(QStringLiteral("som"), QStringLiteral("0"));
    }
    {
      ConexaoDireta direta(arquivo());
      // The last three expected statements bring the schema to its second version, and the file
      // must record that number.
      QCOMPARE(direta.valor(QStringLiteral("PRAGMA user_version")).toLongLong(), 2);
    }
    {
      // The same schema as the statements give run one by one on a file of their own.
      const QString referencia = _pasta->filePath(QStringLiteral("referencia.db"));
      // The reference goes through the same statements because SQLite edits the stored CREATE
      // TABLE text when ALTER TABLE runs; comparing with esquemaEsperado directly would fail for
      // revisoes.
      ConexaoDireta direta(referencia);
      for (const QString& comando : esquemaEsperado)
        direta.linhas(comando);
      QCOMPARE(esquemaGuardado(arquivo()), esquemaGuardado(referencia));
    }
    // Opening a file that is already up to date must run no schema statement and must keep the
    // stored setting.
    Banco reaberto;
    reaberto.abrir(arquivo());
    QVERIFY(reaberto.esquemaExecutado().isEmpty());
    QCOMPARE(reaberto.lerConfig(QStringLiteral("som")), QStringLiteral("0"));
  }

  void pastaPadraoCriada() {
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    // None of these nested folders exists yet, so abrir() without a path has to create the whole
    // chain before SQLite can make the file.
    const QString dados = _pasta->filePath(QStringLiteral("dados/do/usuario"));
    qputenv("XDG_DATA_HOME", dados.toUtf8());
    // Qt puts the organization name into the data path when there is one. With it empty, the
    // expected path is the data folder, then Lumora, then lumora.db.
    QCoreApplication::setOrganizationName({});
    QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
    Banco banco;
    banco.abrir();
    // Put back before the first check, because a failing QCOMPARE returns from the function at
    // once and would leave the variable changed for the tests after it.
    qputenv("XDG_DATA_HOME", antes);
    QCOMPARE(banco.caminho(), dados + QStringLiteral("/Lumora/lumora.db"));
    QVERIFY(QFile::exists(banco.caminho()));
    QCOMPARE(banco.esquemaExecutado(), esquemaEsperado);
  }

  void abreUmaSoVez() {
    Banco banco;
    // Reading and writing before abrir must throw ErroBanco rather than give an empty result or
    // drop the value.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, banco.carregarEstados());
    QVERIFY_THROWS_EXCEPTION(ErroBanco, banco.salvarConfig(QStringLiteral("som"), QStringLiteral("1")));
    banco.abrir(arquivo());
    // A second abrir is refused even for the same path. The refused calls must leave the first
    // connection as it was, which the path and the setting saved below confirm.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, banco.abrir(arquivo()));
    QVERIFY_THROWS_EXCEPTION(ErroBanco, banco.abrir(_pasta->filePath(QStringLiteral("outro.db"))));
    // SQLite creates a missing file when it opens and first uses it, so the absence of this one
    // shows that the refusal came earlier.
    QVERIFY(!QFile::exists(_pasta->filePath(QStringLiteral("outro.db"))));
    QCOMPARE(banco.caminho(), arquivo());
    banco.salvarConfig(QStringLiteral("som"), QStringLiteral("1"));
    QCOMPARE(banco.lerConfig(QStringLiteral("som")), QStringLiteral("1"));
  }

  void estados_data() {
    QTest::addColumn<EstadoMemoria>("gravado");
    const QString id = QStringLiteral("map-filter");
    QTest::newRow("never reviewed, no grade") << EstadoMemoria(id);
    QTest::newRow("reviewed") << estado(id, 2.6, 5.0, 2, 0, 1'700'000'000'123, 88);
    // 0.1 + 0.2 is 0.30000000000000004 and a third has no exact decimal, so a store that rounded
    // the numbers through short text would give back another value.
    QTest::newRow("reals keep every bit") << estado(id, 0.1 + 0.2, 1.0 / 3, 9, 4, 1, 0);
    // 4.9e-324 is the smallest positive double, and the largest qint64, 9223372036854775807, has
    // no exact double. The row fails if a real loses its range or an integer passes through a
    // real.
    QTest::newRow("extreme values") << estado(id, 1e300, 4.9e-324, std::numeric_limits<qint64>::max(),
                                              std::numeric_limits<qint64>::max(),
                                              std::numeric_limits<qint64>::min(), 100);
    QTest::newRow("odd id") << estado(QStringLiteral("it's \"x\" \\ ç 😀"), 5, 3.5, 1, 0, 5, 100);
  }

  void estados() {
    QFETCH(EstadoMemoria, gravado);
    Banco banco;
    banco.abrir(arquivo());
    QVERIFY(banco.carregarEstados().empty());
    // Saved first under the same id with nines everywhere, so that saving `gravado` has something
    // to replace. Three saves must leave two states, and in the row without a grade the old 9 must
    // turn back into no grade.
    banco.salvarEstado(estado(gravado.conceitoId, 9, 9, 9, 9, 9, 9));
    // A neighbour with other values, to show that replacing one state leaves the others alone.
    banco.salvarEstado(estado(QStringLiteral("outro"), 1, 2, 3, 4, 5, std::nullopt));
    banco.salvarEstado(gravado);
    const std::map<QString, EstadoMemoria> lidos = banco.carregarEstados();
    QCOMPARE(lidos.size(), size_t(2));
    QVERIFY(lidos.count(gravado.conceitoId));
    QVERIFY(lidos.at(gravado.conceitoId) == gravado);
    QVERIFY(lidos.at(QStringLiteral("outro")) ==
            estado(QStringLiteral("outro"), 1, 2, 3, 4, 5, std::nullopt));
  }

  void notasRecentes_data() {
    QTest::addColumn<int>("revisoes");
    QTest::addColumn<QList<qint64>>("esperadas");
    QTest::newRow("none") << 0 << QList<qint64>{};
    QTest::newRow("a few, oldest first") << 3 << QList<qint64>{10, 20, 30};
    QTest::newRow("exactly twelve") << 12 << QList<qint64>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    QTest::newRow("fifteen keep the last twelve")
        << 15 << QList<qint64>{40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
  }

  void notasRecentes() {
    QFETCH(int, revisoes);
    QFETCH(QList<qint64>, esperadas);
    Banco banco;
    banco.abrir(arquivo());
    // The two concepts are stored in turn, with grades 10, 20, 30 for one and 1, 2, 3 for the
    // other, so a query that forgot to filter would mix them in. With fifteen reviews the grades
    // run from 10 to 150 and the last twelve start at 40.
    for (int i = 1; i <= revisoes; ++i) {
      banco.registrarRevisao(revisao(QStringLiteral("alvo"), 10 * i));
      banco.registrarRevisao(revisao(QStringLiteral("vizinho"), i));
    }
    const std::vector<qint64> notas = banco.notasRecentes(QStringLiteral("alvo"));
    QCOMPARE(QList<qint64>(notas.begin(), notas.end()), esperadas);
  }

  void registros() {
    // The clock moves one millisecond at each reading. The three records must therefore carry the
    // times ending in 000, 001 and 002, which holds only if opening reads no clock and each record
    // reads it once. The variable is captured by reference and declared before `banco`, so it
    // outlives it.
    qint64 relogio = 1'700'000'000'000;
    Banco banco([&relogio] { return relogio++; });
    banco.abrir(arquivo());
    banco.registrarTentativa(
        RegistroTentativa{QStringLiteral("let-const"), 2'147'483'647, QStringLiteral("a"), 2, 5});
    banco.registrarRevisao(RegistroRevisao{QStringLiteral("let-const"), 42, 3, 200, false, true, 0, 1, 0.007,
                                           QStringLiteral("b")});
    banco.registrarRevisao(
        RegistroRevisao{QStringLiteral("for-of"), 0, 0, 61, true, false, 80, 3, 5.2, QStringLiteral("c")});
    ConexaoDireta direta(arquivo());
    // The parentheses around the expected list keep the macro from splitting it at its commas.
    QCOMPARE(
        direta.linhas(QStringLiteral(
            "SELECT conceito_id, semente, codigo, passou, total, criada_em FROM tentativas ORDER BY id")),
        (QList<QVariantList>{{QStringLiteral("let-const"), 2'147'483'647, QStringLiteral("a"), 2, 5,
                              qint64(1'700'000'000'000)}}));
    // Columns are named rather than taken with an asterisk, so the order matches `esperadas`; the
    // two flags come back as 0 and 1. The relogio column is not read here.
    const QList<QVariantList> lidas = direta.linhas(
        QStringLiteral("SELECT conceito_id, semente, falhas, segundos, usou_dica, viu_solucao, nota, "
                       "rating, estabilidade, codigo, criada_em FROM revisoes ORDER BY id"));
    const QList<QVariantList> esperadas{{QStringLiteral("let-const"), 42, 3, 200, 0, 1, 0, 1, 0.007,
                                         QStringLiteral("b"), qint64(1'700'000'000'001)},
                                        {QStringLiteral("for-of"), 0, 0, 61, 1, 0, 80, 3, 5.2,
                                         QStringLiteral("c"), qint64(1'700'000'000'002)}};
    // Has to pass before the loops, which index both lists with the same row number.
    QCOMPARE(lidas.size(), esperadas.size());
    // Cells are compared one at a time so that a failure names its row and column. QVariant
    // compares numbers by value, so the int literals match the 64-bit integers that SQLite
    // returns.
    for (qsizetype i = 0; i < lidas.size(); ++i)
      for (qsizetype c = 0; c < lidas[i].size(); ++c)
        QVERIFY2(lidas[i][c] == esperadas[i][c],
                 qPrintable(QStringLiteral("row %1, column %2").arg(i).arg(c)));
  }

  void config_data() {
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::newRow("the second value replaces the first")
        << QStringLiteral("som") << QStringLiteral("1") << QStringLiteral("0");
    QTest::newRow("all levels: the empty text reads back empty, not absent")
        << QStringLiteral("nivel") << QStringLiteral("avancado") << QStringLiteral("");
    // Qt binds a null QString as SQL NULL, which the NOT NULL column `valor` would refuse, so the
    // store has to turn it into the empty text. The final comparison still holds because Qt treats
    // null and empty strings as equal.
    QTest::newRow("a null text is stored as the empty text")
        << QStringLiteral("nivel") << QStringLiteral("iniciante") << QString();
  }

  void config() {
    QFETCH(QString, chave);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    Banco banco;
    banco.abrir(arquivo());
    // A key that was never saved gives std::nullopt, which is how a caller tells it from a key
    // holding the empty text.
    QCOMPARE(banco.lerConfig(chave), std::nullopt);
    banco.salvarConfig(chave, primeiro);
    banco.salvarConfig(QStringLiteral("offset_dias"), QStringLiteral("3"));
    banco.salvarConfig(chave, segundo);
    const std::optional<QString> lido = banco.lerConfig(chave);
    QVERIFY(lido.has_value());
    QCOMPARE(*lido, segundo);
    QCOMPARE(banco.lerConfig(QStringLiteral("offset_dias")), QStringLiteral("3"));
    // Three saves on two keys leave two rows: the second value replaced the first instead of being
    // added beside it.
    QCOMPARE(ConexaoDireta(arquivo()).contar(QStringLiteral("config")), 2);
  }

  // Every text goes through every operation that stores one and comes back unchanged.
  void textos_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("quotes and SQL") << QStringLiteral("it's \"x\"'); DROP TABLE config; --");
    // The doubled backslashes put a real backslash before n, quote and 0, so the text holds no
    // line break and no zero byte, only the characters that an unescaping step would alter.
    QTest::newRow("backslashes") << QStringLiteral("C:\\pasta\\n \\\\ \\' \\0");
    // Includes right-to-left letters, an invisible zero-width space and characters beyond U+FFFF,
    // which take two units in a QString and four bytes in UTF-8.
    QTest::newRow("Unicode") << QStringLiteral("ação 日本語 😀 שלום \u200b \U0001F9EA");
    QTest::newRow("line breaks and tabs") << QStringLiteral("a\r\nb\n\tc\r");
    QTest::newRow("1 MB of code") << codigoGrande();
  }

  void textos() {
    QFETCH(QString, texto);
    Banco banco;
    banco.abrir(arquivo());
    // The same text serves as concept id, code, key and value, so it passes both through stored
    // columns and through the lookups by id and by key further down.
    banco.salvarEstado(estado(texto, 1, 2, 3, 4, 5, 6));
    banco.registrarTentativa(RegistroTentativa{texto, 1, texto, 1, 1});
    banco.registrarRevisao(revisao(texto, 64, texto));
    banco.salvarConfig(texto, texto);

    const std::map<QString, EstadoMemoria> estados = banco.carregarEstados();
    QCOMPARE(estados.size(), size_t(1));
    QVERIFY(estados.begin()->first == texto);
    QVERIFY(estados.begin()->second.conceitoId == texto);
    QCOMPARE(banco.notasRecentes(texto), std::vector<qint64>{64});
    QVERIFY(banco.lerConfig(texto) == texto);
    // Banco's calls used here do not return the attempts or the code of a review, so those columns
    // are read directly.
    ConexaoDireta direta(arquivo());
    for (const QString& tabela : {QStringLiteral("tentativas"), QStringLiteral("revisoes")}) {
      const QList<QVariantList> linhas =
          direta.linhas(QStringLiteral("SELECT conceito_id, codigo FROM ") + tabela);
      QCOMPARE(linhas.size(), 1);
      QVERIFY2(linhas[0][0].toString() == texto, qPrintable(tabela));
      QVERIFY2(linhas[0][1].toString() == texto, qPrintable(tabela));
    }
  }

  void zerar_data() {
    QTest::addColumn<QString>("falha"); // the statement a trigger refuses, or none
    QTest::newRow("every table is emptied and the kept choices stored") << QString();
    QTest::newRow("a failing last deletion keeps every row") << QStringLiteral("DELETE ON config");
    QTest::newRow("a kept choice that cannot be stored keeps every row")
        << QStringLiteral("INSERT ON config");
  }

  void zerar() {
    QFETCH(QString, falha);
    Banco banco;
    banco.abrir(arquivo());
    banco.salvarEstado(estado(QStringLiteral("a"), 1, 2, 3, 4, 5, 6));
    banco.registrarTentativa(RegistroTentativa{QStringLiteral("a"), 1, QStringLiteral("x"), 1, 1});
    banco.registrarRevisao(revisao(QStringLiteral("a"), 90));
    banco.salvarConfig(QStringLiteral("som"), QStringLiteral("0"));
    // This connection counts rows from outside, so a deletion that `banco` had not committed would
    // not show in its counts.
    ConexaoDireta direta(arquivo());
    const std::vector<std::pair<QString, QString>> manter{
        {QStringLiteral("nivel"), QStringLiteral("avancado")}};
    // The trigger is created after the rows are saved, since the INSERT variant would otherwise
    // refuse the first setting. SQLite triggers fire per row, so the DELETE variant also needs
    // that setting to be there: deleting from an empty table would never set it off.
    if (!falha.isEmpty()) {
      direta.linhas(QStringLiteral("CREATE TRIGGER trava BEFORE ") + falha +
                    QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'config travada'); END"));
      // RAISE(ABORT) undoes only the statement that hit it and leaves the earlier deletions in the
      // open transaction. Finding one row in each table below therefore proves that zerar rolled
      // the whole transaction back.
      QVERIFY_THROWS_EXCEPTION(ErroBanco, banco.zerar(manter));
      for (const QString& tabela : {QStringLiteral("estado_memoria"), QStringLiteral("tentativas"),
                                    QStringLiteral("revisoes"), QStringLiteral("config")})
        QVERIFY2(direta.contar(tabela) == 1, qPrintable(tabela));
      QCOMPARE(banco.carregarEstados().size(), size_t(1));
      QCOMPARE(banco.lerConfig(QStringLiteral("som")), QStringLiteral("0"));
      QCOMPARE(banco.lerConfig(QStringLiteral("nivel")), std::nullopt);
      return;
    }
    banco.zerar(manter);
    for (const QString& tabela :
         {QStringLiteral("estado_memoria"), QStringLiteral("tentativas"), QStringLiteral("revisoes")})
      QVERIFY2(direta.contar(tabela) == 0, qPrintable(tabela));
    // Only the kept pair remains: `som` is gone, and `nivel` is there although it was never saved
    // before, so zerar stores the pairs it is given rather than sparing existing rows.
    QCOMPARE(direta.linhas(QStringLiteral("SELECT chave, valor FROM config")),
             (QList<QVariantList>{{QStringLiteral("nivel"), QStringLiteral("avancado")}}));
    QCOMPARE(banco.lerConfig(QStringLiteral("som")), std::nullopt);
    // A write after the reset shows that the connection still works.
    banco.salvarConfig(QStringLiteral("som"), QStringLiteral("1"));
    QCOMPARE(banco.lerConfig(QStringLiteral("som")), QStringLiteral("1"));
  }

  void gravarConclusao_data() {
    QTest::addColumn<QString>("recusada"); // the table whose insertion a trigger refuses, or none
    QTest::addColumn<bool>("comTentativa");
    QTest::newRow("a validation's conclusion: all three rows") << QString() << true;
    QTest::newRow("the solution's conclusion: no attempt") << QString() << false;
    QTest::newRow("a refused attempt stores nothing") << QStringLiteral("tentativas") << true;
    QTest::newRow("a refused state stores nothing") << QStringLiteral("estado_memoria") << true;
    QTest::newRow("a refused review stores nothing") << QStringLiteral("revisoes") << true;
    QTest::newRow("a refused review without attempt stores nothing") << QStringLiteral("revisoes") << false;
  }

  void gravarConclusao() {
    QFETCH(QString, recusada);
    QFETCH(bool, comTentativa);
    Banco banco;
    banco.abrir(arquivo());
    const EstadoMemoria antes = estado(QStringLiteral("a"), 1, 5, 1, 0, 10, 60);
    // Stored before the trigger exists, so that a refused conclusion has an older state to fall
    // back to. SQLite fires BEFORE INSERT triggers for an upsert or a replacement too, so the row
    // for estado_memoria can be refused although the concept is already stored.
    banco.salvarEstado(antes);
    ConexaoDireta direta(arquivo());
    if (!recusada.isEmpty())
      direta.linhas(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ") + recusada +
                    QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disco cheio simulado'); END"));
    const EstadoMemoria depois = estado(QStringLiteral("a"), 2.5, 4.8, 2, 0, 20, 95);
    // An empty optional stands for a conclusion without an attempt; the state and the review are
    // written in either case.
    const std::optional<RegistroTentativa> tentativa =
        comTentativa ? std::optional(RegistroTentativa{QStringLiteral("a"), 3, QStringLiteral("c"), 2, 2})
                     : std::nullopt;
    if (recusada.isEmpty()) {
      banco.gravarConclusao(tentativa, depois, revisao(QStringLiteral("a"), 95, QStringLiteral("c")));
    } else {
      // Written out as try and catch because the reason is checked as well: the message raised by
      // the trigger must reach the caller through motivo(). QFAIL returns from the function and
      // throws nothing, so the handler cannot swallow it.
      try {
        banco.gravarConclusao(tentativa, depois, revisao(QStringLiteral("a"), 95, QStringLiteral("c")));
        QFAIL("a conclusão recusada não falhou");
      } catch (const ErroBanco& erro) {
        QVERIFY2(erro.motivo().contains(QStringLiteral("disco cheio simulado")), qPrintable(erro.texto()));
      }
    }
    const bool gravada = recusada.isEmpty();
    // An attempt is expected only when the conclusion went through and had one; a refusal must
    // leave zero rows in both tables, whichever of the three writes was refused.
    QCOMPARE(direta.contar(QStringLiteral("tentativas")), gravada && comTentativa ? 1 : 0);
    QCOMPARE(direta.contar(QStringLiteral("revisoes")), gravada ? 1 : 0);
    // After a refusal the state must equal `antes` in full, not a mixture of old and new fields.
    QCOMPARE(banco.carregarEstados().at(QStringLiteral("a")), gravada ? depois : antes);
    // The connection is usable afterwards: no transaction was left open.
    banco.salvarConfig(QStringLiteral("som"), QStringLiteral("1"));
    // Read through the other connection on purpose: had a transaction stayed open, `banco` would
    // see its own setting, but this connection would not.
    QCOMPARE(direta.valor(QStringLiteral("SELECT valor FROM config WHERE chave = 'som'")).toString(),
             QStringLiteral("1"));
  }
};

// Supplies a QCoreApplication, which Qt's SQL classes need, without requiring a display.
QTEST_GUILESS_MAIN(TesteBanco)
#include "teste_banco.moc"
