#include "app/lumora_app.h"
#include "atualizacao/estado_atualizacao.h"
#include "audio/saida_falsa.h"
#include "domain/catalogo/catalogo.h"
#include "editor/codigo_controller.h"
#include "portal_falso.h"
#include "runner/servico_diagnosticos.h"
#include "sem_atualizacoes.h"
#include "state/treino_controller.h"
#include "ui/arena/arena_page.h"
#include "ui/boot/cartucho.h"
#include "ui/boot/sons_ouvidos.h"
#include "ui/boot/tela_boot.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/medidor.h"
#include "ui/curso/curso_page.h"
#include "ui/editor/code_editor.h"
#include "ui/inicio/caminho.h"
#include "ui/inicio/inicio_page.h"
#include "ui/inicio/progresso.h"
#include "ui/navegacao.h"
#include "ui/treino/contadores.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/painel_validador.h"
#include "ui/treino/resultado.h"
#include "ui/treino/treino_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString pastaDasCapturas = QStringLiteral(LUMORA_CAPTURAS);

const Conceito& conceitoDoFluxo() {
  for (const Conceito& c : conceitos())
    if (c.id == QStringLiteral("while-digitos"))
      return c;
  return conceitos().front();
}

bool mostraTexto(const QWidget& raiz, const QString& texto) {
  const auto rotulos = raiz.findChildren<QLabel*>();
  return std::any_of(rotulos.begin(), rotulos.end(),
                     [&](QLabel* l) { return l->isVisible() && l->text().contains(texto); });
}

} // namespace

// The way of one exercise through the program's widgets, in the light and the dark theme, with a
// picture of every stage under build/capturas/fluxo.
class TesteFluxo : public QObject {
  Q_OBJECT

  QMainWindow* _janela = nullptr;
  QString _tema;

  void capturar(const QString& etapa) {
    QCoreApplication::processEvents();
    QVERIFY(QDir().mkpath(pastaDasCapturas));
    const QString arquivo = QDir(pastaDasCapturas).filePath(etapa + u'-' + _tema + QStringLiteral(".png"));
    QVERIFY2(_janela->grab().save(arquivo), qPrintable(arquivo));
  }

  // Replaces the editor's text as a user does: select everything and paste.
  static void colar(CodeEditor& editor, const QString& codigo) {
    QGuiApplication::clipboard()->setText(codigo);
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
  }

private Q_SLOTS:
  void fluxo_data() {
    QTest::addColumn<uint>("esquema");
    QTest::newRow("claro") << 2u;
    QTest::newRow("escuro") << 1u;
  }

  void fluxo() {
    QFETCH(uint, esquema);
    _tema = QString::fromLatin1(QTest::currentDataTag());
    QTemporaryDir pasta;
    BarramentoPrivado barramento;
    QVERIFY(barramento.ativo());
    PortalEmFio portal(barramento.conectar(QStringLiteral("portal")), esquema);

    TreinoController::Dependencias d;
    d.arquivoBanco = pasta.filePath(QStringLiteral("lumora.db"));
    auto saida = std::make_unique<SaidaFalsa>();
    saida->instantanea = true;
    const SaidaFalsa& ouvido = *saida;
    d.saidaSom = std::move(saida);
    // The diagnostics server of the source tree, as the program finds its own beside it.
    d.diagnosticos = std::make_shared<OpcoesDiagnosticos>(OpcoesDiagnosticos{
        QStringLiteral("node"),
        qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tools/diagnosticos/server.cjs"),
        std::chrono::seconds(30)});
    d.catalogo = std::vector<Conceito>{conceitoDoFluxo()};
    TreinoController controlador(std::move(d));
    EstadoAtualizacao atualizacao(semAtualizacoes());

    QMainWindow janela;
    _janela = &janela;
    auto* app = new LumoraApp(controlador, atualizacao, barramento.conectar(QStringLiteral("app")));
    janela.setCentralWidget(app);
    janela.setWindowTitle(QStringLiteral("Lumora"));
    janela.resize(1440, 900);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    TreinoController::semEsperar(controlador.iniciar());

    // The start page first, its cards once the controller has started; the training card opens the
    // training screen.
    auto* inicio = qobject_cast<InicioPage*>(app->navegador().currentWidget());
    QVERIFY(inicio);
    QTRY_VERIFY(inicio->treino() && inicio->treino()->isVisible());
    QCOMPARE(inicio->treino()->botao(), QStringLiteral("Treinar agora (1)"));
    QTest::qWait(300);
    capturar(QStringLiteral("0-inicio"));
    QTest::mouseClick(inicio->treino(), Qt::LeftButton);
    auto* pagina = qobject_cast<TreinoPage*>(app->navegador().currentWidget());
    QVERIFY(pagina);

    // Boot screen waiting: the cartridge typed its title.
    QTRY_VERIFY_WITH_TIMEOUT(pagina->telaBoot() && pagina->telaBoot()->isVisible(), 20000);
    TelaBoot* boot = pagina->telaBoot();
    const auto* cartucho = boot->findChild<Cartucho*>();
    QTRY_COMPARE_WITH_TIMEOUT(cartucho->digitados(), int(controlador.sessao()->conceito.titulo.size()), 5000);
    QTRY_VERIFY(cartucho->notas().has_value());
    QTest::qWait(400);
    QTRY_COMPARE(QApplication::focusWidget(), boot);
    QTRY_VERIFY(mostraTexto(*boot, QStringLiteral("PRESSIONE ENTER")));
    capturar(QStringLiteral("1-boot-aguardando"));

    // Enter: the boot log runs.
    QTest::keyClick(boot, Qt::Key_Return);
    QVERIFY(boot->rodando());
    QTRY_VERIFY(boot->linhas().size() >= 7);
    capturar(QStringLiteral("2-boot-rodando"));

    // The exercise is active: the panels are back and the editor has the focus.
    QTRY_COMPARE_WITH_TIMEOUT(controlador.sessao()->fase, FaseSessao::ativa, 5000);
    QTRY_VERIFY(!pagina->telaBoot());
    CodeEditor& editor = *pagina->painelEditor()->editor();
    QTRY_VERIFY(editor.isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), &editor);
    QTest::qWait(1500);
    capturar(QStringLiteral("3-exercicio-ativo"));

    // A wrong solution, validated with Ctrl+Enter, fails.
    const Variacao& variacao = controlador.sessao()->variacao;
    QString errada = variacao.codigoInicial;
    errada.replace(QStringLiteral("// seu código"), QStringLiteral("return -1;"));
    colar(editor, errada);
    QCOMPARE(controlador.codigo().texto(), errada);
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(controlador.sessao()->falhas, qint64(1), 30000);
    QTRY_VERIFY(!controlador.ocupado());
    QTest::qWait(1500);
    capturar(QStringLiteral("4-validacao-falhou"));

    // The right solution closes the exercise and shows the result.
    colar(editor, variacao.solucao);
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(controlador.sessao()->fechamento.has_value(), 30000);
    Resultado* resultado = pagina->painelValidador()->resultado();
    QTRY_VERIFY(resultado->isVisible());
    QTRY_COMPARE(vezesOuvido(ouvido, Som::acerto) + vezesOuvido(ouvido, Som::perfeito), 1);
    QTest::qWait(1500);
    capturar(QStringLiteral("5-resultado"));

    // "Próximo": the only concept was just reviewed, nothing else is due.
    QTest::mouseClick(resultado->proximo(), Qt::LeftButton);
    QTRY_VERIFY(!controlador.sessao());
    QTRY_VERIFY(pagina->painelValidador()->vazio()->isVisible());
    QVERIFY(mostraTexto(*pagina->painelValidador(), QStringLiteral("Tudo revisado")));
    QCOMPARE(controlador.codigo().texto(), QStringLiteral("// Nada para revisar agora.\n"));
    QTest::qWait(500);
    capturar(QStringLiteral("6-tudo-revisado"));

    // Practising it again from the deck: a new boot screen whose cartridge shows the memory facts
    // and the grade just earned.
    controlador.abrir(&controlador.catalogo().front());
    QTRY_VERIFY(pagina->telaBoot() && pagina->telaBoot()->isVisible());
    const auto* revisado = pagina->telaBoot()->findChild<Cartucho*>();
    QTRY_VERIFY(revisado->notas() && revisado->notas()->size() == 1);
    QTRY_COMPARE_WITH_TIMEOUT(revisado->digitados(), int(controlador.sessao()->conceito.titulo.size()), 5000);
    QTest::qWait(400);
    QVERIFY(mostraTexto(*pagina->telaBoot(), QStringLiteral("últimas 1")));
    capturar(QStringLiteral("7-cartucho-revisado"));

    // Back with Alt+Left: the start page counts the review, nothing is due any more.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE(app->navegador().currentWidget(), inicio);
    QCOMPARE(inicio->treino()->botao(), QStringLiteral("Abrir o treino"));
    QCOMPARE(inicio->contadores()->faixa(0)->numero(), qint64(0));
    QTest::qWait(300);
    capturar(QStringLiteral("8-inicio-depois-da-revisao"));

    // The course and the arena, each opened from its card and closed again by the keyboard.
    QTest::mouseClick(inicio->curso(), Qt::LeftButton);
    QVERIFY(qobject_cast<CursoPage*>(app->navegador().currentWidget()));
    QTest::qWait(300);
    capturar(QStringLiteral("9-curso"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(app->navegador().currentWidget(), inicio);
    QTest::mouseClick(inicio->arena(), Qt::LeftButton);
    QVERIFY(qobject_cast<ArenaPage*>(app->navegador().currentWidget()));
    QTest::qWait(300);
    capturar(QStringLiteral("10-arena"));
    // The arena opens in its editor, which keeps Escape until Ctrl+Tab leaves it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(app->navegador().currentWidget(), inicio);
    QCOMPARE(app->navegador().profundidade(), 1);
    _janela = nullptr;
  }
};

QTEST_MAIN(TesteFluxo)
#include "teste_fluxo.moc"
