/*
 * Exercises the review database from file to figures: migrating an older file, refusing a newer
 * one, reading the statistics, exporting them as CSV and running the command-line tool. Most tests
 * build a file through a direct connection, which skips the program's own opening logic, then call
 * the code under test and compare digests or rows. Two clocks run through it all: criada_em holds
 * the real time of a review and relogio the simulated time, which moves ahead when days are
 * skipped. Each test works in a temporary folder of its own.
 */
#include "data/conexao_direta.h"
#include "state/ambiente_treino.h"

#include "data/backups.h"
#include "data/banco.h"
#include "data/esquema.h"
#include "data/exportacao_csv.h"
#include "data/leitura_estatisticas.h"
#include "estatisticas/estatisticas.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// 2024-03-01 12:00 UTC, the real clock of these tests.
constexpr qint64 inicio = AmbienteTreino::inicioDoRelogio;

// The statements of the first schema: the new file's, less the migrations that followed.
QStringList primeiraVersao() {
  // Cutting the tail works as long as the new file's schema ends with the migration statements in
  // the same number. A migration added at another place in the list would leave the wrong
  // statements here.
  QStringList comandos = esquemaDoBanco();
  comandos.resize(comandos.size() - migracoesDesde(1).size());
  return comandos;
}

// A file as the first version of the program left it: its schema, two reviews of a concept of the
// catalogue (one with a code full of commas, quotes and line breaks), its memory state and the day
// offset.
void criarPrimeiraVersao(const QString& arquivo) {
  ConexaoDireta direta(arquivo);
  for (const QString& comando : primeiraVersao())
    direta.linhas(comando);
  // SQLite starts a new file at user_version 0, so the number has to be written for the file to
  // count as version 1.
  direta.linhas(QStringLiteral("PRAGMA user_version = 1"));
  // The column list leaves out relogio, which this schema does not have yet.
  const QString insercao = QStringLiteral(
      "INSERT INTO revisoes (conceito_id, semente, falhas, segundos, usou_dica, viu_solucao, nota, rating, "
      "estabilidade, codigo, criada_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  direta.linhas(insercao,
                {QStringLiteral("while-digitos"), 11, 0, 40, 0, 0, 100, 4, 5.0, QStringLiteral("x"), inicio});
  // Failures, a hint and a lower rating set this review apart from the first, and it falls three
  // days later; leitura and ferramenta build their expected values on these figures.
  direta.linhas(insercao, {QStringLiteral("while-digitos"), 12, 2, 300, 1, 0, 45, 2, 6.25,
                           QStringLiteral("const a = \"b, c\";\nconsole.log(a);"), inicio + 3 * msPorDia});
  direta.linhas(QStringLiteral("INSERT INTO estado_memoria VALUES ('while-digitos', 6.25, 5.6, 2, 0, ?, 45)"),
                {inicio + 9 * msPorDia});
  // Two simulated days: leitura expects them back as offsetDias, and the tool adds them to the
  // real clock when no --agora is given.
  direta.linhas(QStringLiteral("INSERT INTO config VALUES ('offset_dias', '2')"));
}

// A digest of the whole file shows up any changed byte, not just changed rows. An empty result
// means the file could not be opened, since the digest of an empty file still has 32 bytes;
// migracao uses that to see that the copy exists.
QByteArray resumo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                     : QByteArray();
}

// A concept that ignores its random source, so the exercise is the same whatever seed is drawn.
// The tests that start a controller need no larger catalogue.
Conceito somar() {
  return conceito(QStringLiteral("somar"), Nivel::iniciante, Linguagem::js, {}, [](Aleatorio&) {
    return Variacao{QStringLiteral("somar"),
                    QStringLiteral("Some."),
                    QStringLiteral("function somar(a, b) {\n  // seu código\n}\n"),
                    QStringLiteral("Use +."),
                    QStringLiteral("function somar(a, b) {\n  return a + b;\n}\n"),
                    {teste(QStringLiteral("somar(1, 2)"), Valor(3))},
                    std::nullopt};
  });
}

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so a database made
// by one row is never seen by the next.
class TesteDadosEstatisticas : public QObject {
  Q_OBJECT

  std::optional<QTemporaryDir> _pasta;

  // Gives the path alone and creates nothing; leituraSemArquivo and the first half of
  // exportacaoQueFalha depend on the file being absent.
  QString arquivo() const { return _pasta->filePath(QStringLiteral("lumora.db")); }

private Q_SLOTS:
  void init() {
    _pasta.emplace();
    QVERIFY(_pasta->isValid());
  }
  // Destroying the QTemporaryDir removes the folder with its contents, also after a test that
  // failed.
  void cleanup() { _pasta.reset(); }

  void migracao_data() {
    QTest::addColumn<QString>("copiaAnterior");
    QTest::addColumn<QString>("copiaEsperada");
    QTest::newRow("first migration of the day")
        << QString() << QStringLiteral("lumora-versao-1-2024-03-01.db");
    QTest::newRow("a copy of that day already kept") << QStringLiteral("lumora-versao-1-2024-03-01.db")
                                                     << QStringLiteral("lumora-versao-1-2024-03-01-2.db");
  }

  // A first-version file opens: a copy is kept first, then the reviews get the clock column,
  // filled with their real clock, and nothing else changes.
  void migracao() {
    QFETCH(QString, copiaAnterior);
    QFETCH(QString, copiaEsperada);
    criarPrimeiraVersao(arquivo());
    const QString backups = pastaDeBackups(arquivo());
    if (!copiaAnterior.isEmpty()) {
      QVERIFY(QDir().mkpath(backups));
      // Takes the name the new copy would get, so the migration has to move on to the suffix "-2".
      QVERIFY(QFile::copy(arquivo(), QDir(backups).filePath(copiaAnterior)));
    }
    const QByteArray antes = resumo(arquivo());
    {
      // The fixed clock supplies the date in the copy's name. The block closes the database before
      // the file and its copy are looked at.
      Banco banco([] { return inicio; });
      banco.abrir(arquivo());
      QVERIFY(banco.esquemaExecutado().isEmpty());
      QCOMPARE(banco.carregarEstados().at(QStringLiteral("while-digitos")).ultimaNota,
               std::optional<qint64>(45));
      QCOMPARE(banco.lerConfig(QStringLiteral("offset_dias")), QStringLiteral("2"));
    }
    const QString copia = QDir(backups).filePath(copiaEsperada);
    QCOMPARE(resumo(copia).isEmpty(), false);
    {
      ConexaoDireta antiga(copia);
      // Version 1 with both reviews shows that the copy was taken before the migration touched the
      // file.
      QCOMPARE(antiga.valor(QStringLiteral("PRAGMA user_version")).toLongLong(), 1);
      QCOMPARE(antiga.contar(QStringLiteral("revisoes")), 2);
    }
    // The migration must have written to the file itself, otherwise the checks below would be
    // reading the old content.
    QVERIFY(resumo(arquivo()) != antes);
    ConexaoDireta direta(arquivo());
    QCOMPARE(direta.valor(QStringLiteral("PRAGMA user_version")).toLongLong(), 2);
    const QList<QVariantList> linhas =
        direta.linhas(QStringLiteral("SELECT semente, codigo, criada_em, relogio FROM revisoes ORDER BY id"));
    QCOMPARE(linhas.size(), 2);
    QCOMPARE(linhas[1].value(1).toString(), QStringLiteral("const a = \"b, c\";\nconsole.log(a);"));
    for (const QVariantList& l : linhas)
      QCOMPARE(l.value(3).toLongLong(), l.value(2).toLongLong());
    // The daily backups are pruned; the copy before a migration is not one of them.
    QVERIFY(listarBackups(arquivo()).empty());
  }

  // Without its copy a file is not migrated: it stays as the first version left it.
  void migracaoSemCopia() {
    criarPrimeiraVersao(arquivo());
    // A plain file sits where the backup folder should go, so the folder cannot be made and the
    // copy fails.
    QFile ocupando(pastaDeBackups(arquivo()));
    QVERIFY(ocupando.open(QIODevice::WriteOnly));
    ocupando.close();
    const QByteArray antes = resumo(arquivo());
    Banco banco;
    try {
      banco.abrir(arquivo());
      QFAIL("abriu sem a cópia");
    } catch (const ErroBanco& e) {
      QVERIFY2(e.texto().contains(QStringLiteral("antes de atualizar")), qPrintable(e.texto()));
      // The failure must not be reported as a damaged file, because the database itself is intact.
      QVERIFY(!e.arquivoDanificado());
    }
    QCOMPARE(resumo(arquivo()), antes);
  }

  // A file of a newer program is refused with a message and left exactly as it was; the start-up
  // offers no recovery, which would put it aside.
  void versaoMaisNova() {
    {
      Banco banco;
      banco.abrir(arquivo());
    }
    {
      ConexaoDireta direta(arquivo());
      // One above the version 2 that migracao finds after an upgrade, on a file that is otherwise
      // valid, so the number alone causes the refusal.
      direta.linhas(QStringLiteral("PRAGMA user_version = 3"));
    }
    const QByteArray antes = resumo(arquivo());
    AmbienteTreino amb;
    amb.criar({somar()}, AmbienteTreino::Diagnosticos::ausentes, arquivo());
    QVERIFY(!amb.iniciar());
    // The failure is read from the controller, since iniciar gives a false value here just as it
    // does in relogioDoControlador, where the start succeeds.
    const QString erro = amb.c->erro().value_or(QString());
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível abrir o banco de dados: ")), qPrintable(erro));
    QVERIFY2(erro.contains(QStringLiteral("versão mais nova do Lumora (esquema 3")), qPrintable(erro));
    QVERIFY(!amb.c->recuperacao());
    // The controller goes first, so that anything written while it closes would also show in the
    // digest.
    amb.c.reset();
    QCOMPARE(resumo(arquivo()), antes);
    // No backup folder means the version was refused before any copy was attempted.
    QVERIFY(!QFileInfo::exists(pastaDeBackups(arquivo())));
    try {
      // The statistics reader opens the file by its own path, without Banco, and has to refuse the
      // version as well.
      lerEstatisticas(arquivo());
      QFAIL("leu um esquema desconhecido");
    } catch (const ErroBanco& e) {
      QVERIFY2(e.texto().contains(QStringLiteral("versão mais nova")), qPrintable(e.texto()));
    }
  }

  void leitura_data() {
    QTest::addColumn<bool>("primeiraVersao");
    QTest::newRow("first version, read as it is, on the real clock") << true;
    QTest::newRow("current version, on the controller's clock") << false;
  }

  void leitura() {
    QFETCH(bool, primeiraVersao);
    std::vector<qint64> relogios;
    if (primeiraVersao) {
      criarPrimeiraVersao(arquivo());
      relogios = {inicio, inicio + 3 * msPorDia};
    } else {
      Banco banco([] { return inicio; });
      banco.abrir(arquivo());
      // The database clock stands at inicio while the record carries two days more, so the
      // expected time shows that the reader takes relogio and not criada_em.
      banco.registrarRevisao(RegistroRevisao{QStringLiteral("while-digitos"), 1, 0, 40, false, false, 100, 4,
                                             5.0, QStringLiteral("x"), inicio + 2 * msPorDia});
      // Written by a program that did not know the clock column.
      ConexaoDireta direta(arquivo());
      // The insert does not name relogio, and the reader must fall back to criada_em, here inicio
      // + 5.
      direta.linhas(QStringLiteral("INSERT INTO revisoes (conceito_id, semente, falhas, segundos, usou_dica, "
                                   "viu_solucao, nota, rating, estabilidade, codigo, criada_em) "
                                   "VALUES ('while-digitos', 2, 1, 9, 1, 1, 0, 1, 0.007, '', ?)"),
                    {inicio + 5});
      relogios = {inicio + 2 * msPorDia, inicio + 5};
    }
    // Taken once the writing connections are closed. The equal digest after reading shows that a
    // first-version file is read without being migrated.
    const QByteArray antes = resumo(arquivo());
    LeituraEstatisticas leitura = lerEstatisticas(arquivo());
    QCOMPARE(resumo(arquivo()), antes);
    // Read in whatever order the store finds quickest.
    std::sort(leitura.dados.revisoes.begin(), leitura.dados.revisoes.end(),
              [](const RevisaoLida& a, const RevisaoLida& b) { return a.id < b.id; });
    QCOMPARE(leitura.dados.revisoes.size(), std::size_t{2});
    for (std::size_t i = 0; i < relogios.size(); ++i)
      QCOMPARE(leitura.dados.revisoes[i].relogio, relogios[i]);
    const RevisaoLida& segunda = leitura.dados.revisoes[1];
    QCOMPARE(segunda.conceitoId, QStringLiteral("while-digitos"));
    QCOMPARE(segunda.usouDica, true);
    QCOMPARE(segunda.falhas, primeiraVersao ? 2 : 1);
    QCOMPARE(leitura.offsetDias, primeiraVersao ? 2 : 0);
    // registrarRevisao stores a review without a memory state, so only the first-version file has
    // one to read.
    QCOMPARE(leitura.dados.estados.size(), primeiraVersao ? std::size_t{1} : std::size_t{0});
  }

  void leituraSemArquivo() {
    QVERIFY_THROWS_EXCEPTION(ErroBanco, lerEstatisticas(arquivo()));
    // SQLite by default creates a database that is missing when it opens it; reading must not
    // leave such an empty file behind.
    QVERIFY(!QFileInfo::exists(arquivo()));
  }

  // Every review with every column, quoted where a spreadsheet needs it.
  void exportacao() {
    criarPrimeiraVersao(arquivo());
    {
      // Opening the file migrates it, which fills relogio for the two old reviews. The clock one
      // day on becomes criada_em of the third, while its relogio is four days on, so the two
      // columns differ in that row.
      Banco banco([] { return inicio + msPorDia; });
      banco.abrir(arquivo());
      banco.registrarRevisao(RegistroRevisao{QStringLiteral("eco"), 7, 1, 61, false, true, 0, 1, 0.007,
                                             QStringLiteral("say \"oi\""), inicio + 4 * msPorDia});
    }
    const QString destino = _pasta->filePath(QStringLiteral("revisoes.csv"));
    std::vector<std::pair<qint64, qint64>> avisos;
    QCOMPARE(exportarRevisoesCsv(arquivo(), destino, [&](qint64 f, qint64 t) { avisos.emplace_back(f, t); }),
             3);
    // The last progress notice reports three of three reviews, in step with the returned count.
    QCOMPARE(avisos.back(), (std::pair<qint64, qint64>(3, 3)));
    QFile csv(destino);
    // Opened without text mode, so the line endings reach the comparison as they were written.
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(csv.readAll());
    // Rows end in a carriage return and line feed, but the break inside the quoted code stays a
    // bare line feed. Quotes within a field are doubled, and the stability 5.0 is written as 5.
    // The first two rows use one placeholder twice, as their real and simulated clocks are equal.
    const QString esperado =
        QStringLiteral(
            "id,conceito_id,semente,falhas,segundos,usou_dica,viu_solucao,nota,rating,estabilidade,"
            "codigo,criada_em,relogio\r\n"
            "1,while-digitos,11,0,40,0,0,100,4,5,x,%1,%1\r\n"
            "2,while-digitos,12,2,300,1,0,45,2,6.25,\"const a = \"\"b, c\"\";\nconsole.log(a);\",%2,%2\r\n"
            "3,eco,7,1,61,0,1,0,1,0.007,\"say \"\"oi\"\"\",%3,%4\r\n")
            .arg(inicio)
            .arg(inicio + 3 * msPorDia)
            .arg(inicio + msPorDia)
            .arg(inicio + 4 * msPorDia);
    QCOMPARE(texto, esperado);
  }

  // A failed export leaves the file the learner picked as it was.
  void exportacaoQueFalha() {
    const QString destino = _pasta->filePath(QStringLiteral("revisoes.csv"));
    QFile antigo(destino);
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    // The source database does not exist yet, so the export fails while the destination already
    // holds content worth keeping.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, exportarRevisoesCsv(arquivo(), destino));
    QCOMPARE(resumo(destino), QCryptographicHash::hash("antigo", QCryptographicHash::Sha256));
    criarPrimeiraVersao(arquivo());
    // Now the source is there, and the folder of the destination is not; this too must surface as
    // ErroBanco.
    QVERIFY_THROWS_EXCEPTION(
        ErroBanco, exportarRevisoesCsv(arquivo(), _pasta->filePath(QStringLiteral("nao/existe.csv"))));
  }

  // Every review carries the controller's clock: after two simulated days the second review falls
  // two days after the first, though the real clock moved a minute.
  void relogioDoControlador() {
    AmbienteTreino amb;
    amb.criar({somar()});
    QVERIFY(!amb.iniciar());
    amb.ativar();
    // Viewing the solution stores the first review, with both clocks still at inicio.
    QVERIFY(!AmbienteTreino::esperar(amb.c->verSolucao()));
    QVERIFY(!AmbienteTreino::esperar(amb.c->avancarDia()));
    QVERIFY(!AmbienteTreino::esperar(amb.c->avancarDia()));
    *amb.relogio += 60'000;
    // The concept has to be opened again for a second review; the catalogue holds just this one.
    amb.c->abrir(&amb.c->catalogo().front());
    amb.ativar();
    QVERIFY(!AmbienteTreino::esperar(amb.c->verSolucao()));
    {
      ConexaoDireta direta(amb.arquivo());
      const QList<QVariantList> linhas =
          direta.linhas(QStringLiteral("SELECT criada_em, relogio FROM revisoes ORDER BY id"));
      QCOMPARE(linhas.size(), 2);
      QCOMPARE(linhas[0], (QVariantList{inicio, inicio}));
      // The real clock moved 60,000 ms, and the simulated one adds the two skipped days on top of
      // that.
      QCOMPARE(linhas[1], (QVariantList{inicio + 60'000, inicio + 60'000 + 2 * msPorDia}));
    }
    const Estatisticas e =
        calcularEstatisticas(amb.c->catalogo(), lerEstatisticas(amb.arquivo()).dados, amb.c->agora());
    // The statistics take "today" from the controller's clock, so it falls two days after the real
    // date.
    QCOMPARE(e.hoje, QDateTime::fromMSecsSinceEpoch(inicio).date().addDays(2));
    QCOMPARE(e.retencao[0].taxas.revisoes, qint64{1});
    // One of the two reviews counts towards retention, and it came from viewing the solution, so
    // the share recalled is 0.
    QCOMPARE(e.retencao[0].taxas.lembrou, std::optional(0.0));
    QCOMPARE(e.calibracao.revisoes, qint64{1});
  }

  void ferramenta_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("saida");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("a first-version file")
        << QStringList{QStringLiteral("--agora"), QString::number(inicio + 10 * msPorDia)} << 0 << QString();
    QTest::newRow("the offset's clock by default") << QStringList{} << 0 << QString();
    QTest::newRow("a file that is not there")
        << QStringList{QStringLiteral("--banco"), QStringLiteral("/nao/existe/lumora.db")} << 1
        << QStringLiteral("o arquivo não existe");
    QTest::newRow("a clock that is not a number")
        << QStringList{QStringLiteral("--agora"), QStringLiteral("ontem")} << 1
        << QStringLiteral("--agora espera um número");
  }

  void ferramenta() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, saida);
    QFETCH(QString, mensagem);
    criarPrimeiraVersao(arquivo());
    const QByteArray antes = resumo(arquivo());
    QProcess processo;
    // Rows that name their own database keep it; the others get the file just built.
    if (!argumentos.contains(QStringLiteral("--banco")))
      argumentos << QStringLiteral("--banco") << arquivo();
    // Without --agora the clock is the real one plus the file's two simulated days.
    const QString antesDoInicio = QDate::currentDate().addDays(2).toString(Qt::ISODate);
    // The macro has to expand to a string literal holding the tool's path, as QStringLiteral
    // accepts nothing else.
    processo.start(QStringLiteral(LUMORA_ESTATISTICAS), argumentos);
    // Also false when the tool could not be started, so a wrong path fails here and not at the
    // exit code.
    QVERIFY(processo.waitForFinished(30000));
    // The run may cross midnight, so the date is taken before and after it, and either one is
    // accepted as the last day.
    const QString depoisDoFim = QDate::currentDate().addDays(2).toString(Qt::ISODate);
    QCOMPARE(processo.exitCode(), saida);
    QCOMPARE(resumo(arquivo()), antes);
    if (saida != 0) {
      QVERIFY2(QString::fromUtf8(processo.readAllStandardError()).contains(mensagem), qPrintable(mensagem));
      return;
    }
    QJsonParseError problema;
    const QJsonDocument doc = QJsonDocument::fromJson(processo.readAllStandardOutput(), &problema);
    QCOMPARE(problema.error, QJsonParseError::NoError);
    const QJsonObject o = doc.object();
    // The count together with the loop below pins the exact set of keys: an extra one fails here,
    // a missing one is named there.
    QCOMPARE(o.keys().size(), 7);
    for (const char* chave :
         {"retencao", "conhecimento", "previsao", "calendario", "evolucao", "calibracao", "conceitos"})
      QVERIFY2(o.contains(QLatin1String(chave)), chave);
    QCOMPARE(o[QStringLiteral("calibracao")][QStringLiteral("revisoes")].toInt(), 1);
    // The tool lists its whole catalogue, although the file has reviews of one concept, so adding
    // a concept there changes this number.
    QCOMPARE(o[QStringLiteral("conceitos")].toArray().size(), 35);
    const QString ultimoDia =
        o[QStringLiteral("calendario")].toArray().last()[QStringLiteral("data")].toString();
    if (!argumentos.contains(QStringLiteral("--agora")))
      QVERIFY2(ultimoDia == antesDoInicio || ultimoDia == depoisDoFim, qPrintable(ultimoDia));
    if (argumentos.contains(QStringLiteral("--agora"))) {
      // Ten days after inicio is 2024-03-11 at 12:00 UTC; the calendar must end on that day and
      // not on the real one.
      QCOMPARE(ultimoDia,
               QDateTime::fromMSecsSinceEpoch(inicio + 10 * msPorDia).date().toString(Qt::ISODate));
      // Stability 6.25, last review 7 days before.
      QVERIFY(std::abs(o[QStringLiteral("conhecimento")].toDouble() -
                       std::pow(1 + 19.0 / 81 * 7 / 6.25, -0.5)) < 1e-9);
    }
  }
};

QTEST_GUILESS_MAIN(TesteDadosEstatisticas)
#include "teste_dados_estatisticas.moc"
