/*
 * Exercises a TreinoController over a prepared database and checks that its memory, its notices
 * and the stored rows agree. The tests get their controller from pronto, which seeds the store,
 * opens "dobro" and types the code under test. Operations are coroutine tasks;
 * AmbienteTreino::esperar runs them to their end and hands back an error, if there was one.
 * Refused writes come from SQLite triggers created over a second connection, and two text
 * snapshots, one of memory and one of the tables, are compared before and after. The ordering
 * tests start a second operation while the first task is still unfinished.
 */
#include "ambiente_treino.h"
#include "dobro.h"

// What the controller stores, and what it does when the store refuses: a write that fails leaves
// memory and file as they were and shows a notice; a validation lands on the exercise it started
// with, and whatever replaces that exercise waits for it. Real database files, real Node.js.

namespace {

// Milliseconds in a day: 24 * 60 * 60 * 1000. The test clock uses the same unit, so the 20'000
// added in pronto is 20 seconds.
constexpr qint64 dia = 86'400'000;

// The three differ just in id and level. "outro" is alone at the intermediate level, so switching
// to that level has to replace an open "dobro".
std::vector<Conceito> catalogo() {
  return {conceito(QStringLiteral("dobro"), Nivel::iniciante, Linguagem::js, {}, dobro),
          conceito(QStringLiteral("triplo"), Nivel::iniciante, Linguagem::js, {}, dobro),
          conceito(QStringLiteral("outro"), Nivel::intermediario, Linguagem::js, {}, dobro)};
}

// Everything the controller keeps that an operation could change, one line per part.
QString retrato(TreinoController& c) {
  // The notice is not part of this text: a refused write must show one while the snapshot stays
  // equal.
  QStringList partes{QStringLiteral("dia %1").arg(c.offsetDias()),
                     QStringLiteral("nível ") + (c.nivel() ? nome(*c.nivel()) : QStringLiteral("todos")),
                     QStringLiteral("som %1").arg(c.somLigado()),
                     QStringLiteral("lições ") + c.licoesConcluidas().join(u','),
                     QStringLiteral("fases ") + c.fasesVencidas().join(u',')};
  // A concept without a grade prints -1, which keeps it apart from a grade of 0.
  for (const auto& [id, e] : c.estados())
    partes << QStringLiteral("%1: rep %2 est %3 volta %4 nota %5")
                  .arg(id)
                  .arg(e.repeticoes)
                  .arg(e.estabilidade)
                  .arg(e.proximaRevisao)
                  .arg(e.ultimaNota.value_or(-1));
  if (const auto s = c.sessao())
    partes << QStringLiteral("sessão %1 semente %2 fase %3 falhas %4 dica %5 solução %6 fechada %7 testes %8")
                  .arg(s->conceito.id)
                  .arg(s->semente)
                  .arg(static_cast<int>(s->fase))
                  .arg(s->falhas)
                  .arg(s->usouDica)
                  .arg(s->viuSolucao)
                  .arg(s->fechamento.has_value())
                  .arg(descrever(s->testes));
  partes << QStringLiteral("editor ") + c.codigo().texto();
  return partes.join(u'\n');
}

// Every row of every table.
QString conteudoDoBanco(const QString& arquivo) {
  // Reads the file through a connection of its own, so the result is what was stored and not what
  // the controller holds in memory.
  const ConexaoDireta db(arquivo);
  QStringList linhas;
  // The list is fixed: a table added to the schema is not compared until it is named here.
  for (const QString& tabela : {QStringLiteral("estado_memoria"), QStringLiteral("tentativas"),
                                QStringLiteral("revisoes"), QStringLiteral("config")})
    for (const QVariantList& l : db.linhas(QStringLiteral("SELECT * FROM ") + tabela)) {
      QStringList valores;
      for (const QVariant& v : l)
        valores << v.toString();
      // The table name leads each line, so equal values in two tables still give different text.
      linhas << tabela + u' ' + valores.join(u'|');
    }
  return linhas.join(u'\n');
}

} // namespace

class TesteTreinoGravacao : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTreino> _a;

  // A controller over a store with some progress, its "dobro" exercise active with `codigo` typed.
  TreinoController& pronto(const QString& codigo) {
    // "triplo" is already seen and not due for two days, which is why the "next card" row of
    // validacaoDoExercicio expects "outro".
    EstadoMemoria visto(QStringLiteral("triplo"));
    visto.repeticoes = 1;
    visto.estabilidade = 2;
    visto.proximaRevisao = AmbienteTreino::inicioDoRelogio + 2 * dia;
    visto.ultimaNota = 80;
    _a->preparar({visto}, {{QStringLiteral("som"), QStringLiteral("1")}});
    // SQLite triggers run once per affected row. Without this review, "DELETE ON revisoes" would
    // have nothing to fire on and the refused reset would succeed.
    ConexaoDireta(_a->arquivo())
        .linhas(QStringLiteral("INSERT INTO revisoes (conceito_id, semente, falhas, segundos, usou_dica, "
                               "viu_solucao, nota, rating, estabilidade, codigo, criada_em) VALUES "
                               "('triplo', 1, 0, 20, 0, 0, 80, 3, 2, 'x', 1)"));
    TreinoController& c = _a->criar(catalogo());
    if (const auto erro = _a->iniciar())
      qWarning("iniciar: %s", qPrintable(*erro));
    // The pointer is taken from the controller's own catalogue; the vector passed to criar was a
    // temporary.
    for (const Conceito& k : c.catalogo())
      if (k.id == QStringLiteral("dobro"))
        c.abrir(&k);
    _a->ativar();
    _a->digitar(codigo);
    *_a->relogio += 20'000;
    return c;
  }

  // Needs pronto to have run, since it looks in the controller's catalogue. An unknown id gives
  // nullptr, which the callers pass straight to abrir.
  const Conceito* doCatalogo(const QString& id) {
    for (const Conceito& k : _a->c->catalogo())
      if (k.id == id)
        return &k;
    return nullptr;
  }

private Q_SLOTS:
  // Qt Test calls init and cleanup around every data row too, so a trigger or progress left by one
  // row never reaches the next.
  void init() { _a = std::make_unique<AmbienteTreino>(); }
  void cleanup() { _a.reset(); }

  void falhaAoSalvar_data() {
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("codigo");
    // Pasted as it stands between "CREATE TRIGGER recusa BEFORE" and "BEGIN", so it must be an
    // event and a table.
    QTest::addColumn<QString>("recusa"); // what a trigger refuses
    QTest::addColumn<QString>("oQue");   // what the notice says was not saved
    const QString validacao = QStringLiteral("a validação");
    // A pass writes to three tables. Refusing each in turn shows that the other two writes are
    // undone as well, whichever comes first.
    QTest::newRow("a pass whose review is refused")
        << "validar" << dobroCerto << "INSERT ON revisoes" << validacao;
    QTest::newRow("a pass whose memory state is refused")
        << "validar" << dobroCerto << "INSERT ON estado_memoria" << validacao;
    QTest::newRow("a pass whose attempt is refused")
        << "validar" << dobroCerto << "INSERT ON tentativas" << validacao;
    QTest::newRow("a failure whose attempt is refused")
        << "validar" << dobroErrado << "INSERT ON tentativas" << validacao;
    QTest::newRow("the solution whose review is refused") << "solucao" << dobroErrado << "INSERT ON revisoes"
                                                          << "a revisão";
    QTest::newRow("the solution whose memory state is refused")
        << "solucao" << dobroErrado << "INSERT ON estado_memoria"
        << "a revisão";
    // An INSERT trigger also fires when the insert would replace an existing key, such as the
    // "som" value that pronto stores.
    QTest::newRow("a day advance") << "dia" << dobroErrado << "INSERT ON config"
                                   << "o avanço do dia";
    QTest::newRow("a level change") << "nivel" << dobroErrado << "INSERT ON config"
                                    << "o nível escolhido";
    QTest::newRow("the sound switch") << "som" << dobroErrado << "INSERT ON config"
                                      << "a escolha do som";
    QTest::newRow("a reset") << "zerar" << dobroErrado << "DELETE ON revisoes"
                             << "o progresso zerado";
    // Here the deletions are allowed and a later or earlier insert is refused, so the erased rows
    // must come back.
    QTest::newRow("a reset whose kept choices are refused") << "zerar" << dobroErrado << "INSERT ON config"
                                                            << "o progresso zerado";
    QTest::newRow("a finished lesson") << "licao" << dobroErrado << "INSERT ON config"
                                       << "a lição concluída";
    QTest::newRow("a won phase") << "fase" << dobroErrado << "INSERT ON config"
                                 << "a fase vencida";
  }

  void falhaAoSalvar() {
    QFETCH(QString, operacao);
    QFETCH(QString, codigo);
    QFETCH(QString, recusa);
    QFETCH(QString, oQue);
    TreinoController& c = pronto(codigo);
    // Each call starts a new task, so the same operation can run once refused and once accepted.
    // An unlisted name falls through to vencerFase.
    const auto executar = [&] {
      if (operacao == QStringLiteral("validar"))
        return AmbienteTreino::esperar(c.validar());
      if (operacao == QStringLiteral("solucao"))
        return AmbienteTreino::esperar(c.verSolucao());
      if (operacao == QStringLiteral("dia"))
        return AmbienteTreino::esperar(c.avancarDia());
      if (operacao == QStringLiteral("nivel"))
        return AmbienteTreino::esperar(c.definirNivel(Nivel::intermediario));
      if (operacao == QStringLiteral("som"))
        return AmbienteTreino::esperar(c.alternarSom());
      if (operacao == QStringLiteral("zerar"))
        return AmbienteTreino::esperar(c.zerarProgresso());
      if (operacao == QStringLiteral("licao"))
        return AmbienteTreino::esperar(c.concluirLicao(QStringLiteral("variaveis")));
      return AmbienteTreino::esperar(c.vencerFase(QStringLiteral("f1")));
    };
    // Created after pronto, so the seeding is not refused. ABORT undoes just the failing
    // statement; undoing earlier statements of the same operation is left to the controller.
    ConexaoDireta(_a->arquivo())
        .linhas(QStringLiteral("CREATE TRIGGER recusa BEFORE ") + recusa +
                QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disco cheio simulado'); END"));
    const QString memoria = retrato(c);
    const QString arquivo = conteudoDoBanco(_a->arquivo());
    // Drops the sound and signals caused by the setup, so the checks below see those of the
    // operation alone.
    _a->limparSom();
    _a->mudancas->clear();

    // Nothing escapes the operation: the failure is in the state.
    QCOMPARE(executar(), std::nullopt);

    // Ends the test when there is no notice, before the lines below dereference it.
    QVERIFY(c.aviso());
    QCOMPARE(c.aviso()->tipo, AvisoAoUsuario::Tipo::falha);
    // For the day advance it begins "Não foi possível salvar o avanço do dia:". The words in
    // parentheses are the trigger's own message.
    QCOMPARE(c.aviso()->texto,
             QStringLiteral("Não foi possível salvar ") + oQue +
                 QStringLiteral(": um valor viola uma restrição do banco de dados (disco "
                                "cheio simulado). Seu progresso desta ação não foi guardado."));
    QCOMPARE(retrato(c), memoria);
    QCOMPARE(conteudoDoBanco(_a->arquivo()), arquivo);
    QVERIFY(!c.ocupado());
    QVERIFY(!c.validando());
    QVERIFY(_a->mudancas->count() >= 1);
    QCOMPARE(_a->somTocado(), QStringLiteral("erro"));

    // Once the store takes writes again, the same operation goes through; the notice stays until
    // it is dismissed.
    ConexaoDireta(_a->arquivo()).linhas(QStringLiteral("DROP TRIGGER recusa"));
    QCOMPARE(executar(), std::nullopt);
    // Guards against a retry that reports success but does nothing. For the failing code, falhas
    // goes from 0 to 1 and tentativas gains its first row.
    QVERIFY(retrato(c) != memoria);
    QVERIFY(conteudoDoBanco(_a->arquivo()) != arquivo);
    QVERIFY(c.aviso());
    _a->mudancas->clear();
    c.dispensarAviso();
    QCOMPARE(c.aviso(), std::nullopt);
    // One signal for the dismissal; the second call finds no notice and must stay silent.
    QCOMPARE(_a->mudancas->count(), 1);
    c.dispensarAviso();
    QCOMPARE(_a->mudancas->count(), 1);
  }

  // A pass stores its attempt, the memory state and the review together.
  void conclusaoCompleta() {
    TreinoController& c = pronto(dobroCerto);
    // Taken before the validation and read after it: the controller closes this same session
    // object.
    const auto s = c.sessao();
    QCOMPARE(AmbienteTreino::esperar(c.validar()), std::nullopt);
    QVERIFY(s->fechamento);
    const ConexaoDireta db(_a->arquivo());
    QCOMPARE(db.linhas(QStringLiteral("SELECT passou, total, codigo FROM tentativas")),
             (QList<QVariantList>{{2, 2, dobroCerto}}));
    // The filter is needed because pronto already stored a review of "triplo".
    QCOMPARE(db.linhas(QStringLiteral("SELECT nota, codigo FROM revisoes WHERE conceito_id = 'dobro'")),
             (QList<QVariantList>{{s->fechamento->pontuacao.nota, dobroCerto}}));
    QCOMPARE(db.valor(QStringLiteral("SELECT repeticoes FROM estado_memoria WHERE conceito_id = 'dobro'")),
             QVariant(qint64{1}));
    QCOMPARE(c.estados().at(QStringLiteral("dobro")).repeticoes, qint64{1});
    QCOMPARE(c.aviso(), std::nullopt);
  }

  void validacaoDoExercicio_data() {
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<QString>("som");
    QTest::newRow("a card opened during a pass") << "abrir" << dobroCerto << "triplo"
                                                 << "perfeito";
    QTest::newRow("a card opened during a failure") << "abrir" << dobroErrado << "triplo"
                                                    << "erro";
    QTest::newRow("the next card during a pass") << "proximo" << dobroCerto << "outro"
                                                 << "perfeito";
    QTest::newRow("another level during a failure") << "nivel" << dobroErrado << "outro"
                                                    << "erro";
  }

  // The exercise asked for opens once the validation has finished on its own exercise: the new
  // one shows nothing of it.
  void validacaoDoExercicio() {
    QFETCH(QString, operacao);
    QFETCH(QString, codigo);
    QFETCH(QString, novo);
    QFETCH(QString, som);
    TreinoController& c = pronto(codigo);
    const auto antiga = c.sessao();
    _a->limparSom();

    // A QCoro task starts running when called, so validando is true at once, and the result cannot
    // arrive until the event loop runs again.
    QCoro::Task<> validacao = c.validar();
    QVERIFY(c.validando());
    // Only the level change returns a task that is awaited here, hence the optional.
    std::optional<QCoro::Task<>> nivel;
    if (operacao == QStringLiteral("abrir"))
      c.abrir(doCatalogo(novo));
    else if (operacao == QStringLiteral("proximo"))
      c.irParaProximo();
    else
      nivel.emplace(c.definirNivel(Nivel::intermediario));
    // The request has been made, yet the old exercise stays until its validation ends.
    QCOMPARE(c.sessao(), antiga);
    QCOMPARE(AmbienteTreino::esperar(std::move(validacao)), std::nullopt);
    if (nivel)
      QCOMPARE(AmbienteTreino::esperar(std::move(*nivel)), std::nullopt);
    // Polls with the event loop running, because the switch may come slightly after the validation
    // task completes.
    QTRY_VERIFY(c.sessao() != antiga);

    const bool passou = codigo == dobroCerto;
    // antiga still refers to the old session, so its outcome can be read after the controller has
    // moved on.
    QCOMPARE(bool(antiga->fechamento), passou);
    QCOMPARE(antiga->falhas, passou ? 0 : 1);
    QCOMPARE(descrever(antiga->testes).startsWith(passou ? QStringLiteral("ok") : QStringLiteral("falha")),
             true);
    const ConexaoDireta db(_a->arquivo());
    QCOMPARE(db.contar(QStringLiteral("tentativas")), 1);
    QCOMPARE(db.valor(QStringLiteral("SELECT count(*) FROM revisoes WHERE conceito_id = 'dobro'")).toInt(),
             passou ? 1 : 0);

    const auto nova = c.sessao();
    QCOMPARE(nova->conceito.id, novo);
    QCOMPARE(nova->fase, FaseSessao::aguardando);
    QCOMPARE(descrever(nova->testes), QStringLiteral("pendente | pendente"));
    QCOMPARE(nova->falhas, 0);
    QVERIFY(!nova->fechamento);
    QCOMPARE(descrever(c.terminal()), QStringLiteral("c aguardando execução…"));
    // The typed code does not carry over: the editor holds the new variation's starting code.
    QCOMPARE(c.codigo().texto(), nova->variacao.codigoInicial);
    QCOMPARE(_a->somTocado(), som);
    QVERIFY(!c.ocupado());
  }

  // A reset asked for during a validation comes after it: the validation's review is erased too.
  void zerarDuranteValidacao() {
    TreinoController& c = pronto(dobroCerto);
    QCoro::Task<> validacao = c.validar();
    QCoro::Task<> zerar = c.zerarProgresso();
    // The reset has been called but has erased nothing yet, so it is waiting for the validation.
    QCOMPARE(c.estados().at(QStringLiteral("triplo")).repeticoes, qint64{1});
    QCOMPARE(AmbienteTreino::esperar(std::move(validacao)), std::nullopt);
    QCOMPARE(AmbienteTreino::esperar(std::move(zerar)), std::nullopt);

    const ConexaoDireta db(_a->arquivo());
    for (const QString& tabela :
         {QStringLiteral("estado_memoria"), QStringLiteral("tentativas"), QStringLiteral("revisoes")})
      QVERIFY2(db.contar(tabela) == 0, qPrintable(tabela));
    // After a reset each concept keeps an entry with default values; at() would throw if the entry
    // were gone.
    for (const Conceito& k : c.catalogo())
      QCOMPARE(c.estados().at(k.id), EstadoMemoria(k.id));
    QCOMPARE(c.sessao()->fase, FaseSessao::aguardando);
    QVERIFY(!c.sessao()->fechamento);
  }

  // A free run's output belongs to its exercise: another one opened meanwhile keeps its terminal.
  void rodarEAbrirOutro() {
    TreinoController& c = pronto(QStringLiteral("console.log('do dobro');\n"));
    QCoro::Task<> rodada = c.rodar();
    QVERIFY(c.ocupado());
    c.abrir(doCatalogo(QStringLiteral("triplo")));
    // Unlike a validation, a free run does not hold back the new exercise: it opens while the run
    // is still going.
    QCOMPARE(c.sessao()->conceito.id, QStringLiteral("triplo"));
    QCOMPARE(AmbienteTreino::esperar(std::move(rodada)), std::nullopt);
    QVERIFY(!c.ocupado());
    // The old run's "do dobro" must not show up here.
    QCOMPARE(descrever(c.terminal()), QStringLiteral("c aguardando execução…"));
  }
};

// Runs on QCoreApplication, so no display is needed. The .moc include supplies the meta-object
// code for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TesteTreinoGravacao)
#include "teste_treino_gravacao.moc"
