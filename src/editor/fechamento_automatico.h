#pragma once

#include "editor/valor_editor.h"

#include <optional>

// The input filter between the keyboard and the editor text. It sees the value before a change
// and the one proposed after it, and returns the value to take: one typed character closes
// brackets and quotes, types over a closer, wraps a selection or pulls a closing bracket back
// one indentation step; a backspace between an empty pair removes both. Every other change,
// and any change while an input method composes, passes unchanged. It holds no state.
class FechamentoAutomatico {
public:
  ValorEditor filtrar(const ValorEditor& antigo, const ValorEditor& novo) const;

private:
  static std::optional<ValorEditor> _digitado(const ValorEditor& antigo, QChar c);
};
