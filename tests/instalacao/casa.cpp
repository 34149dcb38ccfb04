/*
 * Runs programs inside a separate home folder and reports what they left there. ambiente() builds
 * the environment that rodar() hands to rodarCom(), while the other methods read the disk afresh
 * at each call: version links, diary, file tree and download folders. Nothing is cached, so a call
 * made while a program still runs sees the state of that moment.
 */
#include "casa.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

Casa::Casa(QString pasta, QString dados) : _home(std::move(pasta)), _dados(std::move(dados)) {
  QDir(_home).mkpath(QStringLiteral("tmp"));
  QDir(_home).mkpath(QStringLiteral("run"));
  // Access for the owner alone is what the XDG rules demand of XDG_RUNTIME_DIR, which ambiente()
  // points here.
  QFile::setPermissions(_home + QStringLiteral("/run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment Casa::ambiente() const {
  QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
  // keys() returns a separate list, so entries can be removed during the loop. The purge must
  // precede the inserts below, which set XDG_ and LUMORA_ names of their own.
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
  if (!_dados.isEmpty())
    a.insert(QStringLiteral("XDG_DATA_HOME"), _dados);
  return a;
}

namespace {

QString alvo(const QString& link) {
  // A link whose target is gone still yields the target's name; a real folder or a missing path
  // yields an empty string.
  const QFileInfo i(link);
  return i.isSymLink() ? QFileInfo(i.symLinkTarget()).fileName() : QString();
}

} // namespace

QString Casa::atual() const {
  return alvo(raiz() + QStringLiteral("/atual"));
}

QString Casa::anterior() const {
  return alvo(raiz() + QStringLiteral("/anterior"));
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
  // System makes the iterator list dangling links too. Without FollowSymlinks it does not descend
  // into linked folders.
  QDirIterator it(_home, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo i(it.next());
    const QString nome = QDir(_home).relativeFilePath(i.filePath());
    // Links are tested first because isDir() follows them and would record a linked folder as a
    // real one.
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

QStringList Casa::downloads(qint64 pid) const {
  // This path shows the file system as that process sees it. It serves only for looking: the
  // returned paths leave it out.
  const QString vista = pid ? QStringLiteral("/proc/%1/root").arg(pid) : QString();
  QStringList achados;
  for (const QString& pasta : {cache() + QStringLiteral("/lumora/atualizacoes"), temporario()}) {
    for (const QString& nome : QDir(vista + pasta)
                                   .entryList({QStringLiteral("lumora_atualizacao_*")},
                                              QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
      achados << pasta + u'/' + nome;
  }
  return achados;
}

Casa::Resultado Casa::rodar(const QString& programa, const QStringList& argumentos) const {
  return rodarCom(ambiente(), programa, argumentos, _home);
}

Casa::Resultado rodarCom(const QProcessEnvironment& ambiente, const QString& programa,
                         const QStringList& argumentos, const QString& pasta) {
  QProcess p;
  p.setProcessEnvironment(ambiente);
  p.setWorkingDirectory(pasta);
  p.start(programa, argumentos);
  Casa::Resultado r;
  // A program that cannot start also ends up here, with codigo still -1. The second wait lets the
  // killed process finish before `p` is destroyed.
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
  // The name may itself contain parentheses, so the last one counts: in "42 (a) b) Z 1" the state,
  // Z, stands two characters after it.
  return fim >= 0 && linha.mid(fim + 2, 1) != "Z";
}
