#include "app/lumora_app.h"
#include "atualizacao/estado_atualizacao.h"
#include "audio/saida_falsa.h"
#include "data/backups.h"
#include "data/danos.h"
#include "portal_falso.h"
#include "sem_atualizacoes.h"
#include "state/ambiente_treino.h"
#include "state/dobro.h"
#include "ui/componentes/aviso_dispensavel.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/rotulo.h"
#include "ui/inicio/caminho.h"
#include "ui/inicio/inicio_page.h"
#include "ui/navegacao.h"
#include "ui/recuperacao/visao_recuperacao.h"
#include "ui/tema/paleta.h"
#include "ui/treino/cabecalho.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/treino_page.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMainWindow>
#include <QTest>

#include <memory>

#include <csignal>
#include <sys/resource.h>

// The frame's notice of a failed save and the training screen's recovery view, in the program's
// window, in the light and the dark theme, with pictures under build/capturas/dados.

namespace {

const QString pastaDasCapturas = QStringLiteral(LUMORA_CAPTURAS);

// While it lives, the system refuses every write that makes a file of this process bigger than a
// few bytes, as a full disk would: SQLite cannot write its journal.
class DiscoRecusando {
public:
  DiscoRecusando() {
    ::getrlimit(RLIMIT_FSIZE, &_antes);
    _sinal = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit pequeno{8, _antes.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &pequeno);
  }
  ~DiscoRecusando() {
    ::setrlimit(RLIMIT_FSIZE, &_antes);
    std::signal(SIGXFSZ, _sinal);
  }
  DiscoRecusando(const DiscoRecusando&) = delete;
  DiscoRecusando& operator=(const DiscoRecusando&) = delete;

private:
  rlimit _antes{};
  void (*_sinal)(int) = nullptr;
};

} // namespace

class TesteAvisos : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTreino> _a;
  std::unique_ptr<BarramentoPrivado> _barramento;
  std::unique_ptr<PortalEmFio> _portal;
  std::unique_ptr<EstadoAtualizacao> _atualizacao;
  std::unique_ptr<QMainWindow> _janela;
  LumoraApp* _app = nullptr;
  QString _tema;

  QDate hoje() const { return QDateTime::fromMSecsSinceEpoch(*_a->relogio).date(); }

  // The program's window around a controller over the test's store, started.
  void abrirJanela() {
    _a->criar({conceito(QStringLiteral("dobro"), Nivel::iniciante, Linguagem::js, {}, dobro)});
    _janela = std::make_unique<QMainWindow>();
    _app = new LumoraApp(*_a->c, *_atualizacao, _barramento->conectar(QStringLiteral("app")));
    _janela->setCentralWidget(_app);
    _janela->resize(1440, 900);
    _janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(_janela.get()));
    QVERIFY(!_a->iniciar());
    // From the start page to the training screen, unless the start-up failed.
    if (!_a->c->erro())
      QTest::mouseClick(inicio()->treino(), Qt::LeftButton);
  }

  TreinoPage* pagina() const { return qobject_cast<TreinoPage*>(_app->navegador().currentWidget()); }
  InicioPage* inicio() const { return qobject_cast<InicioPage*>(_app->navegador().widget(0)); }

  void capturar(const QString& nome) {
    QTest::qWait(50);
    QVERIFY(QDir().mkpath(pastaDasCapturas));
    const QImage imagem = _janela->grab().toImage();
    const QString arquivo = QDir(pastaDasCapturas).filePath(nome + u'-' + _tema + QStringLiteral(".png"));
    QVERIFY2(imagem.save(arquivo), qPrintable(arquivo));
    const Paleta& p = _tema == QStringLiteral("escuro") ? Paleta::escura() : Paleta::clara();
    QCOMPARE(imagem.pixelColor(imagem.width() - 3, imagem.height() - 3), p.fundo);
  }

private Q_SLOTS:
  void init() {
    _tema = QString::fromLatin1(QTest::currentDataTag());
    _a = std::make_unique<AmbienteTreino>();
    _barramento = std::make_unique<BarramentoPrivado>();
    QVERIFY(_barramento->ativo());
  }

  void cleanup() {
    _janela.reset();
    _portal.reset();
    _a.reset();
    _atualizacao.reset();
    _barramento.reset();
  }

  void falhaAoSalvar_data() {
    QTest::addColumn<uint>("esquema");
    QTest::newRow("claro") << 2u;
    QTest::newRow("escuro") << 1u;
  }

  // A day advance the store refuses: the notice above the screen says so until it is dismissed.
  void falhaAoSalvar() {
    QFETCH(uint, esquema);
    _portal = std::make_unique<PortalEmFio>(_barramento->conectar(QStringLiteral("portal")), esquema);
    _atualizacao = std::make_unique<EstadoAtualizacao>(semAtualizacoes());
    abrirJanela();
    _a->ativar();
    QTRY_VERIFY(pagina() && pagina()->painelEditor()->isVisible());
    QVERIFY(!_app->aviso().isVisible());
    {
      const DiscoRecusando disco;
      QTest::mouseClick(pagina()->cabecalho()->avancar(), Qt::LeftButton);
    }

    QTRY_VERIFY(_app->aviso().isVisible());
    QCOMPARE(_app->aviso().tom(), TomAviso::falha);
    QVERIFY2(
        _app->aviso().texto()->text().startsWith(QStringLiteral("Não foi possível salvar o avanço do dia: ")),
        qPrintable(_app->aviso().texto()->text()));
    QVERIFY(
        _app->aviso().texto()->text().endsWith(QStringLiteral("Seu progresso desta ação não foi guardado.")));
    QCOMPARE(_a->c->offsetDias(), 0);
    capturar(QStringLiteral("aviso-falha"));

    QTest::mouseClick(_app->aviso().fechar(), Qt::LeftButton);
    QVERIFY(!_app->aviso().isVisible());
    QCOMPARE(_a->c->aviso(), std::nullopt);
  }

  void recuperacao_data() {
    QTest::addColumn<uint>("esquema");
    QTest::newRow("claro") << 2u;
    QTest::newRow("escuro") << 1u;
  }

  // A damaged store: the screen offers the newest good backup and a new start, asks before
  // either, and after restoring says where the damaged file was kept.
  void recuperacao() {
    QFETCH(uint, esquema);
    _portal = std::make_unique<PortalEmFio>(_barramento->conectar(QStringLiteral("portal")), esquema);
    _atualizacao = std::make_unique<EstadoAtualizacao>(semAtualizacoes());
    EstadoMemoria e(QStringLiteral("dobro"));
    e.repeticoes = 3;
    e.estabilidade = 5;
    _a->preparar({e});
    QVERIFY(fazerBackupDoDia(_a->arquivo(), hoje().addDays(-1)));
    QVERIFY(estragarCabecalho(_a->arquivo()));
    abrirJanela();

    QTRY_VERIFY(inicio()->erro()->isVisible());
    VisaoRecuperacao& v = *inicio()->erro();
    QVERIFY(v.restaurar()->isVisible());
    capturar(QStringLiteral("recuperacao"));

    QTest::mouseClick(v.restaurar(), Qt::LeftButton);
    QVERIFY(v.confirmacao()->isVisible());
    capturar(QStringLiteral("recuperacao-confirmar"));

    QTest::mouseClick(v.confirmar(), Qt::LeftButton);
    QTRY_VERIFY(inicio()->curso() && inicio()->curso()->isVisible());
    QVERIFY(_app->aviso().isVisible());
    QCOMPARE(_app->aviso().tom(), TomAviso::informacao);
    QVERIFY(_app->aviso().texto()->text().contains(QStringLiteral("restaurado")));
    QCOMPARE(_a->c->estados().at(QStringLiteral("dobro")).repeticoes, qint64{3});
    capturar(QStringLiteral("recuperacao-feita"));

    // Without a good backup only the new start is offered.
    QVERIFY(trocarPorLixo(_a->arquivo()));
    for (const Backup& b : listarBackups(_a->arquivo()))
      QVERIFY(trocarPorLixo(b.caminho));
    _janela.reset();
    abrirJanela();
    QTRY_VERIFY(inicio()->erro()->isVisible());
    QVERIFY(!inicio()->erro()->restaurar()->isVisible());
    QTest::mouseClick(inicio()->erro()->recomecar(), Qt::LeftButton);
    capturar(QStringLiteral("recuperacao-sem-backup"));
  }

  // While a validation runs, the reset button is refused and says why.
  void zerarDuranteValidacao() {
    _tema = QStringLiteral("claro");
    _portal = std::make_unique<PortalEmFio>(_barramento->conectar(QStringLiteral("portal")), 2u);
    _atualizacao = std::make_unique<EstadoAtualizacao>(semAtualizacoes());
    abrirJanela();
    _a->ativar();
    _a->digitar(dobroCerto);
    QTRY_VERIFY(pagina() && pagina()->painelEditor()->isVisible());
    BotaoConfirmar* zerar = pagina()->cabecalho()->zerar();
    QVERIFY(zerar->isEnabled());

    pagina()->painelEditor()->validar()->click();
    QVERIFY(_a->c->validando());
    QVERIFY(!zerar->isEnabled());
    QCOMPARE(zerar->toolTip(), QStringLiteral("Espere a validação terminar para zerar o progresso."));
    QTRY_VERIFY_WITH_TIMEOUT(!_a->c->validando(), 20000);
    QVERIFY(zerar->isEnabled());
    QCOMPARE(zerar->toolTip(), QString());
  }
};

QTEST_MAIN(TesteAvisos)
#include "teste_avisos.moc"
