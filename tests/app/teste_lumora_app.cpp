#include "app/lumora_app.h"
#include "atualizacao/estado_atualizacao.h"
#include "portal_falso.h"
#include "sem_atualizacoes.h"
#include "state/treino_controller.h"
#include "ui/boot/tela_boot.h"
#include "ui/componentes/girador.h"
#include "ui/inicio/caminho.h"
#include "ui/inicio/inicio_page.h"
#include "ui/navegacao.h"
#include "ui/tema/paleta.h"
#include "ui/treino/treino_page.h"

#include <QApplication>
#include <QCoroTask>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TesteLumoraApp : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _pasta;
  std::unique_ptr<BarramentoPrivado> _barramento;
  std::unique_ptr<TreinoController> _controlador;
  std::unique_ptr<EstadoAtualizacao> _atualizacao;

  void criarEstado() {
    TreinoController::Dependencias d;
    d.arquivoBanco = _pasta->filePath(QStringLiteral("lumora.db"));
    _controlador = std::make_unique<TreinoController>(std::move(d));
    _atualizacao = std::make_unique<EstadoAtualizacao>(semAtualizacoes());
  }

  // The training screen, opened from the start page's card.
  static TreinoPage* abrirOTreino(LumoraApp& app) {
    auto* inicio = qobject_cast<InicioPage*>(app.navegador().currentWidget());
    if (!inicio)
      return nullptr;
    QTest::mouseClick(inicio->treino(), Qt::LeftButton);
    return qobject_cast<TreinoPage*>(app.navegador().currentWidget());
  }

private Q_SLOTS:
  void init() {
    _pasta = std::make_unique<QTemporaryDir>();
    _barramento = std::make_unique<BarramentoPrivado>();
    QVERIFY(_barramento->ativo());
    criarEstado();
  }

  void cleanup() {
    _controlador.reset();
    _atualizacao.reset();
    _barramento.reset();
    _pasta.reset();
  }

  // The first screen is the start page, and it shows its progress indicator until the
  // controller's start-up has finished.
  void primeiraTela() {
    LumoraApp app(*_controlador, *_atualizacao, _barramento->conectar(QStringLiteral("app")));
    app.resize(1440, 900);
    app.show();
    QCOMPARE(app.windowTitle(), QStringLiteral("Lumora"));
    QCOMPARE(app.navegador().profundidade(), 1);
    auto* pagina = qobject_cast<InicioPage*>(app.navegador().currentWidget());
    QVERIFY(pagina);
    QVERIFY(pagina->carregando()->isVisible());

    QCoro::waitFor(_controlador->iniciar());
    QVERIFY(!pagina->carregando()->isVisible());
    QVERIFY(pagina->curso()->isVisible());
  }

  // Every exercise opened gets a boot screen of its own, waiting for its start, even when the
  // previous one was in the middle of its boot or the same concept is opened again.
  void telaBootPorExercicio() {
    LumoraApp app(*_controlador, *_atualizacao, _barramento->conectar(QStringLiteral("app")));
    app.resize(1440, 900);
    app.show();
    QCoro::waitFor(_controlador->iniciar());
    TreinoPage* pagina = abrirOTreino(app);
    QVERIFY(pagina);
    QTRY_VERIFY(pagina->telaBoot());
    QPointer<TelaBoot> primeira = pagina->telaBoot();
    QTest::keyClick(primeira, Qt::Key_Return);
    QCOMPARE(_controlador->sessao()->fase, FaseSessao::iniciando);

    for (const Conceito* conceito : {&_controlador->catalogo().at(1), &_controlador->catalogo().at(1)}) {
      const auto anterior = _controlador->sessao();
      _controlador->abrir(conceito);
      QVERIFY(_controlador->sessao() != anterior);
      TelaBoot* nova = pagina->telaBoot();
      QVERIFY(nova && nova != primeira);
      QCOMPARE(nova->sessao(), _controlador->sessao());
      QVERIFY(!nova->rodando());
      QTRY_VERIFY(!primeira);
      QTRY_VERIFY(nova->isVisible());
      primeira = nova;
    }
  }

  // The desktop switching between light and dark while the program runs repaints every screen with
  // the other palette.
  void trocaDeTema() {
    PortalEmFio portal(_barramento->conectar(QStringLiteral("portal")), 2);
    LumoraApp app(*_controlador, *_atualizacao, _barramento->conectar(QStringLiteral("app")));
    app.resize(1440, 900);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QCoro::waitFor(_controlador->iniciar());
    TreinoPage* pagina = abrirOTreino(app);
    QVERIFY(pagina);
    QTRY_VERIFY(pagina->telaBoot());
    QCOMPARE(app.brilho(), Brilho::claro);

    const auto cores = [&] {
      const QImage imagem = app.grab().toImage();
      const QPoint noBoot = pagina->telaBoot()->mapTo(&app, QPoint(40, 31));
      return std::pair(imagem.pixelColor(2, 2), imagem.pixelColor(noBoot));
    };
    QCOMPARE(cores(), std::pair(Paleta::clara().fundo, Paleta::clara().terminalFundo));

    for (const auto& [esquema, brilho, paleta] : {std::tuple(1u, Brilho::escuro, &Paleta::escura()),
                                                  std::tuple(2u, Brilho::claro, &Paleta::clara())}) {
      portal.mudar(esquema);
      QTRY_COMPARE(app.brilho(), brilho);
      QCOMPARE(&Paleta::de(pagina), paleta);
      // Once the cross-fade is over only the new palette is on screen.
      QTRY_COMPARE(cores(), std::pair(paleta->fundo, paleta->terminalFundo));
    }
  }
};

QTEST_MAIN(TesteLumoraApp)
#include "teste_lumora_app.moc"
