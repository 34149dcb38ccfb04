#include "data/backups.h"
#include "data/danos.h"
#include "state/ambiente_treino.h"
#include "state/dobro.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/caixa.h"
#include "ui/componentes/rotulo.h"
#include "ui/recuperacao/visao_recuperacao.h"
#include "ui/tema/tema.h"
#include "ui/treino/cabecalho.h"
#include "ui/treino/treino_page.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTest>

// The start-up error view of the training screen with its ways forward, driven by clicks on a
// controller whose store file is damaged, missing beside its backups, or blocked by a folder.

class TesteVisaoRecuperacao : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTreino> _a;
  std::unique_ptr<TreinoPage> _pagina;

  QDate hoje() const { return QDateTime::fromMSecsSinceEpoch(*_a->relogio).date(); }

  // A store with two reviews of "um", put aside in a backup of yesterday when `comBackup`; then
  // damaged ("danificado"), removed ("ausente") or replaced by a folder ("pasta"); the screen of a
  // controller started on it.
  VisaoRecuperacao& montar(const QString& caso, bool comBackup) {
    EstadoMemoria e(QStringLiteral("um"));
    e.repeticoes = 2;
    e.proximaRevisao = AmbienteTreino::inicioDoRelogio + 86'400'000;
    _a->preparar({e});
    if (comBackup)
      fazerBackupDoDia(_a->arquivo(), hoje().addDays(-1));
    if (caso == QStringLiteral("danificado")) {
      estragarCabecalho(_a->arquivo());
    } else {
      QFile::remove(_a->arquivo());
      if (caso == QStringLiteral("pasta"))
        QDir().mkdir(_a->arquivo());
    }
    _a->criar({conceito(QStringLiteral("um"), Nivel::iniciante, Linguagem::js, {}, dobro)});
    _pagina = std::make_unique<TreinoPage>(*_a->c);
    _pagina->resize(1440, 900);
    _pagina->show();
    if (!QTest::qWaitForWindowExposed(_pagina.get()))
      qWarning("a tela não apareceu");
    _a->iniciar();
    // Laid out, so that clicks land on the buttons.
    QCoreApplication::processEvents();
    return *_pagina->recuperacao();
  }

private Q_SLOTS:
  void initTestCase() { construirTema(*qApp, Brilho::claro); }
  void init() { _a = std::make_unique<AmbienteTreino>(); }
  void cleanup() {
    _pagina.reset();
    _a.reset();
  }

  void ofertas_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("comBackup");
    QTest::newRow("damaged, with a good backup: restore or start from zero") << "danificado" << true;
    QTest::newRow("damaged, without one: only start from zero") << "danificado" << false;
    QTest::newRow("missing beside a good backup: restore or start from zero") << "ausente" << true;
    QTest::newRow("a folder in the file's place: mend it and try again") << "pasta" << true;
  }

  void ofertas() {
    QFETCH(QString, caso);
    QFETCH(bool, comBackup);
    VisaoRecuperacao& v = montar(caso, comBackup);
    const bool recuperar = caso != QStringLiteral("pasta");
    QVERIFY(v.isVisible());
    QVERIFY(v.mensagem()->text().startsWith(QStringLiteral("Não foi possível abrir o banco de dados: ")));
    QCOMPARE(_pagina->erro(), v.mensagem());
    QCOMPARE(v.opcoes()->isVisible(), recuperar);
    QCOMPARE(v.tentar()->isVisible(), !recuperar);
    QCOMPARE(v.dica()->isVisible(), !recuperar);
    QVERIFY(!v.confirmacao()->isVisible());
    QDir().mkpath(QStringLiteral(LUMORA_CAPTURAS));
    _pagina->grab().save(QStringLiteral(LUMORA_CAPTURAS "/") + caso + (comBackup ? "-com-backup" : "") +
                         QStringLiteral(".png"));
    if (!recuperar) {
      QCOMPARE(v.tentar()->text(), QStringLiteral("Tentar de novo"));
      return;
    }
    QCOMPARE(v.restaurar()->isVisible(), comBackup);
    if (comBackup)
      QCOMPARE(v.restaurar()->text(), QStringLiteral("Restaurar o backup de ") +
                                          hoje().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(v.recomecar()->isVisible());
    QCOMPARE(v.recomecar()->text(), QStringLiteral("Começar do zero"));
    // Only a file that is there is put aside, and only then is it said.
    QCOMPARE(v.explicacao()->text().contains(QStringLiteral("fica guardado na mesma pasta")),
             caso == QStringLiteral("danificado"));
  }

  // With the folder gone, "Tentar de novo" starts the program on a new store.
  void tentarDeNovo() {
    VisaoRecuperacao& v = montar(QStringLiteral("pasta"), false);
    QVERIFY(v.tentar()->isVisible());
    QVERIFY(QDir().rmdir(_a->arquivo()));
    QTest::mouseClick(v.tentar(), Qt::LeftButton);
    QTRY_VERIFY(!_a->c->carregando() && !_a->c->erro());
    QTRY_VERIFY(_pagina->cabecalho()->isVisible());
    QVERIFY(!v.isVisible());
    QVERIFY(QFileInfo(_a->arquivo()).isFile());
  }

  void confirmar_data() {
    QTest::addColumn<bool>("restaurar");
    QTest::newRow("restore the backup") << true;
    QTest::newRow("start from zero") << false;
  }

  // A choice asks first and says where the file goes; cancelling does nothing; confirming
  // recovers and the training screen comes up.
  void confirmar() {
    QFETCH(bool, restaurar);
    VisaoRecuperacao& v = montar(QStringLiteral("danificado"), true);
    const QString destino = QDir::toNativeSeparators(*_a->c->recuperacao()->destino);
    Botao* escolha = restaurar ? v.restaurar() : v.recomecar();

    QTest::mouseClick(escolha, Qt::LeftButton);
    QVERIFY(v.confirmacao()->isVisible());
    QVERIFY2(v.pergunta()->text().contains(destino), qPrintable(v.pergunta()->text()));
    QCOMPARE(v.confirmar()->text(),
             restaurar ? QStringLiteral("Sim, restaurar") : QStringLiteral("Sim, começar do zero"));
    QTest::mouseClick(v.cancelar(), Qt::LeftButton);
    QVERIFY(!v.confirmacao()->isVisible());
    QVERIFY(_a->c->erro());
    QVERIFY(QFile::exists(_a->arquivo()));
    QVERIFY(!QFile::exists(*_a->c->recuperacao()->destino));

    QTest::mouseClick(escolha, Qt::LeftButton);
    QTest::mouseClick(v.confirmar(), Qt::LeftButton);
    QTRY_VERIFY(!_a->c->carregando() && !_a->c->erro());
    QTRY_VERIFY(_pagina->cabecalho()->isVisible());
    QVERIFY(!v.isVisible());
    QCOMPARE(_a->c->estados().at(QStringLiteral("um")).repeticoes, restaurar ? qint64{2} : qint64{0});
  }
};

QTEST_MAIN(TesteVisaoRecuperacao)
#include "teste_visao_recuperacao.moc"
