#include "processos_filhos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QStringList processosFilhos() {
  const QString eu = QString::number(QCoreApplication::applicationPid());
  QStringList r;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
      continue;
    // pid (name) state ppid …; the name may hold blanks and parentheses, so read after the last ')'.
    const QString texto = QString::fromUtf8(stat.readAll());
    const qsizetype fecha = texto.lastIndexOf(u')');
    const QStringList depois = texto.mid(fecha + 2).split(u' ');
    if (depois.size() > 1 && depois[1] == eu)
      r << pid + u' ' + texto.mid(texto.indexOf(u'(') + 1, fecha - texto.indexOf(u'(') - 1);
  }
  return r;
}
