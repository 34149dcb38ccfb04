/*
 * Exercises the small widgets and the inline markup they draw, from parsing code and bold spans to
 * the pixels that reach the screen. Most tests are table-driven: a `_data` slot fills rows, and
 * the slot of the same name fetches them by column name, so names and types must agree between the
 * two. Markup is compared in one bracket notation at two stages, as parsed pieces and as read back
 * from the HTML. The drawing tests grab widgets into images and measure or count pixels. The theme
 * is state shared by the whole application: it starts light, and the tests that switch it to dark
 * end by building the light one again.
 */
#include "ui/componentes/aviso_dispensavel.h"
#include "ui/componentes/barra_rolagem.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/chip.h"
#include "ui/componentes/foco.h"
#include "ui/componentes/marcacao.h"
#include "ui/componentes/rotulo.h"
#include "ui/componentes/texto_rico.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// Pieces as one line: code in [brackets], bold between *asterisks*, pieces joined by "|".
QString descrever(const std::vector<TrechoMarcado>& trechos) {
  QStringList partes;
  // The code flag is tested before the bold one, so a piece carrying both would be written in
  // brackets.
  for (const TrechoMarcado& t : trechos)
    partes << (t.codigo ? u'[' + t.texto + u']' : t.negrito ? u'*' + t.texto + u'*' : t.texto);
  // The separator also shows where pieces split: "a|b" means two plain pieces side by side, which
  // "ab" would hide.
  return partes.join(u'|');
}

// Passed to htmlMarcado and read again by descreverDocumento, which knows a code span by its
// background being fundoCodigo. Text without a background reports Qt's default black brush, so
// that colour must not be black, or plain text would be taken for code.
const EstiloMarcado estilo{14.5, QColor(0xFF17202B), QColor(0xFFE3E8EE), 1.5};

// The rendered document in the same notation, read back from its character formats; a code span's
// no-break blanks read as plain blanks.
QString descreverDocumento(const QString& html) {
  QTextDocument doc;
  doc.setHtml(html);
  // Just the first family name is compared below, so the colour and size given here have no
  // bearing on the result.
  const QString familiaMono = estiloMono(QColor(), 13).fonte.families().constFirst();
  QStringList partes;
  // Walks paragraphs, then fragments. A fragment is a run of characters sharing one format, so
  // neighbouring pieces drawn alike come back as a single part.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat c = f.charFormat();
      const QString texto = f.text().replace(QChar::Nbsp, u' ');
      const bool codigo = c.background().color() == estilo.fundoCodigo;
      if (codigo) {
        // Returning the message in place of the description makes the caller's comparison fail
        // with the offending text in its output.
        if (c.fontFamilies().toStringList().value(0) != familiaMono)
          return QStringLiteral("código fora da fonte mono: ") + texto;
        partes << u'[' + texto + u']';
      } else {
        // 700 is the weight of QFont::Bold; a fragment with no weight of its own reports the
        // normal weight and is written plain.
        partes << (c.fontWeight() >= 700 ? u'*' + texto + u'*' : texto);
      }
    }
  }
  return partes.join(u'|');
}

} // namespace

// Lets the enum travel inside a QVariant, as addColumn and QFETCH require. It has to stand at
// global scope and before the class that uses the type.
Q_DECLARE_METATYPE(TomAviso)

class TesteComponentes : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Runs once before the first test, so tests that compare with Paleta::clara() need not build the
  // theme themselves.
  void initTestCase() { construirTema(*qApp, Brilho::claro); }

  // Each row gives the source, the pieces after parsing and the pieces after rendering. The last
  // two differ where drawing adds a blank on each side inside a code span, or where the document
  // joins pieces of equal format.
  void marcacao_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("trechos");
    QTest::addColumn<QString>("desenhado");
    QTest::newRow("plain text") << "Some os números."
                                << "Some os números."
                                << "Some os números.";
    QTest::newRow("a word between backticks gets a blank each side") << "Use `map` aqui"
                                                                     << "Use |[map]| aqui"
                                                                     << "Use |[ map ]| aqui";
    QTest::newRow("two code spans") << "`a` e `b`"
                                    << "[a]| e |[b]"
                                    << "[ a ]| e |[ b ]";
    QTest::newRow("an unpaired backtick makes code of the rest") << "antes `depois e mais"
                                                                 << "antes |[depois e mais]"
                                                                 << "antes |[ depois e mais ]";
    QTest::newRow("bold") << "um **forte** fim"
                          << "um |*forte*| fim"
                          << "um |*forte*| fim";
    // If the asterisks inside the code counted, they would pair with those before the 8 and the
    // bold stretch would be "3` vale ", not "8".
    QTest::newRow("asterisks inside code stay code") << "`2 ** 3` vale **8**"
                                                     << "[2 ** 3]| vale |*8*"
                                                     << "[ 2 ** 3 ]| vale |*8*";
    QTest::newRow("angle brackets and ampersands are text, not markup")
        << "Crie `Caixa<T>` & use **<b>x</b>**"
        << "Crie |[Caixa<T>]| & use |*<b>x</b>*"
        << "Crie |[ Caixa<T> ]| & use |*<b>x</b>*";
    // The parser yields two plain pieces and no empty code piece between them; with the same
    // format on both, the document merges them into one fragment, hence "a|b" against "ab".
    QTest::newRow("an empty pair of backticks leaves nothing") << "a``b"
                                                               << "a|b"
                                                               << "ab";
  }

  void marcacao() {
    QFETCH(QString, texto);
    QFETCH(QString, trechos);
    QFETCH(QString, desenhado);
    // The parser is checked first and by itself, so a failure in the next comparison alone points
    // to the HTML or to reading it back.
    QCOMPARE(descrever(trechosMarcados(texto)), trechos);
    QCOMPARE(descreverDocumento(htmlMarcado(texto, estilo)), desenhado);
  }

  void botaoRodaAcaoPeloTeclado_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("comAcao");
    QTest::addColumn<int>("chamadas");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << true << 1;
    QTest::newRow("another key") << int(Qt::Key_A) << true << 0;
    QTest::newRow("Enter without an action") << int(Qt::Key_Return) << false << 0;
  }

  // Counts how often the action runs for one key press and then for one mouse click. The button is
  // built without an action, which must leave it disabled until setAcao gives it one.
  void botaoRodaAcaoPeloTeclado() {
    QFETCH(int, tecla);
    QFETCH(bool, comAcao);
    QFETCH(int, chamadas);
    int vezes = 0;
    QWidget janela;
    auto* botao = new Botao(QStringLiteral("Validar"), nullptr, EstiloBotao::primario, &janela);
    if (comAcao)
      botao->setAcao([&vezes] { ++vezes; });
    QCOMPARE(botao->isEnabled(), comAcao);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    botao->setFocus();
    QTest::keyClick(botao, static_cast<Qt::Key>(tecla));
    // Retried because Enter clicks the button a moment after the key press. Rows expecting 0 pass
    // at once, and the total after the mouse click is what confirms them.
    QTRY_COMPARE(vezes, chamadas);
    QTest::mouseClick(botao, Qt::LeftButton);
    // The click adds one run only when there is an action: "another key" ends at 0 + 1 = 1, and
    // the row without an action at 0 + 0 = 0.
    QCOMPARE(vezes, chamadas + (comAcao ? 1 : 0));
  }

  // Takes one confirm button through its whole cycle: at rest, armed, run, disarmed by time, and
  // disarmed by losing its action. Each stage starts from the state the previous one left, so
  // their order matters.
  void confirmar() {
    int vezes = 0;
    BotaoConfirmar botao(QStringLiteral("Zerar progresso"), QStringLiteral("Clique de novo para zerar"),
                         [&vezes] { ++vezes; });
    // Looked up by type alone, as the button's QTimer child; the test needs it to check the
    // waiting time and later to shorten it.
    auto* prazo = botao.findChild<QTimer*>();
    QVERIFY(prazo);
    QCOMPARE(botao.estilo(), EstiloBotao::contorno);

    // First click: armed, red, the action waits; the button keeps its size.
    const QSize tamanho = botao.sizeHint();
    botao.click();
    // The two texts differ in length, yet the hint must not change, or a layout would move the
    // button between the first click and the second.
    QCOMPARE(botao.sizeHint(), tamanho);
    QCOMPARE(vezes, 0);
    QVERIFY(botao.armado());
    QCOMPARE(botao.text(), QStringLiteral("Clique de novo para zerar"));
    QCOMPARE(botao.estilo(), EstiloBotao::perigo);
    QVERIFY(prazo->isActive());
    QCOMPARE(prazo->interval(), 4000);

    // Second click: the action runs once and the button is back to rest.
    botao.click();
    QCOMPARE(vezes, 1);
    QVERIFY(!botao.armado());
    QCOMPARE(botao.text(), QStringLiteral("Zerar progresso"));
    QCOMPARE(botao.estilo(), EstiloBotao::contorno);
    QVERIFY(!prazo->isActive());

    // Without a second click it disarms by itself (the four seconds shortened here).
    botao.click();
    // Changing the interval of a running timer restarts it with the new value, so this comes after
    // the click that started it.
    prazo->setInterval(20);
    QTRY_VERIFY(!botao.armado());
    QCOMPARE(botao.text(), QStringLiteral("Zerar progresso"));
    botao.click();
    // No event loop runs between this click and the check, so the timer cannot fire here, even if
    // it still has the short interval.
    QVERIFY(botao.armado());
    QCOMPARE(vezes, 1);

    // Losing the action disarms and disables it.
    botao.setAcao(nullptr);
    // The click above left the button armed, so this covers an action removed in the middle of the
    // wait: the timer has to stop as well.
    QVERIFY(!botao.armado());
    QVERIFY(!botao.isEnabled());
    QVERIFY(!prazo->isActive());
  }

  // A step is "clique:" plus a control's name, "tab", "enter" or "espaco". The expected values are
  // the letters logged by the actions in order, whether the confirm button ends armed, the name of
  // the focused control, and whether a button shows its ring. Starting from "lugar", one Tab
  // reaches a, two reach c and three reach d.
  void focoEntreControles_data() {
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QString>("acoes");
    QTest::addColumn<bool>("armado");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<bool>("anel");
    const auto linha = [](const char* nome, QStringList passos, const char* acoes, bool armado,
                          const char* foco, bool anel) {
      QTest::newRow(nome) << passos << QString::fromLatin1(acoes) << armado << QString::fromLatin1(foco)
                          << anel;
    };
    linha("a click leaves the focus in the working place", {"clique:a"}, "a", false, "lugar", false);
    linha("Tab brings the focus and its ring", {"tab"}, "", false, "a", true);
    // Tab focuses a, the click runs it and gives the focus back to "lugar", and Enter then goes to
    // the line edit. The log is "a"; had the button kept the focus it would be "aa".
    linha("a click on the focused button sends the keys back", {"tab", "clique:a", "enter"}, "a", false,
          "lugar", false);
    linha("a click elsewhere takes the keys from a focused button", {"tab", "clique:c", "enter"}, "", true,
          "lugar", false);
    linha("confirm clicked once, then Enter: only armed", {"clique:c", "enter", "espaco"}, "", true, "lugar",
          false);
    linha("confirm clicked twice", {"clique:c", "clique:c"}, "c", false, "lugar", false);
    linha("confirm focused by Tab, Enter twice", {"tab", "tab", "enter", "enter"}, "c", false, "c", true);
    linha("confirm focused by Tab, Space twice", {"tab", "tab", "espaco", "espaco"}, "c", false, "c", true);
    // The click arms c while the focus stays in "lugar"; two Tabs then move it to c, and a single
    // Enter counts as the second activation. The armed state therefore has to survive the focus
    // moving.
    linha("confirm armed by a click, then Enter once it has the focus", {"clique:c", "tab", "tab", "enter"},
          "c", false, "c", true);
    // The third Tab reaches d, whose action removes itself and so disables the button. The focus
    // must go to "lugar", not on to e, the next control in the Tab order.
    linha("a focused button that disables itself hands the keys to the working place",
          {"tab", "tab", "tab", "enter"}, "d", false, "lugar", false);
  }

  // Buttons take the focus by Tab only; Enter and Space reach a button only while it holds that
  // focus, and a confirm button needs a second activation of its own.
  void focoEntreControles() {
    QFETCH(QStringList, passos);
    QFETCH(QString, acoes);
    QFETCH(bool, armado);
    QFETCH(QString, foco);
    QFETCH(bool, anel);
    QString feitas;
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    auto* lugar = new QLineEdit(&janela);
    lugar->setObjectName(QStringLiteral("lugar"));
    // Names the line edit as the place that gets the focus back after a click on a button or when
    // a focused button becomes disabled.
    foco::marcarLugar(*lugar);
    auto* a = new Botao(QStringLiteral("Avançar 1 dia"), [&] { feitas += u'a'; });
    auto* c = new BotaoConfirmar(QStringLiteral("Zerar progresso"),
                                 QStringLiteral("Clique de novo para zerar"), [&] { feitas += u'c'; });
    auto* d = new Botao(QStringLiteral("Dica"), nullptr);
    // The letter is logged before setAcao, because replacing the action may destroy this very
    // closure while it runs; nothing captured is read afterwards.
    d->setAcao([&feitas, d] {
      feitas += u'd';
      d->setAcao(nullptr);
    });
    auto* e = new Botao(QStringLiteral("Ver solução"), [&] { feitas += u'e'; });
    // In this order, which is also the Tab order.
    const std::vector<std::pair<QString, QWidget*>> ordem{
        {"lugar", lugar}, {"a", a}, {"c", c}, {"d", d}, {"e", e}};
    std::map<QString, QWidget*> nomes;
    for (const auto& [nome, w] : ordem) {
      w->setObjectName(nome);
      // The buttons were created without a parent; adding them to the layout makes them children
      // of the window, which then owns them and gives them its Tab order.
      coluna->addWidget(w);
      nomes[nome] = w;
    }
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    // Asking for the focus comes after the wait for activation, since QApplication::focusWidget()
    // reports a widget only in the active window.
    lugar->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), lugar);

    for (const QString& passo : passos) {
      // "clique:a" gives "a"; a step without a colon gives an empty string, which the key branches
      // do not use.
      const QString alvo = passo.section(u':', 1);
      // Clicks go to the named widget, but keys go to the window, so that Qt delivers them to
      // whichever control holds the focus. Sent straight to a button, they would reach it without
      // the focus and prove nothing.
      if (passo.startsWith(QStringLiteral("clique")))
        QTest::mouseClick(nomes.at(alvo), Qt::LeftButton, {}, nomes.at(alvo)->rect().center());
      else if (passo == QStringLiteral("tab"))
        QTest::keyClick(janela.windowHandle(), Qt::Key_Tab);
      else
        QTest::keyClick(janela.windowHandle(),
                        passo == QStringLiteral("enter") ? Qt::Key_Return : Qt::Key_Space);
      // Enter presses a button with a short animation before it clicks.
      QTest::qWait(150);
    }
    QCOMPARE(feitas, acoes);
    QCOMPARE(c->armado(), armado);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // The search starts at the second entry, leaving out the line edit: what counts is a ring on
    // one of the buttons.
    QCOMPARE(std::any_of(ordem.begin() + 1, ordem.end(),
                         [](const auto& w) { return foco::anelVisivel(*w.second); }),
             anel);
  }

  void tamanhoFracionarioDesenhado_data() {
    QTest::addColumn<QString>("componente");
    QTest::addColumn<qreal>("tamanho");
    // Six components at two sizes make twelve rows. Both sizes are halves, because the test
    // compares each with the whole size on either side.
    for (const char* componente :
         {"rotulo", "rotulo cortado", "texto rico", "trecho de codigo", "botao", "chip"})
      for (const qreal tamanho : {11.5, 14.5})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(componente).arg(tamanho)))
            << QString::fromLatin1(componente) << tamanho;
  }

  // A component drawn at a half size is wider than at the whole size below it and narrower than at
  // the one above: the half is not rounded away.
  void tamanhoFracionarioDesenhado() {
    QFETCH(QString, componente);
    QFETCH(qreal, tamanho);
    const QString amostra = QStringLiteral("Validar a solução agora");
    // Builds a new component at size t and returns the distance between its first and last dark
    // columns. If nothing dark were drawn the result would be -1 minus the image width, which does
    // not grow with the widget, so the comparisons would fail.
    const auto largura = [&](qreal t) {
      std::unique_ptr<QWidget> w;
      if (componente.startsWith(QStringLiteral("rotulo"))) {
        auto* r = new Rotulo(amostra, fonteInterface(t), &Paleta::texto);
        r->setElidir(componente.endsWith(QStringLiteral("cortado")));
        w.reset(r);
      } else if (componente == QStringLiteral("texto rico")) {
        w = std::make_unique<TextoRico>(amostra, t);
      } else if (componente == QStringLiteral("trecho de codigo")) {
        // The backticks turn the whole sample into one code span, so the width measured is that of
        // the code font.
        w = std::make_unique<TextoRico>(u'`' + amostra + u'`', t);
      } else if (componente == QStringLiteral("botao")) {
        // The empty action is there because a button without one is disabled, and this test is
        // about the enabled look.
        auto* b = new Botao(amostra, [] {});
        b->setFont(fonteInterface(t, 600));
        w.reset(b);
      } else {
        auto* c = new Chip(amostra);
        c->setFont(fonteInterface(t, 500));
        w.reset(c);
      }
      // The extra 40 pixels give the text room, so that the eliding label is measured on the full
      // sample and not on a shortened one.
      w->resize(w->sizeHint().width() + 40, w->sizeHint().height());
      const QImage imagem = w->grab().toImage();
      // Columns holding dark ink: the text, not the light outlines and backgrounds.
      int esquerda = imagem.width();
      int direita = -1;
      for (int x = 0; x < imagem.width(); ++x)
        for (int y = 0; y < imagem.height(); ++y)
          if (qGray(imagem.pixel(x, y)) < 128) {
            esquerda = std::min(esquerda, x);
            direita = std::max(direita, x);
          }
      return direita - esquerda;
    };
    // The 11.5 row measures 11, 11.5 and 12. If the half were rounded either way, two of the three
    // widths would be equal and one of the strict comparisons would fail.
    const int menor = largura(tamanho - 0.5);
    const int exata = largura(tamanho);
    const int maior = largura(tamanho + 0.5);
    QVERIFY2(menor < exata && exata < maior,
             qPrintable(QStringLiteral("%1 %2 %3").arg(menor).arg(exata).arg(maior)));
  }

  void corPropria_data() {
    QTest::addColumn<QString>("parte");
    QTest::addColumn<bool>("emBotao");
    for (const char* parte : {"label 12", "label 12.5", "code span"})
      for (const bool emBotao : {false, true})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(parte),
                                                             emBotao ? "in a button" : "in a plain widget")))
            << QString::fromLatin1(parte) << emBotao;
  }

  // A label in the secondary colour keeps it inside a button too (not the button's text colour), and a
  // code span inside a paragraph of secondary text is drawn in the text colour.
  void corPropria() {
    QFETCH(QString, parte);
    QFETCH(bool, emBotao);
    const Paleta& p = Paleta::clara();
    QWidget janela;
    janela.resize(300, 80);
    // The button gets an empty text so that it writes nothing of its own in the text colour, which
    // would spoil the pixel counts below.
    QWidget* dono = emBotao ? new Botao(
                                  QString(), [] {}, EstiloBotao::contorno, &janela)
                            : new QWidget(&janela);
    dono->setGeometry(0, 0, 300, 80);
    // Full blocks fill large areas with the exact text colour, whereas thin letters are mostly
    // blended edge pixels that match no palette colour.
    const QString blocos = QStringLiteral("█████");
    const bool codigo = parte == QStringLiteral("code span");
    QWidget* w =
        codigo
            ? static_cast<QWidget*>(new TextoRico(u'`' + blocos + u'`', 14, &Paleta::textoSuave, 1.5, dono))
            : new Rotulo(blocos, fonteInterface(parte.endsWith(QStringLiteral("12.5")) ? 12.5 : 12),
                         &Paleta::textoSuave, dono);
    w->setGeometry(10, 10, 250, 50);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    const QImage imagem = dono->grab().toImage();
    // Counts exact matches of the RGB value, so smoothed edges count for neither colour.
    const auto pontos = [&](const QColor& cor) {
      int n = 0;
      for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
          n += imagem.pixelColor(x, y).rgb() == cor.rgb();
      return n;
    };
    // Both kinds of widget are given textoSuave; a label must show it, while the code span must
    // show texto instead. The other colour of the pair may not appear in a single pixel.
    const QColor esperada = codigo ? p.texto : p.textoSuave;
    const QColor alheia = codigo ? p.textoSuave : p.texto;
    QVERIFY2(pontos(esperada) > 20, qPrintable(QString::number(pontos(esperada))));
    QCOMPARE(pontos(alheia), 0);
  }

  // Two rows cover two tones and both themes by changing the two together, not by trying every
  // combination.
  void avisoDispensavel_data() {
    QTest::addColumn<TomAviso>("tom");
    QTest::addColumn<bool>("escuro");
    QTest::newRow("a failure, light") << TomAviso::falha << false;
    QTest::newRow("news, dark") << TomAviso::informacao << true;
  }

  // Shown only with a text, in its tone's colours; the close button says it was dismissed.
  void avisoDispensavel() {
    QFETCH(TomAviso, tom);
    QFETCH(bool, escuro);
    construirTema(*qApp, escuro ? Brilho::escuro : Brilho::claro);
    QWidget janela;
    auto* aviso = new AvisoDispensavel(&janela);
    janela.resize(600, 120);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // A child normally appears along with its window, so the notice has to keep itself hidden
    // until it has a text.
    QVERIFY(!aviso->isVisible());
    aviso->mostrar(tom, QStringLiteral("Não foi possível salvar o nível escolhido: o disco está cheio."));
    QVERIFY(aviso->isVisible());
    // expandedTo takes the larger value in each direction: a hint of 480×60 would become 600×60.
    aviso->resize(aviso->sizeHint().expandedTo(QSize(600, 0)));
    const Paleta& p = escuro ? Paleta::escura() : Paleta::clara();
    const bool falha = tom == TomAviso::falha;
    QCOMPARE(aviso->texto()->palette().color(QPalette::WindowText), falha ? p.falha : p.ok);
    const QImage imagem = aviso->grab().toImage();
    // Samples the middle column near the top edge, above the text, where the tone's background
    // should show.
    QCOMPARE(imagem.pixelColor(imagem.width() / 2, 3), falha ? p.falhaFundo : p.okFundo);
    QCOMPARE(aviso->fechar()->toolTip(), QStringLiteral("Dispensar"));

    QSignalSpy dispensado(aviso, &AvisoDispensavel::dispensado);
    QTest::mouseClick(aviso->fechar(), Qt::LeftButton);
    QCOMPARE(dispensado.count(), 1);
    // The click was checked for its signal alone; it is this call with an empty text that has to
    // hide the notice.
    aviso->mostrar(tom, QString());
    QVERIFY(!aviso->isVisible());
    construirTema(*qApp, Brilho::claro);
  }

  void barraRolagemSegueOTema() {
    QScrollArea area;
    // The colour is passed as a pointer to a palette member, not as a value, so the bar can read
    // it again from whichever palette is in force.
    BarraRolagem::aplicar(area, &Paleta::textoSuave);
    const auto* barra = qobject_cast<BarraRolagem*>(area.verticalScrollBar());
    QVERIFY(barra);
    // Builds the start of a style sheet colour, such as "rgba(23, 32, 43,", and stops before the
    // alpha so that any opacity matches.
    const auto naCor = [](const QColor& c) {
      return QStringLiteral("rgba(%1, %2, %3,").arg(c.red()).arg(c.green()).arg(c.blue());
    };
    QVERIFY(barra->styleSheet().contains(naCor(Paleta::clara().textoSuave)));
    construirTema(*qApp, Brilho::escuro);
    // Checked with no wait in between, so the bar must renew its style sheet while construirTema
    // is still running.
    QVERIFY(barra->styleSheet().contains(naCor(Paleta::escura().textoSuave)));
    construirTema(*qApp, Brilho::claro);
    QVERIFY(barra->styleSheet().contains(naCor(Paleta::clara().textoSuave)));
  }
};

// Supplies a main with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TesteComponentes)
#include "teste_componentes.moc"
