#include "casa.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

Casa::Casa(QString pasta) : _home(std::move(pasta)) {
  QDir(_home).mkpath(QStringLiteral("tmp"));
  QDir(_home).mkpath(QStringLiteral("run"));
  QFile::setPermissions(_home + QStringLiteral("/run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment Casa::ambiente() const {
  QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
  for (const QString& nome : a.keys()) {
    if (nome.startsWith(QLatin1String("XDG_")) || nome.startsWith(QLatin1String("LUMORA_")) ||
        nome == QLatin1String("DISPLAY") || nome == QLatin1String("WAYLAND_DISPLAY") ||
        nome == QLatin1String("DBUS_SESSION_BUS_ADDRESS"))
      a.remove(nome);
  }
  a.insert(QStringLiteral("HOME"), _home);
  a.insert(QStringLiteral("TMPDIR"), temporario());
  a.insert(QStringLiteral("XDG_RUNTIME_DIR"), _home + QStringLiteral("/run"));
  a.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
  a.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  a.insert(QStringLiteral("LUMORA_TESTE_ATUALIZACAO"), diario());
  return a;
}

QString Casa::atual() const {
  const QFileInfo link(raiz() + QStringLiteral("/atual"));
  return link.isSymLink() ? QFileInfo(link.symLinkTarget()).fileName() : QString();
}

QList<QJsonObject> Casa::linhasDoDiario() const {
  QList<QJsonObject> linhas;
  QFile f(diario());
  if (!f.open(QIODevice::ReadOnly))
    return linhas;
  for (const QByteArray& l : f.readAll().split('\n')) {
    if (!l.isEmpty())
      linhas << QJsonDocument::fromJson(l).object();
  }
  return linhas;
}

QStringList Casa::retrato() const {
  QStringList r;
  QDirIterator it(_home, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo i(it.next());
    const QString nome = QDir(_home).relativeFilePath(i.filePath());
    if (i.isSymLink())
      r << nome + QStringLiteral(" -> ") + i.symLinkTarget();
    else if (i.isDir())
      r << nome + u'/';
    else
      r << nome + QStringLiteral(" %1 %2").arg(i.size()).arg(i.lastModified().toMSecsSinceEpoch());
  }
  r.sort();
  return r;
}

QStringList Casa::retratoDaInstalacao() const {
  QStringList r = retrato();
  r.removeIf([](const QString& e) {
    return !e.startsWith(QLatin1String(".local/share/lumora")) &&
           !e.startsWith(QLatin1String(".local/share/applications")) &&
           !e.startsWith(QLatin1String(".local/share/icons"));
  });
  return r;
}

QStringList Casa::downloads() const {
  return QDir(temporario())
      .entryList({QStringLiteral("lumora_atualizacao_*")},
                 QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

Casa::Resultado Casa::rodar(const QString& programa, const QStringList& argumentos) const {
  QProcess p;
  p.setProcessEnvironment(ambiente());
  p.setWorkingDirectory(_home);
  p.start(programa, argumentos);
  Resultado r;
  if (!p.waitForFinished(180000)) {
    p.kill();
    p.waitForFinished();
    r.erros = QStringLiteral("não terminou: ") + programa;
    return r;
  }
  r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.saida = QString::fromUtf8(p.readAllStandardOutput());
  r.erros = QString::fromUtf8(p.readAllStandardError());
  return r;
}

bool processoVivo(qint64 pid) {
  QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!estado.open(QIODevice::ReadOnly))
    return false;
  const QByteArray linha = estado.readAll();
  // The state follows the command name in parentheses.
  const qsizetype fim = linha.lastIndexOf(')');
  return fim >= 0 && linha.mid(fim + 2, 1) != "Z";
}
