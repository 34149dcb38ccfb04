#include "runner/retrato_diagnosticos.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include <unistd.h>

namespace {

// Node builds a snapshot in a few seconds; one still running after this is stuck.
constexpr auto prazoDaGravacao = std::chrono::minutes(2);

void acrescentarArquivo(QCryptographicHash& hash, const QString& caminho) {
  QFile f(caminho);
  hash.addData(caminho.toUtf8());
  if (f.open(QIODevice::ReadOnly))
    hash.addData(f.readAll());
}

} // namespace

QString pastaDeRetratos() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
      .filePath(QStringLiteral("lumora/diagnosticos"));
}

std::optional<QString> arquivoDoRetrato(const QString& programa, const QString& script,
                                        const QString& pasta) {
  const QString caminho =
      QFileInfo(programa).isAbsolute() ? programa : QStandardPaths::findExecutable(programa);
  const QFileInfo node(caminho);
  const QFileInfo servidor(script);
  if (caminho.isEmpty() || !node.isFile() || !servidor.isFile())
    return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // The Node.js binary, by place, size and time: a snapshot only loads into the build that made it.
  hash.addData(node.canonicalFilePath().toUtf8());
  hash.addData(QByteArray::number(node.size()));
  hash.addData(QByteArray::number(node.lastModified().toMSecsSinceEpoch()));
  // The script and the modules beside it by their content and the packages by their versions; the
  // folder too, since the snapshot remembers where its files are.
  for (const QFileInfo& modulo :
       servidor.dir().entryInfoList({QStringLiteral("*.cjs")}, QDir::Files, QDir::Name))
    acrescentarArquivo(hash, modulo.absoluteFilePath());
  const QDir modulos(servidor.dir().filePath(QStringLiteral("node_modules")));
  for (const char* pacote : {"typescript", "@types/node", "undici-types"})
    acrescentarArquivo(hash, modulos.filePath(QLatin1String(pacote) + QStringLiteral("/package.json")));
  return QDir(pasta).filePath(QStringLiteral("servidor-") +
                              QString::fromLatin1(hash.result().toHex().left(32)) + QStringLiteral(".blob"));
}

GravacaoRetrato::GravacaoRetrato(const QString& programa, const QString& script, QString destino,
                                 QObject* pai)
    : QObject(pai), _destino(std::move(destino)),
      // Two services of one program may build at once (the trainer's and the arena's).
      _temporario(_destino + u'.' + QString::number(QCoreApplication::applicationPid()) + u'.' +
                  QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp")),
      _node(new QProcess(this)) {
  const QDir pasta = QFileInfo(_destino).absoluteDir();
  if (!pasta.mkpath(QStringLiteral("."))) {
    QTimer::singleShot(0, this, [this] { Q_EMIT concluida(false); });
    return;
  }
  // What a build cut short by a crash left behind.
  const QDateTime antigo = QDateTime::currentDateTime().addSecs(-600);
  for (const QFileInfo& t : pasta.entryInfoList({QStringLiteral("servidor-*.tmp")}, QDir::Files))
    if (t.lastModified() < antigo)
      QFile::remove(t.absoluteFilePath());
  // Node writes its file only at the end; an empty one now tells other services a build is under way.
  if (QFile marca(_temporario); marca.open(QIODevice::WriteOnly))
    marca.close();
  _node->setProgram(programa);
  _node->setArguments(
      {QStringLiteral("--snapshot-blob"), _temporario, QStringLiteral("--build-snapshot"), script});
  _node->setWorkingDirectory(QFileInfo(script).absolutePath());
  _node->setStandardInputFile(QProcess::nullDevice());
  _node->setStandardOutputFile(QProcess::nullDevice());
  _node->setStandardErrorFile(QProcess::nullDevice());
  // Whatever the learner does meanwhile comes first.
  _node->setChildProcessModifier([] { [[maybe_unused]] const int r = ::nice(19); });
  connect(_node, &QProcess::finished, this, [this](int codigo, QProcess::ExitStatus estado) {
    _aoTerminar(estado == QProcess::NormalExit && codigo == 0);
  });
  connect(_node, &QProcess::errorOccurred, this, [this](QProcess::ProcessError erro) {
    if (erro == QProcess::FailedToStart)
      _aoTerminar(false);
  });
  auto* prazo = new QTimer(this);
  prazo->setSingleShot(true);
  connect(prazo, &QTimer::timeout, _node, &QProcess::kill);
  prazo->start(prazoDaGravacao);
  _node->start();
}

bool GravacaoRetrato::emCurso(const QString& destino) {
  const QFileInfo alvo(destino);
  const QDateTime recente = QDateTime::currentDateTime().addSecs(
      -std::chrono::duration_cast<std::chrono::seconds>(prazoDaGravacao).count());
  const auto temporarios =
      alvo.absoluteDir().entryInfoList({alvo.fileName() + QStringLiteral(".*.tmp")}, QDir::Files);
  return std::any_of(temporarios.begin(), temporarios.end(),
                     [&](const QFileInfo& t) { return t.lastModified() >= recente; });
}

GravacaoRetrato::~GravacaoRetrato() {
  _node->disconnect(this);
  if (_node->state() != QProcess::NotRunning) {
    _node->kill();
    _node->waitForFinished(2000);
  }
  QFile::remove(_temporario);
}

void GravacaoRetrato::_aoTerminar(bool ok) {
  bool gravado = false;
  if (ok && QFileInfo(_temporario).size() > 0 && !QFileInfo::exists(_destino)) {
    // One snapshot per folder: the ones of older versions only take room.
    const QDir pasta = QFileInfo(_destino).absoluteDir();
    for (const QString& antigo : pasta.entryList({QStringLiteral("servidor-*.blob")}, QDir::Files))
      QFile::remove(pasta.filePath(antigo));
    gravado = QFile::rename(_temporario, _destino);
  }
  QFile::remove(_temporario);
  Q_EMIT concluida(gravado);
}
