/*
 * Drives the boot screen with a real controller, a temporary database and a fake sound output, and
 * checks what the user would see, press and hear. A test calls criar to build the store and
 * controller, then mostrar to put the screen on the controller's current session, and then sends
 * keys or waits for timers. The results are read from the screen, from the session's phase, which
 * goes from aguardando through iniciando to ativa, and from the samples the fake output collected.
 * cleanup takes the controller and its folder down after each row, so no test sees another's data.
 */
#include "audio/saida_falsa.h"
#include "data/banco.h"
#include "domain/agendador.h"
#include "domain/aleatorio.h"
#include "state/treino_controller.h"
#include "ui/boot/botao_iniciar.h"
#include "ui/boot/cartucho.h"
#include "ui/boot/sons_ouvidos.h"
#include "ui/boot/tela_boot.h"
#include "ui/componentes/botao.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 msPorHora = 3600 * 1000;

// Ignores the random source, so the exercise is the same for any seed. Its three tests are what
// bootCompleto expects to read as "3 OK".
Variacao somar(Aleatorio&) {
  Variacao v;
  v.funcao = QStringLiteral("somar");
  v.enunciado = QStringLiteral("Devolva a soma de `a` e `b`.");
  v.codigoInicial = QStringLiteral("function somar(a, b) {\n  // seu código\n}\n");
  v.dica = QStringLiteral("Use `+`.");
  v.solucao = QStringLiteral("function somar(a, b) {\n  return a + b;\n}\n");
  v.testes = {Teste{QStringLiteral("somar(1, 2)"), Valor(3), false, std::nullopt, false},
              Teste{QStringLiteral("somar(2, 5)"), Valor(7), false, std::nullopt, false},
              Teste{QStringLiteral("somar(-1, 1)"), Valor(0), true, std::nullopt, false}};
  return v;
}

Conceito conceito(const QString& id, const QString& titulo, Nivel nivel) {
  return Conceito{id, titulo, QStringLiteral("Fundamentos"), nivel, Linguagem::js, {}, somar};
}

// Waits in small steps until `condicao` holds, so that a state lasting one timer period is seen.
template <typename F> bool esperarAte(F condicao, int limiteMs = 5000) {
  QElapsedTimer t;
  t.start();
  // The condition is tested before the clock, so one that already holds returns at once without
  // running any events.
  while (!condicao()) {
    if (t.elapsed() > limiteMs)
      return false;
    // qWait runs the event loop, without which the screen's timers would not fire. Steps of 2 ms
    // are short beside the 140 ms between lines.
    QTest::qWait(2);
  }
  return true;
}

} // namespace

class TesteTelaBoot : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _pasta;
  // Works on the database inside _pasta, so it has to go before the folder does.
  std::unique_ptr<TreinoController> _controlador;
  // Not owned: it points into the output handed to the controller and is valid only as long as
  // that controller lives.
  SaidaFalsa* _saida = nullptr;
  // Taken once for the whole test object, not per test, so the due time in criar is counted from
  // the start of the run.
  const qint64 _agora = QDateTime::currentMSecsSinceEpoch();

  // A controller on a fresh store whose catalogue is a never reviewed "Laços" (opened first) and a
  // reviewed concept due in twelve hours with three grades.
  void criar(const QString& programaNode = QStringLiteral("node")) {
    _pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(_pasta->isValid());
    const QString arquivo = _pasta->filePath(QStringLiteral("lumora.db"));
    {
      // The inner block ends this connection before the controller is built on the same file.
      Banco banco;
      banco.abrir(arquivo);
      EstadoMemoria revisado(QStringLiteral("revisado"));
      revisado.estabilidade = 5;
      revisado.dificuldade = 5.34;
      revisado.repeticoes = 3;
      revisado.lapsos = 2;
      // The ten extra minutes keep the time left above twelve hours while the tests run, so the
      // cartridge can read "em 12 h". It is also less than a day, so avancarDia makes the concept
      // due.
      revisado.proximaRevisao = _agora + 12 * msPorHora + 10 * 60 * 1000;
      // Differs on purpose from the last grade recorded below, 95: the cartridge's "última nota"
      // is expected to show the 70 of the state, not the end of the history.
      revisado.ultimaNota = 70;
      banco.salvarEstado(revisado);
      // One grade for each colour the sparkline test looks for, in order. By eighths they give
      // 3.2, 5.6 and 7.6, rounded to bars 3, 6 and 8: "▃▆█".
      for (const qint64 nota : {40, 70, 95})
        banco.registrarRevisao(
            RegistroRevisao{revisado.conceitoId, 1, 0, 30, false, false, nota, 3, 5, QString()});
    }
    TreinoController::Dependencias d;
    d.arquivoBanco = arquivo;
    auto saida = std::make_unique<SaidaFalsa>();
    saida->instantanea = true;
    // The raw pointer must be taken before the move below, which leaves saida empty.
    _saida = saida.get();
    d.saidaSom = std::move(saida);
    d.programaNode = programaNode;
    d.sementeDasSessoes = 11;
    d.catalogo = std::vector<Conceito>{
        conceito(QStringLiteral("lacos"), QStringLiteral("Laços"), Nivel::iniciante),
        conceito(QStringLiteral("revisado"), QStringLiteral("Revisado"), Nivel::intermediario)};
    _controlador = std::make_unique<TreinoController>(std::move(d));
    // Blocks until the start-up coroutine has finished, so the session exists when criar returns.
    QCoro::waitFor(_controlador->iniciar());
    QVERIFY(!_controlador->erro());
    QVERIFY(_controlador->sessao());
  }

  // With an id that is not in the catalogue nothing is opened and the comparison fails.
  void abrir(const QString& id) {
    for (const Conceito& c : _controlador->catalogo())
      if (c.id == id)
        _controlador->abrir(&c);
    QCOMPARE(_controlador->sessao()->conceito.id, id);
  }

  // The caller owns the screen, which is built on a reference to the controller. Held in a local
  // of the test, it is destroyed before cleanup resets the controller. The fixed size also keeps
  // the pixels read in fundoSegueOTema inside the panel.
  std::unique_ptr<TelaBoot> mostrar() {
    auto tela = std::make_unique<TelaBoot>(*_controlador, _controlador->sessao());
    tela->resize(900, 700);
    tela->show();
    return tela;
  }

  // Shares its name with the test slot cartucho(), but is not a slot itself, so Qt Test does not
  // run it.
  static Cartucho* cartucho(const TelaBoot& tela) { return tela.findChild<Cartucho*>(); }

  FaseSessao fase() const { return _controlador->sessao()->fase; }

private Q_SLOTS:
  // Qt Test calls this after each row, passed or failed. The controller goes first, because
  // deleting the folder removes the database it uses.
  void cleanup() {
    _controlador.reset();
    _pasta.reset();
  }

  void teclas_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
    QTest::addColumn<bool>("repetida");
    QTest::addColumn<bool>("inicia");
    QTest::addColumn<bool>("consumida");

    QTest::newRow("Enter starts") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << true << true;
    // Keypad Enter arrives with KeypadModifier set, so the screen can't simply refuse any key with
    // a modifier, though it must refuse Ctrl.
    QTest::newRow("keypad Enter starts")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << true << true;
    QTest::newRow("Space starts") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << false << true << true;
    // Starting and consuming are separate columns because of this case: the repeat is accepted,
    // yet the phase stays at aguardando.
    QTest::newRow("held Space repeats are swallowed")
        << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true << false << true;
    QTest::newRow("another key passes on")
        << int(Qt::Key_A) << Qt::KeyboardModifiers() << false << false << false;
    QTest::newRow("Ctrl+Enter passes on")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << false << false;
  }

  void teclas() {
    QFETCH(int, tecla);
    QFETCH(Qt::KeyboardModifiers, modificadores);
    QFETCH(bool, repetida);
    QFETCH(bool, inicia);
    QFETCH(bool, consumida);
    criar();
    auto tela = mostrar();
    // Focus arrives through the event loop some time after show, hence the retrying comparison.
    QTRY_COMPARE(QApplication::focusWidget(), tela.get());
    // Built by hand because keyClick can neither mark a press as a repeat nor show whether it was
    // accepted.
    QKeyEvent evento(QEvent::KeyPress, tecla, modificadores, QString(), repetida);
    QCoreApplication::sendEvent(tela.get(), &evento);
    QCOMPARE(evento.isAccepted(), consumida);
    QCOMPARE(fase(), inicia ? FaseSessao::iniciando : FaseSessao::aguardando);
    QCOMPARE(tela->rodando(), inicia);
  }

  // The whole boot: script, bar, key presses while it runs, hand-over and the sounds heard.
  void bootCompleto() {
    criar();
    auto tela = mostrar();
    const auto sessao = _controlador->sessao();
    const QStringList roteiro = tela->roteiro();
    QCOMPARE(roteiro.size(), 11);
    QCOMPARE(roteiro.at(2),
             QStringLiteral("Detectando Node.js ...... ") + _controlador->versaoNode().value());
    // Only "Laços" counts: a concept never reviewed is due at once, while the other has some
    // twelve hours to go.
    QCOMPARE(roteiro.at(3), QStringLiteral("Fila de revisão ......... 1 card(s)"));
    // The seed is read from the session, so no fixed number has to be kept here in step with
    // criar.
    QCOMPARE(roteiro.at(4), QStringLiteral("Lendo cartucho .......... #") +
                                QStringLiteral("%1").arg(sessao->semente, 8, 16, QLatin1Char('0')).toUpper());
    QCOMPARE(roteiro.at(6), QStringLiteral("Carregando testes ....... 3 OK"));

    // Fixed at the first display: a day later the reviewed concept is due too, the script says 1.
    QCoro::waitFor(_controlador->avancarDia());
    QCOMPARE(_controlador->pendentes().size(), size_t(2));
    // Moving the day on must not swap the session, or the screen would be booting one the
    // controller no longer holds.
    QCOMPARE(_controlador->sessao(), sessao);

    // The cartridge's own sound is over before the log starts, so every line's beep is heard.
    QVERIFY(esperarAte([&] { return cartucho(*tela)->digitados() == 5; }));
    QTest::qWait(100);
    QTest::keyClick(tela.get(), Qt::Key_Space);
    QCOMPARE(fase(), FaseSessao::iniciando);

    // Ten of eleven lines is a state that lasts one line period, which the short polling steps
    // catch. The bar is then 10 / 11 * 30 = 27.3, so 27 blocks, and 27 of 30 is 90%.
    QVERIFY(esperarAte([&] { return tela->linhas().size() == 10; }));
    QCOMPARE(tela->barra(), QStringLiteral("[") + QString(27, QChar(0x2588)) + QString(3, QChar(0x2591)) +
                                QStringLiteral("] 90%"));
    // Pressing again, or holding the key, neither restarts nor hurries the boot.
    QTest::keyClick(tela.get(), Qt::Key_Space);
    QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(tela.get(), &repetida);
    QCOMPARE(tela->linhas().size(), 10);

    QVERIFY(esperarAte([&] { return tela->linhas().size() == 11; }));
    QElapsedTimer desdeAUltima;
    // Starts a little after the last line really appeared. The hand-over is due 140 + 350 = 490 ms
    // after that line, so the limit of 450 below leaves 40 ms for the delay in noticing it.
    desdeAUltima.start();
    QCOMPARE(tela->linhas(), roteiro);
    QCOMPARE(fase(), FaseSessao::iniciando);
    QVERIFY(esperarAte([&] { return fase() == FaseSessao::ativa; }));
    // One more tick finds the script complete, then 350 ms pass.
    QVERIFY2(desdeAUltima.elapsed() >= 450, qPrintable(QString::number(desdeAUltima.elapsed())));
    QVERIFY(sessao->inicio.has_value());

    // Gives the last sounds time to reach the fake output before they are counted.
    QTest::qWait(150);
    QCOMPARE(vezesOuvido(*_saida, Som::boot), 10); // the empty line is silent
    // One start sound for three presses: the first Space, the second Space and the repeated Enter.
    QCOMPARE(vezesOuvido(*_saida, Som::iniciar), 1);
  }

  void semNodeAusente() {
    // A full path to nothing, so that a Node installed on the machine running the tests is not
    // found instead.
    criar(QStringLiteral("/caminho/que/nao/existe/node"));
    QVERIFY(!_controlador->versaoNode());
    auto tela = mostrar();
    QCOMPARE(tela->roteiro().at(2), QStringLiteral("Detectando Node.js ...... AUSENTE"));
  }

  // A five-character title is typed one character per step, with a key click after the 1st, 3rd
  // and 5th character.
  void digitacao() {
    criar();
    auto tela = mostrar();
    Cartucho* c = cartucho(*tela);
    auto* titulo = c->findChild<QLabel*>(QStringLiteral("titulo"));
    // Read before the event loop has run, so no character is typed yet and only the cursor block
    // shows.
    QCOMPARE(titulo->text(), QStringLiteral("█"));
    QVERIFY(esperarAte([&] { return c->digitados() == 2; }));
    QCOMPARE(titulo->text(), QStringLiteral("La█"));
    QVERIFY(esperarAte([&] { return c->digitados() == 5; }));
    // The cursor block disappears with the last character.
    QCOMPARE(titulo->text(), QStringLiteral("Laços"));
    // Long enough for a further step to show up, if typing did not stop at the end of the title.
    QTest::qWait(150);
    QCOMPARE(c->digitados(), 5);
    QCOMPARE(vezesOuvido(*_saida, Som::cartucho), 1);
    QCOMPARE(vezesOuvido(*_saida, Som::tecla), 3);
  }

  void cartucho_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("nuncaJogado");
    QTest::addColumn<QStringList>("fatos");
    QTest::addColumn<QString>("sparkline");
    QTest::addColumn<QString>("quantas");

    QTest::newRow("never reviewed: first match, no history") << "lacos" << true << QStringList() << ""
                                                             << "";
    // The facts stand in the order of the list nomes in cartucho(); changing one means changing
    // the other.
    QTest::newRow("reviewed: facts and three grades")
        << "revisado" << false << QStringList{"Médio prazo", "em 12 h", "3", "2", "70", "5,0 d", "5,3 / 10"}
        << "▃▆█"
        << "últimas 3";
  }

  void cartucho() {
    QFETCH(QString, id);
    QFETCH(bool, nuncaJogado);
    QFETCH(QStringList, fatos);
    QFETCH(QString, sparkline);
    QFETCH(QString, quantas);
    criar();
    abrir(id);
    auto tela = mostrar();
    Cartucho* c = cartucho(*tela);
    // The grades are loaded after the screen is shown. The optional is filled for a concept
    // without history too, so this wait ends in both rows.
    QTRY_VERIFY(c->notas().has_value());

    const auto rotulos = c->findChildren<QLabel*>();
    // The label is searched by text whether shown or not, since it must exist in both rows and
    // only its visibility differs.
    const auto nunca = std::find_if(rotulos.begin(), rotulos.end(), [](QLabel* l) {
      return l->text() == QStringLiteral("> nunca jogado. Primeira partida!");
    });
    QVERIFY(nunca != rotulos.end());
    QCOMPARE((*nunca)->isVisible(), nuncaJogado);

    const QStringList nomes{"faixa",       "volta",        "revisões",   "lapsos",
                            "última nota", "estabilidade", "dificuldade"};
    // Only visible values are gathered, so a cartridge that was never played must end up with an
    // empty list.
    QStringList vistos;
    for (const QString& nome : nomes) {
      auto* valor = c->findChild<QLabel*>(QStringLiteral("valor:") + nome);
      QVERIFY(valor);
      if (valor->isVisible())
        vistos << valor->toolTip();
    }
    QCOMPARE(vistos, fatos);

    auto* linha = c->findChild<QLabel*>(QStringLiteral("sparkline"));
    QCOMPARE(linha->isVisible(), !sparkline.isEmpty());
    if (sparkline.isEmpty())
      return;
    // The label holds HTML that colours each bar, so the markup is stripped before the characters
    // are compared.
    QCOMPARE(QTextDocumentFragment::fromHtml(linha->text()).toPlainText(), sparkline);
    const auto achar = [&](const QString& texto) {
      return std::any_of(rotulos.begin(), rotulos.end(),
                         [&](QLabel* l) { return l->isVisible() && l->text() == texto; });
    };
    QVERIFY(achar(quantas));

    // Colours: the band, lapses above zero and a grade between 65 and 90 stand out.
    const Paleta& p = Paleta::de(c);
    const auto cor = [&](const QString& nome) {
      return c->findChild<QLabel*>(QStringLiteral("valor:") + nome)->palette().color(QPalette::WindowText);
    };
    QCOMPARE(cor(QStringLiteral("faixa")), p.aviso);
    QCOMPARE(cor(QStringLiteral("lapsos")), p.falha);
    QCOMPARE(cor(QStringLiteral("última nota")), p.aviso);
    QCOMPARE(cor(QStringLiteral("revisões")), QColor::fromRgba(0xFF79D29F));
    const QString html = linha->text();
    // The position of each colour in the HTML stands for the order of the bars: 40 in falha, then
    // 70 in aviso, then 95 in ok.
    QVERIFY(html.indexOf(p.falha.name()) < html.indexOf(p.aviso.name()));
    QVERIFY(html.indexOf(p.aviso.name()) < html.indexOf(p.ok.name()));
  }

  // A screen removed in the middle of its boot never hands the exercise over; one rebuilt for a
  // session already booting prints the script at once and does.
  void removida_data() {
    QTest::addColumn<bool>("reconstruir");
    QTest::newRow("removed during the hand-over wait") << false;
    QTest::newRow("rebuilt mid-boot carries on") << true;
  }

  void removida() {
    QFETCH(bool, reconstruir);
    criar();
    auto tela = mostrar();
    QTest::keyClick(tela.get(), Qt::Key_Return);
    // Three lines is well inside the script; eleven is its end, with the hand-over still to come.
    QVERIFY(esperarAte([&] { return tela->linhas().size() == (reconstruir ? 3 : 11); }));
    if (!reconstruir) {
      // Removed inside the 350 ms wait: the line timer found the script complete and stopped.
      const auto timers = tela->findChildren<QTimer*>();
      // The line timer is recognised only by its 140 ms interval, so a change of that period in
      // the screen must be made here as well.
      const auto linha =
          std::find_if(timers.begin(), timers.end(), [](QTimer* t) { return t->interval() == 140; });
      QVERIFY(linha != timers.end());
      QVERIFY(esperarAte([&] { return !(*linha)->isActive(); }));
      QCOMPARE(fase(), FaseSessao::iniciando);
    }
    tela.reset();
    if (reconstruir) {
      // The session belongs to the controller and is still in iniciando, so the new screen has to
      // be running from the start, with no key pressed.
      tela = mostrar();
      QVERIFY(tela->rodando());
      QVERIFY(esperarAte([&] { return fase() == FaseSessao::ativa; }));
      QCOMPARE(tela->linhas().size(), 11);
      return;
    }
    // Twice the 350 ms wait, so a hand-over that outlived the screen would have happened by now.
    QTest::qWait(700);
    QCOMPARE(fase(), FaseSessao::iniciando);
  }

  // Back in its active window the boot screen holds the keys again, whatever a control took.
  void retomaOFocoAoAtivarAJanela() {
    criar();
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    auto* som = new Botao(QStringLiteral("♪ Som ligado"), [] {});
    coluna->addWidget(som);
    // The layout makes the window the parent of both widgets, so they are destroyed with it at the
    // end of the test, before cleanup.
    auto* tela = new TelaBoot(*_controlador, _controlador->sessao());
    coluna->addWidget(tela, 1);
    janela.resize(900, 760);
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QTRY_COMPARE(QApplication::focusWidget(), tela);

    // Puts the focus on the button before the window loses activation. Qt by itself would give it
    // back to the button on return, so the screen has to claim it.
    som->setFocus(Qt::TabFocusReason);
    QWidget outra;
    outra.show();
    outra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&outra));
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QTRY_COMPARE(QApplication::focusWidget(), tela);
    // Sent to the window and not to the screen, so the key takes the normal route to whatever
    // holds the focus.
    QTest::keyClick(janela.windowHandle(), Qt::Key_Return);
    QCOMPARE(fase(), FaseSessao::iniciando);
  }

  void botao() {
    criar();
    auto tela = mostrar();
    auto* botao = tela->findChild<BotaoIniciar*>();
    QVERIFY(botao);
    // A button that took the focus on a click would draw the keys away from the screen.
    QCOMPARE(botao->focusPolicy(), Qt::NoFocus);

    QEnterEvent entrar(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(botao, &entrar);
    QVERIFY(botao->sobre());
    // Checked right after the pointer enters: the fill has to grow over time, not jump to full.
    QVERIFY(botao->preenchimento() < 1);
    QTRY_COMPARE_WITH_TIMEOUT(botao->preenchimento(), 1.0, 1000);
    QEvent sair(QEvent::Leave);
    QCoreApplication::sendEvent(botao, &sair);
    QTRY_COMPARE_WITH_TIMEOUT(botao->preenchimento(), 0.0, 1000);

    auto* pressione = tela->findChild<QLabel*>(QStringLiteral("pressione"));
    // The prompt blinks, so the test waits first for the text to vanish and then for it to return.
    QTRY_COMPARE_WITH_TIMEOUT(pressione->text(), QString(), 1500);
    QTRY_COMPARE_WITH_TIMEOUT(pressione->text(), QStringLiteral("PRESSIONE ENTER"), 1500);

    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(fase(), FaseSessao::iniciando);
    QVERIFY(tela->rodando());
  }

  // The panel is the theme's terminal colour in both views, and follows a change of theme; the
  // scan lines darken every third row only.
  void fundoSegueOTema() {
    // The cast holds because QTEST_MAIN below creates a QApplication in a widget test.
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    criar();
    auto tela = mostrar();
    const auto pixel = [&](int y) { return tela->grab().toImage().pixelColor(60, y); };
    // The same screen serves both views: the first pass sees it waiting, the second after Space
    // has started the boot.
    for (const bool rodando : {false, true}) {
      if (rodando)
        QTest::keyClick(tela.get(), Qt::Key_Space);
      for (const Brilho brilho : {Brilho::escuro, Brilho::claro}) {
        construirTema(app, brilho);
        // Lets the changes posted by the new theme reach the widgets before the screen is grabbed.
        QCoreApplication::processEvents();
        const QColor terminal = (brilho == Brilho::escuro ? Paleta::escura() : Paleta::clara()).terminalFundo;
        // Rows divisible by three are the dark ones: 300 is a scan line, while 301 and 302 must
        // show the plain panel colour.
        QCOMPARE(pixel(301), terminal);
        QCOMPARE(pixel(302), terminal);
        QVERIFY(pixel(300) != terminal);
        QVERIFY(pixel(300).lightness() < terminal.lightness());
      }
    }
  }
};

// These tests need real widgets, focus and timers, so they run under a full application with an
// event loop.
QTEST_MAIN(TesteTelaBoot)
#include "teste_tela_boot.moc"
