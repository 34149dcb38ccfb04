#pragma once

#include <QtGlobal>

class QMainWindow;

// The library's entry point, resolved by name by the host: builds the application inside the
// host's window. Returns false when the application cannot be built.
extern "C" Q_DECL_EXPORT bool lumora_entrada(QMainWindow* janela);

// Dresses the toolkit in the application's theme as the desktop prefers it (light or dark), for a
// window the host shows before the application is built.
extern "C" Q_DECL_EXPORT void lumora_tema();
