#pragma once

#include <QtGlobal>

class QMainWindow;

// The library's entry point, resolved by name by the host: builds the application inside the
// host's window. Returns false when the application cannot be built.
extern "C" Q_DECL_EXPORT bool lumora_entrada(QMainWindow* janela);
