#include "apoio.h"

#include <QDirIterator>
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
