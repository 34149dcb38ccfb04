/*
 * Takes the real screen through one stage per data row, grabs its window and saves the picture.
 * Order matters: the theme and any stored memory states come before the screen is mounted, the
 * exercise is opened and activated before anything is typed, and the grab waits until the terminal
 * has stopped typing. The automatic checks cover reaching the stage, saving the file and one
 * background pixel; the look itself is left to the viewer.
 */
#include "tela_treino.h"

#include "editor/codigo_controller.h"
#include "ui/editor/code_editor.h"
#include "ui/editor/painel_problemas.h"
#include "ui/tema/paleta.h"
#include "ui/treino/aviso_node.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/painel_validador.h"
#include "ui/treino/terminal.h"

#include <QDir>

namespace {

constexpr qint64 msPorDia = 86'400'000;

// Picks the blocks that run in capturas(). ativo has none of its own: it is the shared set-up, an
// open and activated exercise, with nothing added.
enum class Etapa { ativo, falhou, resultado, solucao, anel, vazio, semNode };

} // namespace

// Draws the training screen at the application's size in seven stages, in the light and the dark
// theme, into <build>/capturas/treino/, for a person to look at.
class TesteTreinoCapturas : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void capturas_data() {
    QTest::addColumn<Etapa>("etapa");
    QTest::addColumn<Brilho>("brilho");
    QTest::addColumn<QString>("arquivo");
    // Seven stages times two themes make 14 rows. The file name, such as "falhou-escuro.png", is
    // also the row's name, so a single picture can be redrawn by running its row.
    const std::pair<Etapa, QString> etapas[] = {
        {Etapa::ativo, QStringLiteral("exercicio")},     {Etapa::falhou, QStringLiteral("falhou")},
        {Etapa::resultado, QStringLiteral("resultado")}, {Etapa::solucao, QStringLiteral("solucao")},
        {Etapa::anel, QStringLiteral("anel-de-foco")},   {Etapa::vazio, QStringLiteral("tudo-revisado")},
        {Etapa::semNode, QStringLiteral("sem-node")}};
    for (const auto& [etapa, nome] : etapas) {
      for (const auto& [brilho, sufixo] : {std::pair(Brilho::claro, QStringLiteral("claro")),
                                           std::pair(Brilho::escuro, QStringLiteral("escuro"))}) {
        const QString arquivo = nome + u'-' + sufixo + QStringLiteral(".png");
        QTest::newRow(qPrintable(arquivo)) << etapa << brilho << arquivo;
      }
    }
  }

  void capturas() {
    QFETCH(Etapa, etapa);
    QFETCH(Brilho, brilho);
    QFETCH(QString, arquivo);
    construirTema(*qApp, brilho);
    TelaTreino t;
    if (etapa == Etapa::vazio) {
      std::vector<EstadoMemoria> estados;
      for (const Conceito& c : catalogoDaTela(8)) {
        EstadoMemoria e(c.id);
        e.repeticoes = 2;
        // Nothing is due at the clock's start: eco, the weak one, comes back after 1 day and the
        // others after 12.
        e.estabilidade = c.id == QStringLiteral("eco") ? 0.4 : 12;
        e.ultimaNota = c.id == QStringLiteral("eco") ? 55 : 92;
        e.proximaRevisao =
            AmbienteTreino::inicioDoRelogio + (c.id == QStringLiteral("eco") ? 1 : 12) * msPorDia;
        estados.push_back(e);
      }
      t.amb.preparar(estados);
    }
    if (etapa == Etapa::semNode) {
      // Without Node.js on the search path the start-up finds no version.
      const QByteArray caminho = qgetenv("PATH");
      // The temporary folder becomes the whole search path just for the mounting. The old value
      // returns before the check, because a failing QVERIFY leaves the function at once.
      qputenv("PATH", t.amb.pasta.path().toUtf8());
      t.montar(catalogoDaTela(8));
      qputenv("PATH", caminho);
      QVERIFY(t.pagina->avisoNode()->isVisible());
    } else {
      t.montar(catalogoDaTela(8), AmbienteTreino::Diagnosticos::reais);
    }
    if (etapa != Etapa::vazio) {
      for (const Conceito& c : t.c().catalogo())
        if (c.id == QStringLiteral("somar"))
          t.c().abrir(&c);
      t.ativar();
      *t.amb.relogio += 83'000;
    }
    PainelEditor& editor = *t.pagina->painelEditor();
    // Without Node.js the diagnostics service cannot start either; its notice shows under the editor.
    if (etapa == Etapa::semNode)
      QTRY_VERIFY(editor.problemas()->isVisible());
    if (etapa == Etapa::falhou) {
      // The sum comes back as a string, "3" instead of 3 for 1 and 2, which gives the validation a
      // wrong type to report.
      t.amb.digitar(QStringLiteral("function somar(a, b) {\n  return String(a + b);\n}\n"));
      t.clicarEsperar(editor.validar());
    }
    if (etapa == Etapa::resultado) {
      // The hint is taken while the exercise is still open, before the correct answer closes it.
      // The console.log gives the run some printed output as well.
      editor.dica()->click();
      t.amb.digitar(QStringLiteral("function somar(a, b) {\n  console.log(a, b);\n  return a + b;\n}\n"));
      t.clicarEsperar(editor.validar());
      QTRY_VERIFY(t.c().sessao()->fechamento);
    }
    if (etapa == Etapa::solucao) {
      // The learner's longer attempt, scrolled to its end, gives way to the solution shown from the top.
      QString tentativa;
      for (int i = 0; i < 40; ++i)
        tentativa += QStringLiteral("  console.log(%1);\n").arg(i);
      t.c().codigo().setValor(ValorEditor{tentativa, Selecao::em(tentativa.size()), {}});
      editor.solucao()->click();
      editor.solucao()->click();
      QTRY_VERIFY(t.c().sessao()->fechamento);
    }
    if (etapa == Etapa::anel) {
      // As a Tab from the editor's neighbours would leave it.
      t.janela->activateWindow();
      // A widget gets keyboard focus only in an active window, so activation is awaited first.
      QVERIFY(QTest::qWaitForWindowActive(t.janela.get()));
      QTRY_VERIFY(editor.editor()->hasFocus());
      // Styles draw the focus ring when the window is marked as navigated by keyboard. No key is
      // pressed here, so the mark is set by hand.
      t.janela->setAttribute(Qt::WA_KeyboardFocusChange);
      editor.validar()->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY(editor.validar()->hasFocus());
    }
    QTRY_VERIFY(!t.pagina->painelValidador()->terminal()->digitando());
    // Runs the event loop a little longer, so that pending layout and paint events are handled
    // before the grab.
    QTest::qWait(50);

    const QImage imagem = t.janela->grab().toImage();
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/treino");
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(imagem.save(pasta + u'/' + arquivo));
    const Paleta& p = brilho == Brilho::escuro ? Paleta::escura() : Paleta::clara();
    // A point close to the top left corner, clear of the controls, must show the plain background
    // of the row's theme.
    QCOMPARE(imagem.pixelColor(4, 4), p.fundo);
  }
};

QTEST_MAIN(TesteTreinoCapturas)
#include "teste_treino_capturas.moc"
