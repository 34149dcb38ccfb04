#include "apoio.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

QString enderecoSemServidor() {
  QTcpServer s;
  s.listen(QHostAddress(QStringLiteral("127.0.0.1")));
  const quint16 porta = s.serverPort();
  s.close();
  return QStringLiteral("http://127.0.0.1:%1").arg(porta);
}

QStringList TemporarioIsolado::conteudo() const {
  QStringList nomes;
  QDirIterator it(_raiz.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    nomes << raiz().relativeFilePath(it.next());
  nomes.sort();
  return nomes;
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

  QSslConfiguration cliente = QSslConfiguration::defaultConfiguration();
  cliente.addCaCertificate(c);
  QSslConfiguration::setDefaultConfiguration(cliente);
  QSslConfiguration servidor = QSslConfiguration::defaultConfiguration();
  servidor.setLocalCertificate(c);
  servidor.setPrivateKey(k);
  servidor.setPeerVerifyMode(QSslSocket::VerifyNone);
  return servidor;
}
