/*
 * Gives one run a private folder that lives as long as its object. The constructor has a base
 * folder created and checked, makes a uniquely named folder in it and keeps a descriptor open on
 * that. Writes go through the descriptor, and the destructor hands it to the removal before
 * closing it. The first failure stays in _motivo, and later writes then refuse at once.
 */
#include "runner/pasta_execucao.h"

#include "runner/remocao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The folder `caminho` by its real path, with no link left in it.
std::optional<QString> real(const QString& caminho) {
  char* r = ::realpath(QFile::encodeName(caminho).constData(), nullptr);
  if (!r)
    return std::nullopt;
  const QString texto = QFile::decodeName(r);
  std::free(r);
  return texto;
}

// `pasta`, made private, when it and every folder above it are safe.
CaminhoOuMotivo segura(const QString& pasta) {
  // Creation comes first because realpath needs an existing path. The check above it gets the
  // resolved path, since pastaInsegura uses lstat and would reject a link.
  const CaminhoOuMotivo propria = pastaPropria(pasta);
  if (!propria.ok())
    return propria;
  const std::optional<QString> canonica = real(propria.caminho);
  if (!canonica)
    return {QString(), motivoDoErro(errno, propria.caminho)};
  if (const std::optional<QString> insegura = pastaInsegura(*canonica))
    return {QString(),
            QStringLiteral("outros usuários podem escrever em %1, acima de %2").arg(*insegura, *canonica)};
  return {*canonica, QString()};
}

} // namespace

CaminhoOuMotivo baseDasExecucoes() {
  // The session's own folder, which the system makes for the user alone; never made here.
  const QString sessao = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A relative or missing session folder, or one that segura refuses, falls through to the cache,
  // and its reason is dropped.
  if (QDir::isAbsolutePath(sessao) && QFileInfo(sessao).isDir())
    if (const CaminhoOuMotivo r = segura(QDir(sessao).filePath(QStringLiteral("lumora"))); r.ok())
      return r;
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty())
    return {QString(), QStringLiteral("não há pasta de cache do usuário")};
  return segura(QDir(cache).filePath(QStringLiteral("lumora/execucoes")));
}

QString mensagemDePreparo(const QString& motivo) {
  return QStringLiteral("Não foi possível preparar a execução: ") + motivo + u'.';
}

PastaDeExecucao::PastaDeExecucao() {
  const CaminhoOuMotivo base = baseDasExecucoes();
  if (!base.ok()) {
    _motivo = base.motivo;
    return;
  }
  // mkdtemp overwrites the six X's in this buffer, so modelo holds the real name afterwards.
  QByteArray modelo = QFile::encodeName(QDir(base.caminho).filePath(QStringLiteral("lumora_XXXXXX")));
  if (!::mkdtemp(modelo.data())) {
    _motivo = motivoDoErro(errno, base.caminho);
    return;
  }
  _caminho = QFile::decodeName(modelo);
  _fd = ::open(modelo.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // _caminho stays set here, so the destructor still removes the folder, passing -1.
  if (_fd < 0)
    _motivo = motivoDoErro(errno, _caminho);
}

PastaDeExecucao::~PastaDeExecucao() {
  if (_caminho.isEmpty())
    return;
  removerPasta(_fd, QFile::encodeName(_caminho).constData());
  if (_fd >= 0)
    ::close(_fd);
}

QString PastaDeExecucao::arquivo(const QString& nome) const {
  return _caminho + u'/' + nome;
}

bool PastaDeExecucao::gravar(const QString& nome, const QString& texto) {
  if (_motivo)
    return false;
  // O_EXCL makes a second write of the same name fail instead of replacing the file.
  const int fd = ::openat(_fd, QFile::encodeName(nome).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  int erro = fd < 0 ? errno : 0;
  const QByteArray dados = texto.toUtf8();
  // A short write moves feito on: after 4 of 10 bytes, the next call sends 6 from offset 4. EINTR
  // just retries.
  for (qsizetype feito = 0; !erro && feito < dados.size();) {
    const ssize_t n = ::write(fd, dados.constData() + feito, static_cast<size_t>(dados.size() - feito));
    if (n > 0)
      feito += n;
    else if (n < 0 && errno != EINTR)
      erro = errno;
  }
  // close can report a delayed write failure; an earlier error takes precedence.
  if (fd >= 0 && ::close(fd) != 0 && !erro && errno != EINTR)
    erro = errno;
  if (erro)
    _motivo = motivoDoErro(erro, arquivo(nome));
  return !erro;
}
