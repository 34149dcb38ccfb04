/*
 * Support for the updater tests: a private download environment, real minisign signatures and a
 * throwaway TLS certificate. Keys and certificates come from running the minisign and openssl
 * commands in temporary folders. A failing minisign aborts the whole run with qFatal, while a
 * failing openssl gives an empty result that the caller can turn into a skip. The environment
 * variables and the default TLS configuration changed here belong to the whole process, so tests
 * that use them cannot run side by side in it.
 */
#include "apoio.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

// Listening without a port lets the system pick a free one. It is read before `close()`, after
// which the server no longer reports it, and connections there are refused as long as no other
// program takes the port.
QString enderecoSemServidor() {
  QTcpServer s;
  s.listen(QHostAddress(QStringLiteral("127.0.0.1")));
  const quint16 porta = s.serverPort();
  s.close();
  return QStringLiteral("http://127.0.0.1:%1").arg(porta);
}

namespace {

// The temporary folder the process started with: key pairs outlive the folders single tests isolate.
const QString temporarioDoProcesso = QDir::tempPath();

// A null value records that the variable was not set, so it is removed again instead of being left
// set to an empty text.
void restaurar(const char* nome, const QByteArray& anterior) {
  if (anterior.isNull())
    qunsetenv(nome);
  else
    qputenv(nome, anterior);
}

// Sorting makes the order independent of the file system and puts a folder right before what it
// holds, which tests rely on when they read the entries by index. A folder that does not exist
// gives an empty list.
QStringList entradas(const QDir& raiz) {
  QStringList nomes;
  QDirIterator it(raiz.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    nomes << raiz.relativeFilePath(it.next());
  nomes.sort();
  return nomes;
}

} // namespace

// The old values are read, and `_raiz` is created, in the member initialisers, before the body
// changes the variables, so the new root itself lies in the previous temporary folder. The
// download folder is not created: that is left to the updater.
DownloadsIsolados::DownloadsIsolados()
    : _cacheAnterior(qgetenv("XDG_CACHE_HOME")), _temporarioAnterior(qgetenv("TMPDIR")) {
  QDir(_raiz.path()).mkpath(QStringLiteral("cache"));
  QDir(_raiz.path()).mkpath(QStringLiteral("tmp"));
  qputenv("XDG_CACHE_HOME", cache().toUtf8());
  qputenv("TMPDIR", _raiz.filePath(QStringLiteral("tmp")).toUtf8());
}

// The body runs before the members are destroyed, so the variables point back to their old places
// before `_raiz` deletes its folders.
DownloadsIsolados::~DownloadsIsolados() {
  restaurar("XDG_CACHE_HOME", _cacheAnterior);
  restaurar("TMPDIR", _temporarioAnterior);
}

QStringList DownloadsIsolados::conteudo() const {
  QStringList nomes = entradas(pasta());
  for (const QString& t : entradas(QDir(_raiz.filePath(QStringLiteral("tmp")))))
    nomes << QStringLiteral("tmp/") + t;
  return nomes;
}

// `-W` makes a key without a password, so minisign does not stop to ask for one. `waitForFinished`
// is also false when the program could not start, which covers a machine without minisign.
ChaveDeTeste::ChaveDeTeste() : _pasta(temporarioDoProcesso + QStringLiteral("/lumora-chave-XXXXXX")) {
  QProcess minisign;
  minisign.setWorkingDirectory(_pasta.path());
  minisign.start(QStringLiteral("minisign"), {"-G", "-W", "-p", "chave.pub", "-s", "chave.key"});
  if (!minisign.waitForFinished(30000) || minisign.exitStatus() != QProcess::NormalExit ||
      minisign.exitCode() != 0)
    qFatal("chave de teste: o minisign não gerou o par de chaves: %s",
           minisign.readAllStandardError().constData());
  _lerPublica();
}

// The copies take the names the generated pair has, so `assinar` works the same for both kinds of
// key.
ChaveDeTeste::ChaveDeTeste(const QString& secreta, const QString& publica)
    : _pasta(temporarioDoProcesso + QStringLiteral("/lumora-chave-XXXXXX")) {
  if (!QFile::copy(secreta, _pasta.filePath(QStringLiteral("chave.key"))) ||
      !QFile::copy(publica, _pasta.filePath(QStringLiteral("chave.pub"))))
    qFatal("chave de teste: não consegui copiar %s e %s", qPrintable(secreta), qPrintable(publica));
  _lerPublica();
}

void ChaveDeTeste::_lerPublica() {
  QFile publica(_pasta.filePath(QStringLiteral("chave.pub")));
  if (!publica.open(QIODevice::ReadOnly))
    qFatal("chave de teste: chave.pub ilegível");
  // The first line of a .pub file is a comment and the second is the key. `value(1)` gives an
  // empty text when there is no second line.
  _publica = QString::fromUtf8(publica.readAll().split('\n').value(1)).trimmed();
}

// The pair is generated on the first call and kept until the process ends, so the tests that need
// no signature do not wait for minisign.
const ChaveDeTeste& ChaveDeTeste::versoes() {
  static const ChaveDeTeste chave;
  return chave;
}

const ChaveDeTeste& ChaveDeTeste::outra() {
  static const ChaveDeTeste chave;
  return chave;
}

// Each call overwrites the same two files in the key's folder, and the signature is read back
// before returning, so earlier results stay valid.
QByteArray ChaveDeTeste::assinar(const QByteArray& conteudo, const QString& comentario, bool legado) const {
  const QString arquivo = _pasta.filePath(QStringLiteral("assinado"));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
    qFatal("chave de teste: não consegui gravar o arquivo a assinar");
  // Closing flushes the content to disk before minisign, another process, reads it.
  f.close();
  QStringList argumentos{"-S", "-s", "chave.key", "-m", arquivo, "-x", "assinado.minisig", "-t", comentario};
  if (legado)
    argumentos << QStringLiteral("-l");
  QProcess minisign;
  minisign.setWorkingDirectory(_pasta.path());
  minisign.start(QStringLiteral("minisign"), argumentos);
  if (!minisign.waitForFinished(30000) || minisign.exitStatus() != QProcess::NormalExit ||
      minisign.exitCode() != 0)
    qFatal("chave de teste: o minisign não assinou: %s", minisign.readAllStandardError().constData());
  QFile assinatura(_pasta.filePath(QStringLiteral("assinado.minisig")));
  if (!assinatura.open(QIODevice::ReadOnly))
    qFatal("chave de teste: assinatura ilegível");
  return assinatura.readAll();
}

std::optional<QSslConfiguration> tlsDeTeste(const QString& pasta) {
  const QString chave = QDir(pasta).filePath(QStringLiteral("chave.pem"));
  const QString certificado = QDir(pasta).filePath(QStringLiteral("certificado.pem"));
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", chave, "-out", certificado, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                 "subjectAltName=IP:127.0.0.1,IP:127.0.0.2"});
  if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
      openssl.exitCode() != 0)
    return std::nullopt;
  QFile arquivoChave(chave);
  QFile arquivoCertificado(certificado);
  if (!arquivoChave.open(QIODevice::ReadOnly) || !arquivoCertificado.open(QIODevice::ReadOnly))
    return std::nullopt;
  const QSslKey k(&arquivoChave, QSsl::Ec);
  const QSslCertificate c(&arquivoCertificado);
  if (k.isNull() || c.isNull())
    return std::nullopt;

  // The certificate joins the process-wide default first, so clients that use the default
  // configuration accept it. The server's configuration is a separate copy that also carries the
  // private key.
  QSslConfiguration cliente = QSslConfiguration::defaultConfiguration();
  cliente.addCaCertificate(c);
  QSslConfiguration::setDefaultConfiguration(cliente);
  QSslConfiguration servidor = QSslConfiguration::defaultConfiguration();
  servidor.setLocalCertificate(c);
  servidor.setPrivateKey(k);
  // The server does not ask its clients for a certificate.
  servidor.setPeerVerifyMode(QSslSocket::VerifyNone);
  return servidor;
}
