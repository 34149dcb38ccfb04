/*
 * Starts a training controller on small made-up catalogues and checks what it opens, what it
 * reports and what it leaves in the database file. Test data is written as short texts, turned
 * into concepts, stored states and configuration by the helpers, and put into the store before the
 * controller is created, because start-up is when stored values are read. Results come back as
 * joined ids, so one comparison covers both content and order. Where storage matters, a separate
 * connection reads the file, so the controller's own memory is not taken as proof. Tests clear the
 * change count and the sound record just before the operation they measure.
 */
#include "ambiente_treino.h"
#include "domain/construtores.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// Start-up, the choice of the next concept, and the operations outside the exercise flow.

namespace {

// Milliseconds in a day: 24 * 60 * 60 * 1000. The clock and the stored review times count in
// milliseconds, so day offsets are multiplied by this before they are added.
constexpr qint64 dia = 86'400'000;
// Must match the placeholder inside the starting code of variacaoSimples, since the expected caret
// position is its index there: 17, after the 14 characters of "function f() {", the line break and
// two blanks.
const QString marcador = QStringLiteral("// seu código");

// Draws a number from the source, so a seed fixes the variant; inicio() relies on this to rebuild
// a session's variant. The same number goes into the solution and the expected value: 7 gives
// "return 7;" and a test expecting 7.
Variacao variacaoSimples(Aleatorio& a) {
  const qint64 n = entre(a, 1, 1000);
  return Variacao{QStringLiteral("f"),
                  QStringLiteral("Devolva o número."),
                  QStringLiteral("function f() {\n  // seu código\n}\n"),
                  QStringLiteral("Use return."),
                  QStringLiteral("function f() {\n  return %1;\n}\n").arg(n),
                  {teste(QStringLiteral("f()"), Valor(n))},
                  std::nullopt};
}

// Concepts written "id/nivel" or "id/nivel<pre1,pre2", separated by blanks.
std::vector<Conceito> catalogo(const QString& descricao) {
  // The order of the items becomes the catalogue position, which breaks ties between concepts of
  // the same level, so reordering a description can change which concept is expected to open.
  std::vector<Conceito> r;
  for (const QString& item : descricao.split(u' ', Qt::SkipEmptyParts)) {
    // "b2/iniciante<b1" splits into "b2/iniciante" and "b1"; without "<" there is a single part
    // and the concept gets no prerequisites.
    const QStringList partes = item.split(u'<');
    const QStringList idNivel = partes[0].split(u'/');
    // value() throws on a level name that nivelPorNome does not know, so a typing slip in a
    // description stops the test instead of yielding a wrong catalogue.
    r.push_back(conceito(idNivel[0], nivelPorNome(idNivel[1]).value(), Linguagem::js,
                         partes.size() > 1 ? partes[1].split(u',') : QStringList(), variacaoSimples));
  }
  return r;
}

// States written "id=repeticoes@dias", due that many days from the clock's start, separated by
// blanks. A reviewed concept has a stability of 2 days.
std::vector<EstadoMemoria> estados(const QString& descricao) {
  std::vector<EstadoMemoria> r;
  for (const QString& item : descricao.split(u' ', Qt::SkipEmptyParts)) {
    const QStringList idResto = item.split(u'=');
    // The day may be negative: "b1=1@-2" is one repetition, due two days before the clock's start,
    // and "@0" is due exactly at the start.
    const QStringList repDias = idResto[1].split(u'@');
    EstadoMemoria e(idResto[0]);
    e.repeticoes = repDias[0].toLongLong();
    // With zero repetitions the stability stays 0, so the state looks like that of a concept not
    // yet studied.
    e.estabilidade = e.repeticoes > 0 ? 2 : 0;
    e.proximaRevisao = AmbienteTreino::inicioDoRelogio + repDias[1].toLongLong() * dia;
    r.push_back(e);
  }
  return r;
}

// Configuration written "chave=valor;chave=valor".
std::vector<std::pair<QString, QString>> config(const QString& descricao) {
  std::vector<std::pair<QString, QString>> r;
  for (const QString& item : descricao.split(u';', Qt::SkipEmptyParts)) {
    // The split is at the first "=", and an item such as "som=" is kept with an empty value, which
    // the malformed-value rows depend on. Values may hold commas, because items are separated by
    // semicolons.
    const qsizetype igual = item.indexOf(u'=');
    r.emplace_back(item.left(igual), item.mid(igual + 1));
  }
  return r;
}

// Keeps the order of the list, and an empty list gives an empty text, which is how the rows write
// "nothing due".
QString ids(const std::vector<const Conceito*>& lista) {
  QStringList r;
  for (const Conceito* c : lista)
    r << c->id;
  return r.join(u' ');
}

// No level filter becomes an empty text, which compares equal to the "" in the data rows.
QString nomeDoNivel(const std::optional<Nivel>& n) {
  return n ? nome(*n) : QString();
}

// Reads through a connection of its own, so it sees what reached the file rather than what the
// controller remembers.
QString guardado(const AmbienteTreino& a, const QString& chave) {
  return ConexaoDireta(a.arquivo())
      .valor(QStringLiteral("SELECT valor FROM config WHERE chave = ?"), {chave})
      .toString();
}

} // namespace

// Qt Test calls init() and cleanup() around every data row, not just around each test function, so
// a row gets its own environment and store and cannot inherit progress from the row before it.
// Controllers are handed out as references tied to that environment and must not be used after
// cleanup().
class TesteTreinoController : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTreino> _a;

  // A controller started on the catalogue, after storing the states and configuration.
  TreinoController& iniciado(const QString& cat, const QString& est = {}, const QString& cfg = {}) {
    // With no states and no configuration the store is not prepared at all, so start-up meets it
    // as on a first run.
    if (!est.isEmpty() || !cfg.isEmpty())
      _a->preparar(estados(est), config(cfg));
    TreinoController& c = _a->criar(catalogo(cat));
    const auto erro = _a->iniciar();
    // A start-up error is printed rather than checked here: QCOMPARE leaves a function with a
    // plain return, which is impossible in one that returns a reference. The caller's own checks
    // have to notice the failure.
    if (erro)
      qWarning("iniciar: %s", qPrintable(*erro));
    return c;
  }

private Q_SLOTS:
  void init() { _a = std::make_unique<AmbienteTreino>(); }
  void cleanup() { _a.reset(); }

  // "visiveis" is ordered by level and then by position, "pendentes" by due time, and "aberto"
  // names the concept that opens, or "nenhum" for none. The opened one need not head "pendentes",
  // because a concept with an unreviewed prerequisite is still listed as due.
  void inicio_data() {
    QTest::addColumn<QString>("cat");
    QTest::addColumn<QString>("est");
    QTest::addColumn<QString>("cfg");
    QTest::addColumn<QString>("visiveis");
    QTest::addColumn<QString>("pendentes");
    QTest::addColumn<QString>("aberto");

    // The levels are listed out of order, so the expected "b1 b2 i1 a1" cannot come from catalogue
    // position alone.
    const QString mistura = QStringLiteral("i1/intermediario a1/avancado b1/iniciante b2/iniciante<b1");
    QTest::newRow("fresh store: by level, then catalogue position") << mistura << ""
                                                                    << ""
                                                                    << "b1 b2 i1 a1"
                                                                    << "b1 b2 i1 a1"
                                                                    << "b1";
    // b2 comes first among the due concepts, but b1, which it needs, has no repetitions yet, so
    // the choice passes over b2 and opens b1.
    QTest::newRow("an unreviewed prerequisite holds a new concept back") << "b2/iniciante<b1 b1/iniciante"
                                                                         << ""
                                                                         << ""
                                                                         << "b2 b1"
                                                                         << "b2 b1"
                                                                         << "b1";
    // One repetition of b1 is enough to release b2. b1 itself is due in two days and so drops out
    // of the due list.
    QTest::newRow("a reviewed prerequisite lets it through") << "b2/iniciante<b1 b1/iniciante"
                                                             << "b1=1@2"
                                                             << ""
                                                             << "b2 b1"
                                                             << "b2"
                                                             << "b2";
    // Prerequisites outrank level: i1 opens before the easier b1, because b1 depends on it and
    // both are visible.
    QTest::newRow("a prerequisite of another shown level holds it back") << "b1/iniciante<i1 i1/intermediario"
                                                                         << ""
                                                                         << ""
                                                                         << "b1 i1"
                                                                         << "b1 i1"
                                                                         << "i1";
    // The filter hides i1, so b1 could never be released by reviewing it; the dependency is left
    // out of the choice and b1 opens.
    QTest::newRow("a prerequisite of a hidden level is ignored") << "b1/iniciante<i1 i1/intermediario"
                                                                 << ""
                                                                 << "nivel=iniciante"
                                                                 << "b1"
                                                                 << "b1"
                                                                 << "b1";
    // The two concepts need each other, so neither is free. The choice falls back to the first due
    // concept instead of leaving the learner with nothing.
    QTest::newRow("everything held back: the first due opens") << "b1/iniciante<b2 b2/iniciante<b1"
                                                               << ""
                                                               << ""
                                                               << "b1 b2"
                                                               << "b1 b2"
                                                               << "b1";
    // i1 is two days late and b1 one day, so i1 leads the due list, while the visible list keeps
    // its order by level.
    QTest::newRow("the most overdue first, whatever the level") << "b1/iniciante i1/intermediario"
                                                                << "b1=1@-1 i1=1@-2"
                                                                << ""
                                                                << "b1 i1"
                                                                << "i1 b1"
                                                                << "i1";
    // The limit is inclusive: b2's review time equals the current time and counts as due; b1's is
    // one day ahead and does not.
    QTest::newRow("due right now is due, tomorrow is not") << "b1/iniciante b2/iniciante"
                                                           << "b1=1@1 b2=1@0"
                                                           << ""
                                                           << "b1 b2"
                                                           << "b2"
                                                           << "b2";
    // An offset of 2 moves the controller's time to start plus two days. b2, at day 2, is then
    // exactly due, and b1, at day 3, is still a day away.
    QTest::newRow("the day offset brings reviews forward") << "b1/iniciante b2/iniciante"
                                                           << "b1=1@3 b2=1@2"
                                                           << "offset_dias=2"
                                                           << "b1 b2"
                                                           << "b2"
                                                           << "b2";
    QTest::newRow("nothing due: the empty state") << "b1/iniciante"
                                                  << "b1=1@1"
                                                  << ""
                                                  << "b1"
                                                  << ""
                                                  << "nenhum";
    // The state of "velho" has no concept in the catalogue. It must still be found in estados(),
    // which inicio() checks, but it appears in neither list, even though it is five days overdue.
    QTest::newRow("a concept that left the catalogue is kept but never shown") << "b1/iniciante"
                                                                               << "velho=1@-5"
                                                                               << ""
                                                                               << "b1"
                                                                               << "b1"
                                                                               << "b1";
    QTest::newRow("the level filter limits the choice") << mistura << ""
                                                        << "nivel=avancado"
                                                        << "a1"
                                                        << "a1"
                                                        << "a1";
  }

  void inicio() {
    QFETCH(QString, cat);
    QFETCH(QString, est);
    QFETCH(QString, cfg);
    QFETCH(QString, visiveis);
    QFETCH(QString, pendentes);
    QFETCH(QString, aberto);

    TreinoController& c = iniciado(cat, est, cfg);
    // The whole start-up is announced by a single change, so listeners do not see half-loaded
    // stages.
    QCOMPARE(_a->mudancas->count(), 1);
    QVERIFY(!c.carregando());
    QCOMPARE(c.erro(), std::nullopt);
    // Ties the test to a Node.js of major version 22 on the machine; a version that could not be
    // read becomes an empty text and fails here too.
    QVERIFY(c.versaoNode().value_or(QString()).startsWith(QStringLiteral("v22")));
    QCOMPARE(ids(c.visiveis()), visiveis);
    QCOMPARE(ids(c.pendentes()), pendentes);
    // Concepts without a stored row must have a state as well; at() throws when one is missing.
    for (const Conceito& k : c.catalogo())
      QCOMPARE(c.estados().at(k.id).conceitoId, k.id);
    // Stored states come back unchanged, including one whose concept is no longer in the
    // catalogue.
    for (const EstadoMemoria& e : estados(est))
      QCOMPARE(c.estados().at(e.conceitoId), e);

    const auto s = c.sessao();
    // With nothing due there is no session to inspect, so the editor's message and the empty
    // terminal are checked and the rest is skipped.
    if (aberto == QStringLiteral("nenhum")) {
      QVERIFY(!s);
      QCOMPARE(c.codigo().texto(), QStringLiteral("// Nada para revisar agora.\n"));
      QVERIFY(c.terminal().empty());
      return;
    }
    QVERIFY(s);
    QCOMPARE(s->conceito.id, aberto);
    QCOMPARE(s->fase, FaseSessao::aguardando);
    // The seed lies from 0 up to, but not including, 2^31 = 2147483648. Being non-negative, it
    // keeps its value in the cast to an unsigned number below.
    QVERIFY(s->semente >= 0 && s->semente < (qint64{1} << 31));
    // The variant is the concept's generator run on a source seeded with the session's seed.
    Aleatorio fonte(static_cast<std::uint64_t>(s->semente));
    QCOMPARE(s->variacao, s->conceito.gerar(fonte));
    QCOMPARE(c.codigo().texto(), s->variacao.codigoInicial);
    // The caret waits at the placeholder, where the learner's code is to go.
    QCOMPARE(c.codigo().selecao(), Selecao::em(s->variacao.codigoInicial.indexOf(marcador)));
    QCOMPARE(c.codigo().linguagem(), Linguagem::js);
    QCOMPARE(descrever(c.terminal()), QStringLiteral("c aguardando execução…"));
  }

  // Shows that the summary figures follow the level filter. With "iniciante" they cover b1 and b2;
  // after the change they cover i1 alone.
  void derivados() {
    TreinoController& c = iniciado(QStringLiteral("b1/iniciante b2/iniciante i1/intermediario"),
                                   QStringLiteral("b1=1@3 i1=1@-1"), QStringLiteral("nivel=iniciante"));
    // b2 has not been studied and its next review is 0, earlier than any real time, so the minimum
    // over b1 and b2 is 0.
    QCOMPARE(c.proximaRevisaoGeral(), qint64{0});
    QCOMPARE(c.contarFaixa(Faixa::novo), 1);
    // b1 has the stability of 2 days that estados() gives to a reviewed concept, which lands in
    // this range. i1 would land there too, but it is hidden, so the count is 1 and not 2.
    QCOMPARE(c.contarFaixa(Faixa::medio), 1);
    QCOMPARE(c.contarFaixa(Faixa::curto), 0);
    QVERIFY(AmbienteTreino::esperar(c.definirNivel(Nivel::intermediario)) == std::nullopt);
    // Now i1 alone is visible, and it was due one day before the clock's start.
    QCOMPARE(c.proximaRevisaoGeral(), AmbienteTreino::inicioDoRelogio - dia);
    QCOMPARE(c.contarFaixa(Faixa::medio), 1);
    QCOMPARE(c.contarFaixa(Faixa::novo), 0);
  }

  void configuracao_data() {
    QTest::addColumn<QString>("cfg");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<bool>("som");
    QTest::addColumn<QString>("nivel");
    QTest::addColumn<QString>("licoes");
    QTest::addColumn<QString>("fases");

    QTest::newRow("nothing stored: the defaults") << "" << qint64{0} << true << ""
                                                  << ""
                                                  << "";
    // The lists are stored as comma-separated text and keep their stored order: "while,for" is not
    // sorted into "for while".
    QTest::newRow("stored values")
        << "offset_dias=3;som=0;nivel=avancado;curso_concluidas=while,for;arena_vencidas=f1" << qint64{3}
        << false << "avancado"
        << "while for"
        << "f1";
    // Bad values fall back one by one without an error: "três" gives offset 0, an empty "som"
    // leaves the sound on, "Avancado" with a capital matches no level, and the blanks in ",a,,b,"
    // are dropped, leaving a and b.
    QTest::newRow("malformed values")
        << "offset_dias=três;som=;nivel=Avancado;curso_concluidas=,a,,b,;arena_vencidas=" << qint64{0} << true
        << ""
        << "a b"
        << "";
    // "2.5" is rejected as a whole and gives 0; it is not cut down to 2.
    QTest::newRow("a fraction is no whole number; 1 is on")
        << "offset_dias=2.5;som=1;nivel=" << qint64{0} << true << ""
        << ""
        << "";
    // The word "desligado" does not switch the sound off, and a negative offset is accepted as it
    // stands.
    QTest::newRow("anything but 0 is on") << "offset_dias=-2;som=desligado" << qint64{-2} << true << ""
                                          << ""
                                          << "";
  }

  void configuracao() {
    QFETCH(QString, cfg);
    QFETCH(qint64, offset);
    QFETCH(bool, som);
    QFETCH(QString, nivel);
    QFETCH(QString, licoes);
    QFETCH(QString, fases);

    TreinoController& c = iniciado(QStringLiteral("b1/iniciante i1/intermediario a1/avancado"), {}, cfg);
    QCOMPARE(c.erro(), std::nullopt);
    QCOMPARE(c.offsetDias(), offset);
    // The offset is added to the clock in whole days: 3 puts the controller 259200000 ms ahead of
    // it.
    QCOMPARE(c.agora(), *_a->relogio + offset * dia);
    QCOMPARE(c.somLigado(), som);
    QCOMPARE(nomeDoNivel(c.nivel()), nivel);
    QCOMPARE(c.licoesConcluidas().join(u' '), licoes);
    QCOMPARE(c.fasesVencidas().join(u' '), fases);
  }

  void bancoInacessivel_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("a file that is not a database") << "texto";
    QTest::newRow("a folder in the file's place") << "pasta";
    QTest::newRow("a folder that does not exist") << "ausente";
  }

  void bancoInacessivel() {
    QFETCH(QString, caso);
    QString arquivo = _a->arquivo();
    const QByteArray conteudo = "isto não é um banco de dados SQLite, só texto\n";
    if (caso == QStringLiteral("texto")) {
      // Local to this block, so the file is flushed and closed before the controller tries to open
      // it.
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(conteudo);
    } else if (caso == QStringLiteral("pasta")) {
      QVERIFY(QDir(_a->pasta.path()).mkdir(QStringLiteral("lumora.db")));
    } else {
      // The parent folder "nada" does not exist, so the database file cannot be created there
      // either.
      arquivo = _a->pasta.filePath(QStringLiteral("nada/lumora.db"));
    }

    TreinoController& c =
        _a->criar(catalogo(QStringLiteral("b1/iniciante")), AmbienteTreino::Diagnosticos::ausentes, arquivo);
    // Even with the store out of reach the start itself ends without an exception; the failure is
    // reported through erro().
    QCOMPARE(_a->iniciar(), std::nullopt);
    QCOMPARE(_a->mudancas->count(), 1);
    QVERIFY(!c.carregando());
    const QString prefixo = QStringLiteral("Não foi possível abrir o banco de dados: ");
    // The size check requires a reason after the fixed prefix, so a bare "could not open" message
    // would not pass.
    QVERIFY2(c.erro() && c.erro()->startsWith(prefixo) && c.erro()->size() > prefixo.size(),
             qPrintable(c.erro().value_or(QStringLiteral("(nenhum)"))));
    QVERIFY(!c.sessao());
    QVERIFY(c.terminal().empty());
    QVERIFY(c.estados().empty());
    QCOMPARE(c.versaoNode(), std::nullopt);
    // The editor stays blank: the "nothing to review" text would be untrue when the schedule could
    // not be read.
    QCOMPARE(c.codigo().texto(), QString());
    if (caso == QStringLiteral("texto")) {
      // A file that is not a database belongs to someone else as far as start-up knows, so it must
      // be left byte for byte as it was.
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), conteudo);
    }
  }

  void irParaProximo_data() {
    QTest::addColumn<QString>("cat");
    QTest::addColumn<QString>("depois");
    QTest::newRow("the only due concept reopens with a new seed") << "b1/iniciante"
                                                                  << "b1";
    // b1 is still due and first in order, but the open concept gives way to another one that may
    // be opened.
    QTest::newRow("another due concept comes next") << "b1/iniciante b2/iniciante"
                                                    << "b2";
    // b2 is due but needs b1, which has no review, so the one remaining choice is to open b1
    // again.
    QTest::newRow("a concept held back does not replace the open one") << "b1/iniciante b2/iniciante<b1"
                                                                       << "b1";
  }

  void irParaProximo() {
    QFETCH(QString, cat);
    QFETCH(QString, depois);
    TreinoController& c = iniciado(cat);
    // Holding this pointer keeps the old session alive, so the new one cannot reuse its address
    // and the comparison below is reliable.
    const auto antes = c.sessao();
    QVERIFY(antes);
    _a->mudancas->clear();
    c.irParaProximo();
    QCOMPARE(_a->mudancas->count(), 1);
    const auto s = c.sessao();
    QVERIFY(s && s != antes);
    QCOMPARE(s->conceito.id, depois);
    QCOMPARE(s->fase, FaseSessao::aguardando);
    // Reopening the same concept must draw another seed, otherwise the learner would get the very
    // same exercise again.
    if (depois == antes->conceito.id)
      QVERIFY(s->semente != antes->semente);
    QCOMPARE(c.codigo().texto(), s->variacao.codigoInicial);
  }

  // "fechar" ends the exercise before the operation, "mesma" says whether the very same session
  // object stays open, and "guardado" is the text expected in the store under "chave".
  void sessaoAoMudar_data() {
    QTest::addColumn<QString>("cfg");
    QTest::addColumn<bool>("fechar");
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<bool>("mesma");
    QTest::addColumn<QString>("aberto");
    QTest::addColumn<QString>("som");
    QTest::addColumn<int>("mudancas");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("guardado");

    QTest::newRow("a day ahead keeps an exercise in progress") << "" << false << "dia" << true << "b1"
                                                               << "nenhum" << 1 << "offset_dias"
                                                               << "1";
    // A closed exercise has nothing left to protect, so moving the day opens the next due concept,
    // b2. In the row above, an exercise in progress stays.
    QTest::newRow("a day ahead after the exercise closed opens the next due")
        << "" << true << "dia" << false << "b2"
        << "nenhum" << 1 << "offset_dias"
        << "1";
    // Removing the filter is stored as an empty value, and b1 is still among the visible concepts,
    // so its session is kept.
    QTest::newRow("all levels keep an exercise in progress")
        << "nivel=iniciante" << false << "nivel:" << true << "b1"
        << "clique" << 1 << "nivel"
        << "";
    QTest::newRow("the open concept's level keeps it") << "" << false << "nivel:iniciante" << true << "b1"
                                                       << "clique" << 1 << "nivel"
                                                       << "iniciante";
    // b1 is hidden by the new filter, so its session is replaced even though it is in progress.
    QTest::newRow("another level opens one of its concepts")
        << "" << false << "nivel:intermediario" << false << "i1"
        << "clique" << 1 << "nivel"
        << "intermediario";
    // Choosing the filter already in force returns early: no change is announced and no click is
    // heard.
    QTest::newRow("the same filter changes nothing")
        << "nivel=iniciante" << false << "nivel:iniciante" << true << "b1"
        << "nenhum" << 0 << "nivel"
        << "iniciante";
    QTest::newRow("a level after the exercise closed opens the next due")
        << "" << true << "nivel:iniciante" << false << "b2"
        << "clique" << 1 << "nivel"
        << "iniciante";
  }

  void sessaoAoMudar() {
    QFETCH(QString, cfg);
    QFETCH(bool, fechar);
    QFETCH(QString, operacao);
    QFETCH(bool, mesma);
    QFETCH(QString, aberto);
    QFETCH(QString, som);
    QFETCH(int, mudancas);
    QFETCH(QString, chave);
    QFETCH(QString, guardado);

    TreinoController& c = iniciado(QStringLiteral("b1/iniciante b2/iniciante i1/intermediario"), {}, cfg);
    _a->ativar();
    // Seeing the solution concludes the exercise. It happens before the session is noted and the
    // counters are cleared, so its own change and sound are not counted.
    if (fechar)
      QCOMPARE(AmbienteTreino::esperar(c.verSolucao()), std::nullopt);
    const auto antes = c.sessao();
    _a->limparSom();
    _a->mudancas->clear();

    std::optional<QString> erro;
    // The level name follows the 6 characters of "nivel:". For a bare "nivel:" the rest is empty,
    // nivelPorNome gives no level, and the filter is removed.
    if (operacao == QStringLiteral("dia"))
      erro = AmbienteTreino::esperar(c.avancarDia());
    else
      erro = AmbienteTreino::esperar(c.definirNivel(nivelPorNome(operacao.mid(6))));
    QCOMPARE(erro, std::nullopt);
    QCOMPARE(_a->mudancas->count(), mudancas);
    QCOMPARE(c.sessao() == antes, mesma);
    QCOMPARE(c.sessao()->conceito.id, aberto);
    QCOMPARE(_a->somTocado(), som);
    // The leading "::" is needed because the fetched column of the same name hides the helper
    // function inside this method.
    QCOMPARE(::guardado(*_a, chave), guardado);
    if (operacao == QStringLiteral("dia")) {
      QCOMPARE(c.offsetDias(), 1);
      QCOMPARE(c.agora(), *_a->relogio + dia);
    } else {
      QCOMPARE(nomeDoNivel(c.nivel()), operacao.mid(6));
    }

    // What was stored is what the next start reads.
    TreinoController& outro =
        _a->criar(catalogo(QStringLiteral("b1/iniciante b2/iniciante i1/intermediario")));
    QCOMPARE(_a->iniciar(), std::nullopt);
    QCOMPARE(outro.offsetDias(), operacao == QStringLiteral("dia") ? 1 : 0);
    // The day rows do not store a level, so there both controllers must report none. This reads c
    // after the second controller was made, so criar() has to keep earlier ones alive.
    QCOMPARE(nomeDoNivel(outro.nivel()),
             chave == QStringLiteral("nivel") ? guardado : nomeDoNivel(c.nivel()));
  }

  // Separates progress from preferences: states, attempts, reviews, the day offset and both
  // completion lists go, while the sound setting and the level filter stay.
  void zerarProgresso() {
    const QString cat = QStringLiteral("b1/iniciante i1/intermediario i2/intermediario");
    TreinoController& c = iniciado(
        cat, QStringLiteral("i2=3@-1"),
        QStringLiteral("som=0;nivel=intermediario;offset_dias=2;curso_concluidas=a;arena_vencidas=f"));
    // i1 is new, with a review time of 0, and so comes before i2, which is one day overdue.
    QCOMPARE(c.sessao()->conceito.id, QStringLiteral("i1"));
    _a->ativar();
    // Gives the history something to lose: closing i1 through its solution records a review.
    QCOMPARE(AmbienteTreino::esperar(c.verSolucao()), std::nullopt);
    _a->mudancas->clear();

    QCOMPARE(AmbienteTreino::esperar(c.zerarProgresso()), std::nullopt);
    QCOMPARE(_a->mudancas->count(), 1);
    {
      const ConexaoDireta db(_a->arquivo());
      for (const char* tabela : {"estado_memoria", "tentativas", "revisoes"})
        QCOMPARE(db.contar(QString::fromLatin1(tabela)), 0);
      // Comparing the complete table shows both that the two preferences survived and that no
      // other key was left behind.
      QCOMPARE(db.linhas(QStringLiteral("SELECT chave, valor FROM config ORDER BY chave")),
               (QList<QVariantList>{{"nivel", "intermediario"}, {"som", "0"}}));
    }
    QCOMPARE(c.offsetDias(), 0);
    QVERIFY(c.licoesConcluidas().isEmpty());
    QVERIFY(c.fasesVencidas().isEmpty());
    QCOMPARE(c.estados().size(), size_t{3});
    // Each state must equal a freshly built one, so i2's three repetitions are gone from memory as
    // well as from the file.
    for (const Conceito& k : c.catalogo())
      QCOMPARE(c.estados().at(k.id), EstadoMemoria(k.id));
    QVERIFY(!c.somLigado());
    QCOMPARE(c.nivel(), Nivel::intermediario);
    QCOMPARE(c.sessao()->conceito.id, QStringLiteral("i1"));
    QCOMPARE(c.sessao()->fase, FaseSessao::aguardando);
  }

  void listas_data() {
    QTest::addColumn<bool>("licao");
    QTest::addColumn<bool>("bancoFalha");
    QTest::addColumn<QString>("som");
    QTest::newRow("a lesson sounds and is stored") << true << false << "acerto";
    QTest::newRow("a phase is stored silently") << false << false << "nenhum";
    QTest::newRow("a store error leaves the set as it was and says so") << true << true << "erro";
  }

  void listas() {
    QFETCH(bool, licao);
    QFETCH(bool, bancoFalha);
    QFETCH(QString, som);
    TreinoController& c = iniciado(QStringLiteral("b1/iniciante"));
    const QString chave = licao ? QStringLiteral("curso_concluidas") : QStringLiteral("arena_vencidas");
    // Dropped after start-up, so the configuration was read normally and it is the later writes
    // that fail.
    if (bancoFalha)
      ConexaoDireta(_a->arquivo()).linhas(QStringLiteral("DROP TABLE config"));
    // A store failure is expected not to surface as an error here: the operation finishes and the
    // controller turns the failure into a notice.
    const auto marcar = [&](const QString& id) {
      return AmbienteTreino::esperar(licao ? c.concluirLicao(id) : c.vencerFase(id));
    };
    const auto lista = [&] { return licao ? c.licoesConcluidas() : c.fasesVencidas(); };

    // Two ids are marked so that the second has to be appended to the first, giving "x,y". In the
    // failing row each attempt must announce its notice and sound the error.
    for (const QString& id : {QStringLiteral("x"), QStringLiteral("y")}) {
      _a->limparSom();
      _a->mudancas->clear();
      QCOMPARE(marcar(id), std::nullopt);
      QCOMPARE(_a->mudancas->count(), 1);
      QCOMPARE(_a->somTocado(), som);
    }
    // Lessons and phases are kept apart, so marking one kind leaves the other list empty.
    QVERIFY((licao ? c.fasesVencidas() : c.licoesConcluidas()).isEmpty());
    if (bancoFalha) {
      QVERIFY(lista().isEmpty());
      QVERIFY(c.aviso() &&
              c.aviso()->texto.startsWith(QStringLiteral("Não foi possível salvar a lição concluída: ")));
      return;
    }
    QCOMPARE(lista().join(u','), QStringLiteral("x,y"));
    QCOMPARE(guardado(*_a, chave), QStringLiteral("x,y"));
    QCOMPARE(c.aviso(), std::nullopt);

    // Marking "x" a second time must neither duplicate it nor announce, sound or reorder anything.
    _a->limparSom();
    _a->mudancas->clear();
    QCOMPARE(marcar(QStringLiteral("x")), std::nullopt);
    QCOMPARE(_a->mudancas->count(), 0);
    QCOMPARE(_a->somTocado(), QStringLiteral("nenhum"));
    QCOMPARE(lista().join(u','), QStringLiteral("x,y"));
  }

  void boot_data() {
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<bool>("efeito");
    QTest::newRow("the boot screen ended: active") << "iniciando" << true;
    QTest::newRow("the boot screen never started") << "aguardando" << false;
    QTest::newRow("already active") << "ativa" << false;
    QTest::newRow("a session that is no longer open") << "outra" << false;
  }

  void boot() {
    QFETCH(QString, preparo);
    QFETCH(bool, efeito);
    TreinoController& c = iniciado(QStringLiteral("b1/iniciante"));
    auto sessao = c.sessao();
    if (preparo != QStringLiteral("aguardando")) {
      c.iniciarAtividade();
      QCOMPARE(sessao->fase, FaseSessao::iniciando);
    }
    if (preparo == QStringLiteral("ativa"))
      c.concluirBoot(sessao);
    // The learner has moved on and the new session is in its own boot screen. The late end of the
    // old boot screen must not activate the new session.
    if (preparo == QStringLiteral("outra")) {
      c.irParaProximo();
      c.iniciarAtividade();
    }
    // A focus request of the preparation comes in first.
    QCoreApplication::processEvents();
    const FaseSessao fase = c.sessao()->fase;
    const int focos = c.codigo().pedidosDeFoco();
    *_a->relogio += 5000;
    _a->limparSom();
    _a->mudancas->clear();

    c.concluirBoot(sessao);
    // Pending events are run first, so a focus request that was merely postponed would be caught
    // by the count below.
    if (!efeito) {
      QCoreApplication::processEvents();
      QCOMPARE(c.sessao()->fase, fase);
      QCOMPARE(_a->mudancas->count(), 0);
      QCOMPARE(_a->somTocado(), QStringLiteral("nenhum"));
      QCOMPARE(c.codigo().pedidosDeFoco(), focos);
      // A waiting session is left out, because for it iniciarAtividade() is a legitimate first
      // start.
      if (fase != FaseSessao::aguardando) {
        // Nor does the boot screen start again on a session past it.
        c.iniciarAtividade();
        QCOMPARE(c.sessao()->fase, fase);
        QCOMPARE(_a->mudancas->count(), 0);
      }
      return;
    }
    QCOMPARE(sessao->fase, FaseSessao::ativa);
    // Exercise time begins when the boot screen ends. The clock moved 5000 ms since the session
    // was opened, so a start time taken earlier would differ by that much.
    QCOMPARE(sessao->inicio, *_a->relogio);
    QCOMPARE(_a->mudancas->count(), 1);
    // The focus comes after the frame that shows the editor, not within the call.
    QCOMPARE(c.codigo().pedidosDeFoco(), focos);
    QCOMPARE(_a->somTocado(), QStringLiteral("iniciar"));
    QTRY_COMPARE(c.codigo().pedidosDeFoco(), focos + 1);
    QCOMPARE(c.codigo().selecao(), Selecao::em(sessao->variacao.codigoInicial.indexOf(marcador)));
  }

  void alternarSom() {
    TreinoController& c = iniciado(QStringLiteral("b1/iniciante"));
    QVERIFY(c.somLigado());
    // A device still playing: the switch, not a second of silence, is what closes it.
    _a->saida->instantanea = false;
    // Opens the output device, so that there is something to close when the sound is switched off.
    c.somTecla();
    QVERIFY(_a->saida->aberta);
    _a->saida->envios.clear();
    _a->saida->chamadas.clear();
    _a->mudancas->clear();

    QCOMPARE(AmbienteTreino::esperar(c.alternarSom()), std::nullopt);
    QVERIFY(!c.somLigado());
    QCOMPARE(_a->mudancas->count(), 1);
    QCOMPARE(guardado(*_a, QStringLiteral("som")), QStringLiteral("0"));
    // The order matters: what is still queued is discarded before the device is closed. Nothing is
    // played, since the sound has just been turned off.
    QCOMPARE(_a->saida->chamadas, QStringList({QStringLiteral("resetar"), QStringLiteral("fechar")}));
    QCOMPARE(_a->somTocado(), QStringLiteral("nenhum"));

    QCOMPARE(AmbienteTreino::esperar(c.alternarSom()), std::nullopt);
    QVERIFY(c.somLigado());
    // The count was not cleared between the two switches, so it reaches 2: one change for each.
    QCOMPARE(_a->mudancas->count(), 2);
    QCOMPARE(guardado(*_a, QStringLiteral("som")), QStringLiteral("1"));
    // Switching on is confirmed with a click, which also shows that the output works again after
    // being closed.
    QCOMPARE(_a->somTocado(), QStringLiteral("clique"));
  }

  // Start-up starts the diagnostics server before anything asks for an analysis (in a program
  // without screens, right away), and the first exercise's analysis is answered by that server.
  void servidorDaPartida() {
    TreinoController& c =
        _a->criar(catalogo(QStringLiteral("b1/iniciante")), AmbienteTreino::Diagnosticos::contados);
    QCOMPARE(_a->iniciar(), std::nullopt);
    // No request has been sent yet, although the server process already exists.
    QCOMPARE(c.diagnosticos().proximoId(), 0);
    QCOMPARE(c.diagnosticos().findChildren<QProcess*>().size(), 1);
    _a->esperarNotificacao(_a->mudancas->count());
    QCOMPARE(c.diagnosticos().proximoId(), 1);
    // Still one process: the request went to the server that start-up had launched. The count of
    // starts below also rules out a server that ended and was replaced.
    QCOMPARE(c.diagnosticos().findChildren<QProcess*>().size(), 1);
    QCOMPARE(_a->iniciosDoServidor(), 1);
  }

  // A start-up that fails to open the store leaves the diagnostics server unstarted.
  void semServidorSemBanco() {
    QVERIFY(QDir(_a->pasta.path()).mkdir(QStringLiteral("lumora.db")));
    TreinoController& c =
        _a->criar(catalogo(QStringLiteral("b1/iniciante")), AmbienteTreino::Diagnosticos::contados);
    QCOMPARE(_a->iniciar(), std::nullopt);
    QVERIFY(c.erro());
    // Keeps the event loop running for a moment, so a start that was merely deferred would have
    // happened by the checks below.
    QTest::qWait(100);
    QVERIFY(c.diagnosticos().findChildren<QProcess*>().isEmpty());
    QCOMPARE(_a->iniciosDoServidor(), 0);
  }

  void notasRecentes() {
    TreinoController& c = iniciado(QStringLiteral("b1/iniciante"));
    // notasRecentes never throws, so it can be waited for directly.
    const auto notas = [&] { return QCoro::waitFor(c.notasRecentes(QStringLiteral("b1"))); };
    QCOMPARE(notas(), std::vector<qint64>{});
    _a->ativar();
    QCOMPARE(AmbienteTreino::esperar(c.verSolucao()), std::nullopt);
    // An exercise concluded by looking at the solution is graded 0, and that grade counts as a
    // recent one.
    QCOMPARE(notas(), std::vector<qint64>{0});
    ConexaoDireta(_a->arquivo()).linhas(QStringLiteral("DROP TABLE revisoes"));
    // With the table gone the query fails, and the caller gets the same empty list as for a
    // concept without reviews.
    QCOMPARE(notas(), std::vector<qint64>{});
  }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TesteTreinoController)
#include "teste_treino_controller.moc"
