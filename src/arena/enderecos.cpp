/*
 * Fills in the address placeholders, working on its own copy of the text.
 */
#include "arena/enderecos.h"

QString comEnderecos(QString texto) {
  return texto.replace(QStringLiteral("__URL_CARTA__"), urlCarta)
      .replace(QStringLiteral("__URL_RELATORIO__"), urlRelatorio);
}
