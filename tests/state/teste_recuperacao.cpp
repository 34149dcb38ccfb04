#include "ambiente_treino.h"
#include "data/danos.h"
#include "dobro.h"

#include "data/backups.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// The daily backup made by the start-up and the recovery offered when the store cannot be
// opened, through the controller, on real files.

namespace {

std::vector<Conceito> catalogo() {
  return {conceito(QStringLiteral("um"), Nivel::iniciante, Linguagem::js, {}, dobro)};
}

QDate diaDoRelogio(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).date();
}

} // namespace

class TesteRecuperacao : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTreino> _a;

  QDate hoje() const { return diaDoRelogio(*_a->relogio); }

  // Progress whose mark is the repetitions of "um", due now, with a review so that every table
  // has a row.
  void progresso(qint64 marca) {
    EstadoMemoria e(QStringLiteral("um"));
    e.repeticoes = marca;
    e.estabilidade = 3;
    e.proximaRevisao = AmbienteTreino::inicioDoRelogio;
    _a->preparar({e});
    Banco banco;
    banco.abrir(_a->arquivo());
    banco.registrarRevisao(
        RegistroRevisao{QStringLiteral("um"), 1, 0, 30, false, false, 90, 3, 3.0, QStringLiteral("x")});
  }

  TreinoController& iniciado() {
    TreinoController& c = _a->criar(catalogo());
    if (const auto erro = _a->iniciar())
      qWarning("iniciar: %s", qPrintable(*erro));
    return c;
  }

  void esperarBackup(TreinoController& c) { QTRY_VERIFY_WITH_TIMEOUT(!c.backupEmAndamento(), 20000); }

private Q_SLOTS:
  void init() { _a = std::make_unique<AmbienteTreino>(); }
  void cleanup() { _a.reset(); }

  // The first start of a day copies the store; later starts that day do not; the next day's does,
  // and only the newest seven stay.
  void backupAoIniciar() {
    progresso(3);
    for (int d = 9; d >= 2; --d)
      QVERIFY(fazerBackupDoDia(_a->arquivo(), hoje().addDays(-d), 100));
    TreinoController& c = iniciado();
    QVERIFY(!c.erro());
    QVERIFY(c.sessao());
    esperarBackup(c);
    std::vector<Backup> backups = listarBackups(_a->arquivo());
    QCOMPARE(backups.size(), size_t(7));
    QCOMPARE(backups.front().data, hoje());
    QCOMPARE(backups.back().data, hoje().addDays(-7));
    QCOMPARE(problemaDoBanco(backups.front().caminho), std::nullopt);
    const QByteArray copia = bytesDe(backups.front().caminho);

    iniciado();
    esperarBackup(*_a->c);
    QCOMPARE(listarBackups(_a->arquivo()), backups);
    QCOMPARE(bytesDe(backups.front().caminho), copia);

    *_a->relogio += 86'400'000;
    iniciado();
    esperarBackup(*_a->c);
    backups = listarBackups(_a->arquivo());
    QCOMPARE(backups.size(), size_t(7));
    QCOMPARE(backups.front().data, hoje());
    // Yesterday had no copy: the seven newest reach one day further back.
    QCOMPARE(backups.back().data, hoje().addDays(-7));
  }

  // A backup that cannot be made is logged; the program goes on as if nothing happened.
  void backupQueFalha() {
    progresso(3);
    QFile bloqueio(pastaDeBackups(_a->arquivo()));
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Lumora: backup: ")));
    TreinoController& c = iniciado();
    esperarBackup(c);
    QVERIFY(!c.erro());
    QCOMPARE(c.aviso(), std::nullopt);
    QCOMPARE(c.estados().at(QStringLiteral("um")).repeticoes, qint64{3});
  }

  void recuperar_data() {
    QTest::addColumn<QString>("dano");    // how the store is damaged
    QTest::addColumn<QString>("backups"); // the backups of the days before, newest first: bom or estragado
    QTest::addColumn<bool>("restaurar");  // restore the offered backup, or start from zero
    QTest::addColumn<int>("oferecido");   // days before today of the offered backup; 0 for none
    QTest::newRow("a damaged store restored from the newest good backup") << "cabecalho"
                                                                          << "bom bom" << true << 1;
    QTest::newRow("a damaged newest backup is skipped for the next") << "lixo"
                                                                     << "estragado bom" << true << 2;
    QTest::newRow("a store failing the integrity check is damaged") << "indice"
                                                                    << "bom" << true << 1;
    QTest::newRow("starting from zero keeps the damaged file") << "cabecalho"
                                                               << "bom" << false << 1;
    QTest::newRow("without a usable backup only zero is offered") << "lixo"
                                                                  << "estragado" << false << 0;
    QTest::newRow("without any backup only zero is offered") << "indice"
                                                             << "" << false << 0;
  }

  void recuperar() {
    QFETCH(QString, dano);
    QFETCH(QString, backups);
    QFETCH(bool, restaurar);
    QFETCH(int, oferecido);
    // Backup n (days before today) holds progress n.
    const QStringList estados = backups.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = estados.size(); i >= 1; --i) {
      progresso(i);
      QVERIFY(fazerBackupDoDia(_a->arquivo(), hoje().addDays(-i)));
    }
    for (qsizetype i = 1; i <= estados.size(); ++i)
      if (estados[i - 1] == QStringLiteral("estragado"))
        QVERIFY(estragarCabecalho(listarBackups(_a->arquivo())[i - 1].caminho));
    progresso(50);
    if (dano == QStringLiteral("cabecalho"))
      QVERIFY(estragarCabecalho(_a->arquivo()));
    else if (dano == QStringLiteral("lixo"))
      QVERIFY(trocarPorLixo(_a->arquivo()));
    else
      estragarIndice(_a->arquivo());
    const QByteArray danificado = bytesDe(_a->arquivo());

    TreinoController& c = iniciado();
    QVERIFY(c.erro() && c.erro()->startsWith(QStringLiteral("Não foi possível abrir o banco de dados: ")));
    QVERIFY(!c.backupEmAndamento());
    QVERIFY(c.recuperacao());
    const QString destino =
        _a->pasta.filePath(QStringLiteral("lumora-danificado-") +
                           hoje().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".db"));
    QCOMPARE(c.recuperacao()->destino, destino);
    QCOMPARE(c.recuperacao()->backup.has_value(), oferecido > 0);
    if (oferecido > 0)
      QCOMPARE(c.recuperacao()->backup->data, hoje().addDays(-oferecido));
    else
      // Nothing to restore: the offer that is not there does nothing.
      QCOMPARE(AmbienteTreino::esperar(c.restaurarBackup()), std::nullopt);
    QVERIFY(c.erro());

    _a->mudancas->clear();
    QCOMPARE(AmbienteTreino::esperar(restaurar ? c.restaurarBackup() : c.comecarDoZero()), std::nullopt);

    QVERIFY2(!c.erro(), qPrintable(c.erro().value_or(QString())));
    QVERIFY(!c.carregando());
    QCOMPARE(c.recuperacao(), std::nullopt);
    QVERIFY(c.sessao());
    QCOMPARE(c.estados().at(QStringLiteral("um")).repeticoes, restaurar ? qint64{oferecido} : qint64{0});
    // The damaged file is kept aside as it was, and the message says where.
    QCOMPARE(bytesDe(destino), danificado);
    QVERIFY(c.aviso());
    QCOMPARE(c.aviso()->tipo, AvisoAoUsuario::Tipo::informacao);
    QVERIFY2(c.aviso()->texto.contains(QDir::toNativeSeparators(destino)), qPrintable(c.aviso()->texto));
    if (restaurar)
      QVERIFY(c.aviso()->texto.startsWith(QStringLiteral("Backup de ") +
                                          hoje().addDays(-oferecido).toString(QStringLiteral("dd/MM/yyyy")) +
                                          QStringLiteral(" restaurado.")));
    QCOMPARE(problemaDoBanco(_a->arquivo()), std::nullopt);
    // The backups are still there, and the day's copy is of the store now in use.
    esperarBackup(c);
    QCOMPARE(listarBackups(_a->arquivo()).size(), size_t(estados.size() + 1));

    // What the recovered store holds is what the next start reads.
    _a->criar(catalogo());
    QCOMPARE(_a->iniciar(), std::nullopt);
    QVERIFY(!_a->c->erro());
    QCOMPARE(_a->c->estados().at(QStringLiteral("um")).repeticoes, restaurar ? qint64{oferecido} : qint64{0});
  }

  void semOferta_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("a folder in the file's place") << "pasta";
    QTest::newRow("a folder that does not exist") << "ausente";
  }

  // What is not the file's own fault is not fixed by putting the file aside: only the message.
  void semOferta() {
    QFETCH(QString, caso);
    QString arquivo = _a->arquivo();
    if (caso == QStringLiteral("pasta"))
      QVERIFY(QDir(_a->pasta.path()).mkdir(QStringLiteral("lumora.db")));
    else
      arquivo = _a->pasta.filePath(QStringLiteral("nada/lumora.db"));
    TreinoController& c = _a->criar(catalogo(), AmbienteTreino::Diagnosticos::ausentes, arquivo);
    QCOMPARE(_a->iniciar(), std::nullopt);
    QVERIFY(c.erro());
    QCOMPARE(c.recuperacao(), std::nullopt);
    QCOMPARE(AmbienteTreino::esperar(c.comecarDoZero()), std::nullopt);
    QVERIFY(c.erro());
    QCOMPARE(QDir(_a->pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             caso == QStringLiteral("pasta") ? QStringList{QStringLiteral("lumora.db")} : QStringList());
  }

  // A backup damaged after it was offered is refused when restored: the store stays where it
  // was, and the offer is made again from what is left.
  void restauracaoRecusada() {
    progresso(1);
    QVERIFY(fazerBackupDoDia(_a->arquivo(), hoje().addDays(-1)));
    progresso(2);
    QVERIFY(estragarCabecalho(_a->arquivo()));
    const QByteArray danificado = bytesDe(_a->arquivo());
    TreinoController& c = iniciado();
    QVERIFY(c.recuperacao() && c.recuperacao()->backup);
    QVERIFY(trocarPorLixo(c.recuperacao()->backup->caminho));

    QCOMPARE(AmbienteTreino::esperar(c.restaurarBackup()), std::nullopt);

    QVERIFY(c.erro());
    QVERIFY2(c.erro()->startsWith(QStringLiteral("Não foi possível restaurar o backup de ") +
                                  hoje().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral(": ")),
             qPrintable(*c.erro()));
    QCOMPARE(bytesDe(_a->arquivo()), danificado);
    QVERIFY(c.recuperacao());
    QCOMPARE(c.recuperacao()->backup, std::nullopt);
  }
};

QTEST_GUILESS_MAIN(TesteRecuperacao)
#include "teste_recuperacao.moc"
