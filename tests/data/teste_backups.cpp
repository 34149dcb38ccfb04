#include "conexao_direta.h"
#include "danos.h"
#include "data/backups.h"
#include "data/banco.h"
#include "data/recuperacao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// The daily backups and the file operations of a recovery, on real database files.

namespace {

const QDate hoje(2024, 3, 10);

QString nomeDoDia(QDate d) {
  return QStringLiteral("lumora-") + d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".db");
}

// Days before `hoje`, written "0 1 2".
QList<QDate> dias(const QString& descricao) {
  QList<QDate> r;
  for (const QString& n : descricao.split(u' ', Qt::SkipEmptyParts))
    r << hoje.addDays(-n.toInt());
  return r;
}

QStringList nomes(const std::vector<Backup>& backups) {
  QStringList r;
  for (const Backup& b : backups)
    r << QFileInfo(b.caminho).fileName();
  return r;
}

} // namespace

class TesteBackups : public QObject {
  Q_OBJECT

  std::optional<QTemporaryDir> _pasta;

  QString arquivo() const { return _pasta->filePath(QStringLiteral("lumora.db")); }
  QString backups() const { return _pasta->filePath(QStringLiteral("backups")); }

  // A store whose progress says which day it was copied on: its latest review has that many failures.
  void progresso(int marca) {
    Banco banco;
    banco.abrir(arquivo());
    EstadoMemoria e(QStringLiteral("for-of"));
    e.repeticoes = marca;
    banco.salvarEstado(e);
    banco.registrarRevisao(RegistroRevisao{QStringLiteral("for-of"), 1, marca, 30, false, false, 90, 3, 2.0,
                                           QStringLiteral("código")});
  }

  static qint64 marcaDe(const QString& arquivo) {
    return ConexaoDireta(arquivo)
        .valor(QStringLiteral("SELECT falhas FROM revisoes ORDER BY id DESC LIMIT 1"))
        .toLongLong();
  }

private Q_SLOTS:
  void init() {
    _pasta.emplace();
    QVERIFY(_pasta->isValid());
  }
  void cleanup() { _pasta.reset(); }

  void backupDoDia_data() {
    QTest::addColumn<QString>("anteriores"); // days before today that already have a backup
    QTest::addColumn<QStringList>("outros"); // other files in the backups folder
    QTest::addColumn<bool>("feito");
    QTest::addColumn<QString>("restam");
    QTest::newRow("the first start of a day makes one") << "" << QStringList() << true << "0";
    QTest::newRow("a later start of the same day makes none") << "0" << QStringList() << false << "0";
    QTest::newRow("a new day adds one") << "1 3" << QStringList() << true << "0 1 3";
    QTest::newRow("seven kept: the oldest go")
        << "1 2 3 4 5 6 7 9" << QStringList() << true << "0 1 2 3 4 5 6";
    QTest::newRow("other files are not backups and stay")
        << "1" << QStringList{QStringLiteral("notas.txt"), QStringLiteral("lumora-velho.db")} << true
        << "0 1";
    QTest::newRow("a copy cut short is made again")
        << "" << QStringList{nomeDoDia(hoje) + QStringLiteral(".parcial")} << true << "0";
  }

  void backupDoDia() {
    QFETCH(QString, anteriores);
    QFETCH(QStringList, outros);
    QFETCH(bool, feito);
    QFETCH(QString, restam);
    const QList<QDate> antes = dias(anteriores);
    // Made as the days went by: the oldest first.
    for (auto d = antes.crbegin(); d != antes.crend(); ++d) {
      progresso(static_cast<int>(d->daysTo(hoje)));
      QVERIFY(fazerBackupDoDia(arquivo(), *d, 100));
    }
    QVERIFY(QDir().mkpath(backups()));
    for (const QString& nome : outros) {
      QFile f(QDir(backups()).filePath(nome));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("não é um backup");
    }
    progresso(0);
    const QByteArray deHoje = bytesDe(QDir(backups()).filePath(nomeDoDia(hoje)));

    QCOMPARE(fazerBackupDoDia(arquivo(), hoje), feito);

    QStringList esperados;
    for (const QDate& d : dias(restam))
      esperados << nomeDoDia(d);
    QCOMPARE(nomes(listarBackups(arquivo())), esperados);
    const QString copia = QDir(backups()).filePath(nomeDoDia(hoje));
    if (feito) {
      // The copy is a sound store holding today's progress.
      QCOMPARE(problemaDoBanco(copia), std::nullopt);
      QCOMPARE(marcaDe(copia), qint64{0});
    } else {
      QCOMPARE(bytesDe(copia), deHoje);
    }
    for (const QDate& d : antes)
      if (QFile::exists(QDir(backups()).filePath(nomeDoDia(d))))
        QCOMPARE(marcaDe(QDir(backups()).filePath(nomeDoDia(d))), d.daysTo(hoje));
    for (const QString& nome : outros)
      QCOMPARE(QFile::exists(QDir(backups()).filePath(nome)), !nome.endsWith(QStringLiteral(".parcial")));
  }

  void rotacaoComORelogio_data() {
    QTest::addColumn<QString>("dias"); // the day (after `hoje`) of each start, in the order they ran
    QTest::addColumn<bool>("sistema"); // the system's clock went along: copies made ahead carry future times
    QTest::addColumn<QString>("restam"); // the days in the names of the copies kept, the last made first
    QTest::newRow("days as they come: the seven newest stay")
        << "0 1 2 3 4 5 6 7 8" << false << "8 7 6 5 4 3 2";
    QTest::newRow("the clock set a year ahead and back: the copies made ahead go in their turn")
        << "0 1 2 365 366 3 4 5 6 7" << false << "7 6 5 4 3 366 365";
    QTest::newRow("the same with the system's clock: copies made later still count as later")
        << "0 1 2 365 366 3 4 5 6 7 8" << true << "8 7 6 5 4 3 366";
    QTest::newRow("back to a day that has its copy: none is made that day")
        << "0 1 2 3 1 4" << false << "4 3 2 1 0";
  }

  // Which copies are the newest is told by when they were made, whatever the clock said: the
  // rotation keeps the seven made last, and the first listed (what a recovery offers) holds the
  // latest progress.
  void rotacaoComORelogio() {
    QFETCH(QString, dias);
    QFETCH(bool, sistema);
    QFETCH(QString, restam);
    const QStringList partidas = dias.split(u' ');
    QMap<QDate, int> marcas;
    for (int i = 0; i < partidas.size(); ++i) {
      const int n = partidas[i].toInt();
      const QDate dia = hoje.addDays(n);
      progresso(i);
      if (!fazerBackupDoDia(arquivo(), dia))
        continue;
      marcas[dia] = i;
      if (sistema && n > 100) {
        QFile copia(QDir(backups()).filePath(nomeDoDia(dia)));
        QVERIFY(copia.open(QIODevice::ReadWrite));
        QVERIFY(
            copia.setFileTime(QDateTime::currentDateTime().addDays(n), QFileDevice::FileModificationTime));
      }
    }
    QStringList esperados;
    for (const QString& n : restam.split(u' '))
      esperados << nomeDoDia(hoje.addDays(n.toInt()));
    const std::vector<Backup> lista = listarBackups(arquivo());
    QCOMPARE(nomes(lista), esperados);
    for (const Backup& b : lista)
      QCOMPARE(marcaDe(b.caminho), qint64{marcas.value(b.data)});
  }

  // A write in progress on the store (its transaction not committed) is not in the copy, and the
  // copy is sound: SQLite copies the last committed state.
  void copiaConsistente() {
    progresso(4);
    ConexaoDireta escritor(arquivo());
    escritor.linhas(QStringLiteral("BEGIN IMMEDIATE"));
    escritor.linhas(QStringLiteral("UPDATE revisoes SET falhas = 99"));
    QVERIFY(fazerBackupDoDia(arquivo(), hoje));
    escritor.linhas(QStringLiteral("COMMIT"));
    const QString copia = QDir(backups()).filePath(nomeDoDia(hoje));
    QCOMPARE(problemaDoBanco(copia), std::nullopt);
    QCOMPARE(marcaDe(copia), qint64{4});
    QCOMPARE(marcaDe(arquivo()), qint64{99});
  }

  void backupQueFalha_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("the backups folder is a file") << "pasta";
    QTest::newRow("the store is not a database") << "lixo";
  }

  void backupQueFalha() {
    QFETCH(QString, caso);
    progresso(1);
    if (caso == QStringLiteral("pasta")) {
      QFile f(backups());
      QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
      QVERIFY(trocarPorLixo(arquivo()));
    }
    QVERIFY_THROWS_EXCEPTION(ErroBanco, fazerBackupDoDia(arquivo(), hoje));
    QVERIFY(listarBackups(arquivo()).empty());
    if (QFileInfo(backups()).isDir())
      QCOMPARE(QDir(backups()).entryList(QDir::Files), QStringList());
  }

  void problemas_data() {
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QString>("motivo"); // part of the reason, or empty for a sound file
    QTest::newRow("a sound store") << ""
                                   << "";
    QTest::newRow("a damaged header") << "cabecalho"
                                      << "corrompido";
    QTest::newRow("not a database") << "lixo"
                                    << "não é um banco de dados";
    QTest::newRow("fails the integrity check") << "indice"
                                               << "verificação de integridade";
    QTest::newRow("an empty file has no tables") << "vazio"
                                                 << "faltam as tabelas";
    QTest::newRow("no file") << "ausente"
                             << "não existe";
  }

  void problemas() {
    QFETCH(QString, dano);
    QFETCH(QString, motivo);
    progresso(1);
    if (dano == QStringLiteral("cabecalho"))
      QVERIFY(estragarCabecalho(arquivo()));
    else if (dano == QStringLiteral("lixo"))
      QVERIFY(trocarPorLixo(arquivo()));
    else if (dano == QStringLiteral("indice"))
      estragarIndice(arquivo());
    else if (dano == QStringLiteral("vazio"))
      QVERIFY(QFile(arquivo()).resize(0));
    else if (dano == QStringLiteral("ausente"))
      QVERIFY(QFile::remove(arquivo()));
    const QByteArray antes = bytesDe(arquivo());
    const std::optional<QString> problema = problemaDoBanco(arquivo());
    if (motivo.isEmpty()) {
      QCOMPARE(problema, std::nullopt);
    } else {
      QVERIFY(problema);
      QVERIFY2(problema->contains(motivo), qPrintable(*problema));
    }
    // Looking never changes the file.
    QCOMPARE(bytesDe(arquivo()), antes);
  }

  // The damaged store moves aside with its journal, under a free name of the day; a journal left
  // beside a new store would be rolled into it.
  void guardarDanificado() {
    progresso(1);
    QVERIFY(estragarCabecalho(arquivo()));
    const QByteArray bytes = bytesDe(arquivo());
    QFile diario(arquivo() + QStringLiteral("-journal"));
    QVERIFY(diario.open(QIODevice::WriteOnly));
    diario.write("diário quente");
    diario.close();
    const QString ocupado = _pasta->filePath(QStringLiteral("lumora-danificado-2024-03-10.db"));
    QVERIFY(QFile(ocupado).open(QIODevice::WriteOnly));

    QCOMPARE(destinoDanificado(arquivo(), hoje),
             _pasta->filePath(QStringLiteral("lumora-danificado-2024-03-10-2.db")));
    const QString guardado = ::guardarDanificado(arquivo(), hoje);

    QCOMPARE(guardado, _pasta->filePath(QStringLiteral("lumora-danificado-2024-03-10-2.db")));
    QCOMPARE(bytesDe(guardado), bytes);
    QCOMPARE(bytesDe(guardado + QStringLiteral("-journal")), QByteArray("diário quente"));
    QVERIFY(!QFile::exists(arquivo()));
    QVERIFY(!QFile::exists(arquivo() + QStringLiteral("-journal")));
    QCOMPARE(bytesDe(ocupado), QByteArray());
  }

  // A backup that turns out damaged when it is restored leaves the store where it was.
  void restauracaoQueFalha() {
    progresso(2);
    QVERIFY(fazerBackupDoDia(arquivo(), hoje.addDays(-1)));
    QVERIFY(estragarCabecalho(arquivo()));
    const QByteArray bytes = bytesDe(arquivo());
    const std::vector<Backup> lista = listarBackups(arquivo());
    QCOMPARE(lista.size(), size_t(1));
    QVERIFY(estragarCabecalho(lista.front().caminho));
    QVERIFY_THROWS_EXCEPTION(ErroBanco, restaurarBackup(arquivo(), lista.front(), hoje));
    QCOMPARE(bytesDe(arquivo()), bytes);
    QCOMPARE(QDir(_pasta->path()).entryList(QDir::Files), QStringList{QStringLiteral("lumora.db")});
  }
};

QTEST_GUILESS_MAIN(TesteBackups)
#include "teste_backups.moc"
