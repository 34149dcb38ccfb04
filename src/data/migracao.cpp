/*
 * Makes the safety copy a migration needs and words the refusal of newer files. The copy goes
 * through fixed steps: create the folder, find a free name, copy, then flush the file and its
 * folder entry. Only then is the path returned, so a caller that migrates afterwards has something
 * to go back to.
 */
#include "data/migracao.h"

#include "data/backups.h"
#include "data/disco.h"
#include "data/erro_banco.h"
#include "data/esquema.h"

#include <QDir>
#include <QFileInfo>

QString guardarAntesDeMigrar(const QString& arquivoBanco, int versao, QDate hoje) {
  const QString acao =
      QStringLiteral("não foi possível guardar uma cópia antes de atualizar o banco de dados");
  const QString pasta = pastaDeBackups(arquivoBanco);
  if (!QDir().mkpath(pasta))
    throw ErroBanco(acao, QStringLiteral("não foi possível criar a pasta ") + QDir::toNativeSeparators(pasta),
                    CausaErroBanco::outra);
  const QFileInfo banco(arquivoBanco);
  const QString base = banco.completeBaseName() + QStringLiteral("-versao-") + QString::number(versao) +
                       u'-' + hoje.toString(Qt::ISODate);
  // A store without an extension gets a copy without one, rather than a name ending in a dot.
  const QString sufixo = banco.suffix().isEmpty() ? QString() : u'.' + banco.suffix();
  QString destino = QDir(pasta).filePath(base + sufixo);
  // Earlier copies are never overwritten: a second one on the same day ends in "-2".
  for (int n = 2; QFileInfo::exists(destino); ++n)
    destino = QDir(pasta).filePath(base + u'-' + QString::number(n) + sufixo);
  copiarBanco(arquivoBanco, destino);
  // On the disk before the migration writes: the copy is what a failed one leaves to go back to.
  gravarNoDisco(destino, acao);
  gravarPastaNoDisco(pasta, acao);
  return destino;
}

QString motivoVersaoNova(int versao) {
  return QStringLiteral("o arquivo foi gravado por uma versão mais nova do Lumora (esquema %1; esta versão "
                        "conhece até o %2). Atualize o Lumora para abri-lo; o arquivo não foi alterado")
      .arg(versao)
      .arg(versaoDoEsquema);
}
