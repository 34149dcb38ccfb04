#include "arena/simulador.h"

#include "domain/texto_embutido.h"

// The resource's name is global; its registration must be named outside any namespace.
static void registrarTextoArena() {
  Q_INIT_RESOURCE(arena_js);
}

const QString& textoSimulador() {
  static const QString texto = [] {
    registrarTextoArena();
    return textoEmbutido(QStringLiteral(":/js/simulador.mjs"));
  }();
  return texto;
}
