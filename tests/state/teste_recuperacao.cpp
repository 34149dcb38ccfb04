#include "ambiente_treino.h"
#include "data/danos.h"
#include "data/disco_falho.h"
#include "dobro.h"

#include "data/backups.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// The daily backup made by the start-up, the recovery offered when the store is damaged or
// missing beside its backups, and trying again when the start-up failed for another cause,
// through the controller, on real files.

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
  void progresso(qint64 marca, const QString& arquivo = {}) {
    EstadoMemoria e(QStringLiteral("um"));
    e.repeticoes = marca;
    e.estabilidade = 3;
    e.proximaRevisao = AmbienteTreino::inicioDoRelogio;
    Banco banco;
    banco.abrir(arquivo.isEmpty() ? _a->arquivo() : arquivo);
    banco.salvarEstado(e);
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
    QTest::newRow("a store with a damaged table page is damaged") << "pagina"
                                                                  << "bom bom" << true << 1;
    QTest::newRow("a missing store with backups: the newest good one is offered")
        << "ausente"
        << "estragado bom" << true << 2;
    QTest::newRow("a missing store with backups may start from zero") << "ausente"
                                                                      << "bom" << false << 1;
    QTest::newRow("a missing store without a usable backup: only zero") << "ausente"
                                                                        << "estragado" << false << 0;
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
    const bool ausente = dano == QStringLiteral("ausente");
    if (dano == QStringLiteral("cabecalho"))
      QVERIFY(estragarCabecalho(_a->arquivo()));
    else if (dano == QStringLiteral("lixo"))
      QVERIFY(trocarPorLixo(_a->arquivo()));
    else if (dano == QStringLiteral("pagina"))
      QVERIFY(estragarPagina(_a->arquivo()));
    else if (ausente)
      QVERIFY(QFile::remove(_a->arquivo()));
    else
      estragarIndice(_a->arquivo());
    const QByteArray danificado = bytesDe(_a->arquivo());

    TreinoController& c = iniciado();
    QVERIFY(c.erro() && c.erro()->startsWith(QStringLiteral("Não foi possível abrir o banco de dados: ")));
    if (ausente)
      QVERIFY2(c.erro()->contains(QStringLiteral("não foi encontrado, mas há backups dele")),
               qPrintable(*c.erro()));
    QVERIFY(!c.backupEmAndamento());
    QVERIFY(c.recuperacao());
    QVERIFY(!c.podeTentarDeNovo());
    // Nothing was created in the missing store's place.
    QCOMPARE(QFile::exists(_a->arquivo()), !ausente);
    const QString destino =
        _a->pasta.filePath(QStringLiteral("lumora-danificado-") +
                           hoje().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".db"));
    QCOMPARE(c.recuperacao()->destino, ausente ? std::nullopt : std::optional(destino));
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
    QVERIFY(c.aviso());
    QCOMPARE(c.aviso()->tipo, AvisoAoUsuario::Tipo::informacao);
    const QString feito = restaurar ? QStringLiteral("Backup de ") +
                                          hoje().addDays(-oferecido).toString(QStringLiteral("dd/MM/yyyy")) +
                                          QStringLiteral(" restaurado.")
                                    : QStringLiteral("Progresso começado do zero.");
    if (ausente) {
      QVERIFY(!QFile::exists(destino));
      QCOMPARE(c.aviso()->texto, feito);
    } else {
      QCOMPARE(bytesDe(destino), danificado);
      QCOMPARE(c.aviso()->texto, feito + QStringLiteral(" O arquivo danificado foi guardado em ") +
                                     QDir::toNativeSeparators(destino) + u'.');
    }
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

  void causaForaDoArquivo_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("a folder in the file's place") << "pasta"
                                                  << "o caminho é uma pasta";
    QTest::newRow("a folder that does not exist") << "ausente"
                                                  << "a pasta do arquivo não existe";
    QTest::newRow("a write the system refuses (I/O error)") << "escrita"
                                                            << "erro de leitura ou gravação no disco";
    QTest::newRow("a full disk") << "cheio"
                                 << "o disco está cheio";
  }

  // What is not the file's own fault is not fixed by putting the file aside, even with backups
  // beside it: the message, and the whole start-up again once the cause is mended.
  void causaForaDoArquivo() {
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    QString arquivo = _a->arquivo();
    std::optional<DiscoPequeno> disco;
    std::optional<LimiteDeArquivo> limite;
    if (caso == QStringLiteral("cheio")) {
      disco.emplace(_a->pasta.filePath(QStringLiteral("pequeno")));
      if (!disco->montado())
        QSKIP("a small tmpfs needs root to be mounted");
      arquivo = _a->pasta.filePath(QStringLiteral("pequeno/lumora.db"));
    } else if (caso == QStringLiteral("ausente")) {
      arquivo = _a->pasta.filePath(QStringLiteral("nada/lumora.db"));
    }
    const bool comProgresso = caso == QStringLiteral("escrita") || caso == QStringLiteral("cheio");
    if (comProgresso) {
      progresso(4, arquivo);
      QVERIFY(fazerBackupDoDia(arquivo, hoje().addDays(-1)));
    }
    if (caso == QStringLiteral("pasta")) {
      QVERIFY(QDir().mkdir(arquivo));
    } else if (caso == QStringLiteral("cheio")) {
      QVERIFY(disco->encher());
    } else if (caso == QStringLiteral("escrita")) {
      // Less than one page: the first page the opening writes (to its journal) is cut short.
      limite.emplace(1000);
      QVERIFY(limite->posto());
    }
    const QString pasta = QFileInfo(arquivo).absolutePath();
    const QStringList antes = QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray bytes = bytesDe(arquivo);

    TreinoController& c = _a->criar(catalogo(), AmbienteTreino::Diagnosticos::ausentes, arquivo);
    QCOMPARE(_a->iniciar(), std::nullopt);
    if (limite)
      limite->liberar();
    QVERIFY(c.erro());
    QVERIFY2(c.erro()->startsWith(QStringLiteral("Não foi possível abrir o banco de dados: ")) &&
                 c.erro()->contains(motivo),
             qPrintable(*c.erro()));
    QCOMPARE(c.recuperacao(), std::nullopt);
    QVERIFY(c.podeTentarDeNovo());
    QVERIFY(!c.carregando());
    QCOMPARE(AmbienteTreino::esperar(c.comecarDoZero()), std::nullopt);
    QCOMPARE(AmbienteTreino::esperar(c.restaurarBackup()), std::nullopt);
    QVERIFY(c.erro());
    QCOMPARE(QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
    QCOMPARE(bytesDe(arquivo), bytes);

    // Mended, the start-up goes through on the same file.
    if (caso == QStringLiteral("pasta"))
      QVERIFY(QDir().rmdir(arquivo));
    else if (caso == QStringLiteral("ausente"))
      QVERIFY(QDir().mkpath(pasta));
    else if (disco)
      QVERIFY(disco->esvaziar());
    _a->mudancas->clear();
    QCOMPARE(AmbienteTreino::esperar(c.tentarDeNovo()), std::nullopt);
    QVERIFY2(!c.erro(), qPrintable(c.erro().value_or(QString())));
    QVERIFY(!c.carregando());
    QVERIFY(!c.podeTentarDeNovo());
    QVERIFY(c.sessao());
    QCOMPARE(c.estados().at(QStringLiteral("um")).repeticoes, comProgresso ? qint64{4} : qint64{0});
    QVERIFY(_a->mudancas->count() >= 2);
    esperarBackup(c);
    // Trying again when nothing failed does nothing.
    _a->mudancas->clear();
    QCOMPARE(AmbienteTreino::esperar(c.tentarDeNovo()), std::nullopt);
    QCOMPARE(_a->mudancas->count(), 0);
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
