/*
 * Reads an embedded file whole, so callers get its complete text or never return.
 */
#include "domain/texto_embutido.h"

#include <QFile>

QString textoEmbutido(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly))
    qFatal("recurso embutido ausente: %s", qPrintable(caminho));
  return QString::fromUtf8(arquivo.readAll());
}
