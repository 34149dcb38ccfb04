#include "app/entrada.h"
#include "app/lumora_app.h"
#include "atualizacao/servico_falso.h"
#include "state/treino_controller.h"
#include "ui/arena/arena_page.h"
#include "ui/atualizacao/aviso_atualizacao.h"
#include "ui/boot/tela_boot.h"
#include "ui/componentes/girador.h"
#include "ui/curso/curso_page.h"
#include "ui/editor/code_editor.h"
#include "ui/inicio/caminho.h"
#include "ui/inicio/inicio_page.h"
#include "ui/navegacao.h"
#include "ui/tema/tema.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/painel_validador.h"
#include "ui/treino/resultado.h"
#include "ui/treino/treino_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString pastaDasCapturas = QStringLiteral(LUMORA_CAPTURAS);

RespostaFalsa releaseNova() {
  return RespostaFalsa{200,
                       {},
                       jsonRelease(QStringLiteral("v1.1.0"),
                                   QStringLiteral("## Novidades\n- A página inicial mostra o seu progresso"),
                                   {{QStringLiteral("Lumora-Setup-1.1.0-linux-x86_64.run"), 10, 2048},
                                    {QStringLiteral("Lumora-Setup-1.1.0-linux-x86_64.run.sha256"), 11, 90}}),
                       {},
                       {},
                       false};
}

} // namespace

// The program as the host builds it, through the library's entry, on a fresh data folder, with a
// newer release waiting at the (fake) release service: the start page first, then the training
// and one review, the course and the arena, each opened from the start page and closed again.
class TesteEntrada : public QObject {
  Q_OBJECT

  QTemporaryDir _casa;
  std::unique_ptr<ServicoFalso> _servico;
  QString _configuracao;

  void capturar(QWidget& janela, const QString& nome) {
    QTest::qWait(250);
    QVERIFY(QDir().mkpath(pastaDasCapturas));
    const QString arquivo = QDir(pastaDasCapturas).filePath(nome + QStringLiteral(".png"));
    QVERIFY2(janela.grab().save(arquivo), qPrintable(arquivo));
  }

  // Captures in both themes, the light one left installed.
  void capturarNosTemas(QWidget& janela, const QString& nome) {
    for (const auto& [brilho, sufixo] : {std::pair(Brilho::escuro, QStringLiteral("-escuro")),
                                         std::pair(Brilho::claro, QStringLiteral("-claro"))}) {
      construirTema(*qApp, brilho);
      capturar(janela, nome + sufixo);
    }
  }

private Q_SLOTS:
  void initTestCase() {
    QVERIFY(_casa.isValid());
    qputenv("XDG_DATA_HOME", _casa.filePath(QStringLiteral("dados")).toUtf8());
    qputenv("XDG_CONFIG_HOME", _casa.filePath(QStringLiteral("config")).toUtf8());
    QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
    _servico = std::make_unique<ServicoFalso>();
    _servico->responderRelease(releaseNova());
    // The updater's settings beside the program, as an installation has them.
    _configuracao =
        QDir(QCoreApplication::applicationDirPath()).filePath(ConfiguracaoAtualizacao::nomeArquivo());
    QFile arquivo(_configuracao);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QJsonDocument(QJsonObject{{QStringLiteral("enderecoApi"), _servico->enderecoApi()},
                                            {QStringLiteral("repositorio"), ServicoFalso::repositorio()},
                                            {QStringLiteral("versaoAtual"), QStringLiteral("1.0.6")}})
                      .toJson());
  }

  void cleanupTestCase() { QFile::remove(_configuracao); }

  void fluxoCompleto() {
    QMainWindow janela;
    janela.resize(1440, 900);
    QVERIFY(lumora_entrada(&janela));
    auto* app = qobject_cast<LumoraApp*>(janela.centralWidget());
    QVERIFY(app);
    Navegador& navegador = app->navegador();
    auto* inicio = qobject_cast<InicioPage*>(navegador.currentWidget());
    QVERIFY(inicio);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    TreinoController& controlador = app->controlador();
    QVERIFY(controlador.carregando());
    QVERIFY(inicio->carregando()->isVisible());

    // The start page, with the newer release offered above it.
    QTRY_VERIFY_WITH_TIMEOUT(inicio->treino() && inicio->treino()->isVisible(), 20000);
    QVERIFY(!controlador.erro());
    QVERIFY(inicio->treino()->botao().startsWith(QStringLiteral("Treinar agora (")));
    QCOMPARE(inicio->curso()->botao(), QStringLiteral("Começar o curso"));
    QCOMPARE(inicio->arena()->botao(), QStringLiteral("Entrar na arena"));
    auto* aviso = inicio->findChild<AvisoAtualizacao*>();
    QTRY_VERIFY_WITH_TIMEOUT(aviso->isVisible(), 10000);
    capturarNosTemas(janela, QStringLiteral("inicio-com-atualizacao"));

    // The training card, by the keyboard: one review, solved with the variant's solution.
    inicio->treino()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(inicio->treino(), Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<TreinoPage*>(navegador.currentWidget()));
    auto* treino = qobject_cast<TreinoPage*>(navegador.currentWidget());
    QTRY_VERIFY_WITH_TIMEOUT(treino->telaBoot() && treino->telaBoot()->isVisible(), 20000);
    QTest::qWait(300);
    QTest::keyClick(treino->telaBoot(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(controlador.sessao()->fase, FaseSessao::ativa, 10000);
    CodeEditor& editor = *treino->painelEditor()->editor();
    QTRY_COMPARE(QApplication::focusWidget(), &editor);
    QGuiApplication::clipboard()->setText(controlador.sessao()->variacao.solucao);
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(controlador.sessao()->fechamento.has_value(), 60000);
    QTRY_VERIFY(treino->painelValidador()->resultado()->isVisible());
    const qsizetype pendentesDepois = static_cast<qsizetype>(controlador.pendentes().size());

    // Back, with Escape once the editor has been left: the training card counts one review less.
    QTest::keyClick(&editor, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(navegador.currentWidget(), inicio);
    QCOMPARE(inicio->treino()->botao(), pendentesDepois > 0
                                            ? QStringLiteral("Treinar agora (%1)").arg(pendentesDepois)
                                            : QStringLiteral("Abrir o treino"));
    QCOMPARE(QApplication::focusWidget(), inicio->treino());

    // The course and the arena, each from its card and back with the keyboard.
    QTest::mouseClick(inicio->curso(), Qt::LeftButton);
    QVERIFY(qobject_cast<CursoPage*>(navegador.currentWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE(navegador.currentWidget(), inicio);
    QTest::mouseClick(inicio->arena(), Qt::LeftButton);
    QVERIFY(qobject_cast<ArenaPage*>(navegador.currentWidget()));
    // The arena opens in its editor, which keeps Escape until Ctrl+Tab leaves it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(navegador.currentWidget(), inicio);
    QCOMPARE(navegador.profundidade(), 1);

    // A card under the mouse, risen with its border and shadow in its colour.
    QTest::mouseMove(inicio->arena(), inicio->arena()->rect().center());
    QEnterEvent entrada(QPointF(30, 30), QPointF(30, 30), inicio->arena()->mapToGlobal(QPointF(30, 30)));
    QApplication::sendEvent(inicio->arena(), &entrada);
    QTRY_COMPARE(inicio->arena()->elevacao(), 1.0);
    capturarNosTemas(janela, QStringLiteral("inicio-cartao-sob-o-mouse"));
  }
};

QTEST_MAIN(TesteEntrada)
#include "teste_entrada.moc"
