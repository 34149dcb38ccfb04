#pragma once

#include "editor/valor_editor.h"

#include <QString>

// Editor values written as text: "‸" marks a caret, "«" the base and "»" the extent of a
// selection; without marks the value has no selection.
inline ValorEditor valor(QString marcado) {
  ValorEditor v;
  const qsizetype cursor = marcado.indexOf(u'‸');
  if (cursor >= 0) {
    marcado.remove(cursor, 1);
    v.selecao = Selecao::em(cursor);
  } else if (marcado.contains(u'«')) {
    qsizetype base = marcado.indexOf(u'«');
    qsizetype extensao = marcado.indexOf(u'»');
    if (extensao > base)
      --extensao;
    else
      --base;
    marcado.remove(u'«');
    marcado.remove(u'»');
    v.selecao = Selecao{base, extensao};
  }
  v.texto = marcado;
  return v;
}

inline QString marcado(const ValorEditor& v) {
  QString t = v.texto;
  const Selecao& s = v.selecao;
  if (!s.valida() || s.fim() > t.size())
    return t;
  if (s.recolhida())
    return t.insert(s.base, u'‸');
  // Insert the later mark first so the earlier offset stays good.
  if (s.base > s.extensao)
    return t.insert(s.base, u'«').insert(s.extensao, u'»');
  return t.insert(s.extensao, u'»').insert(s.base, u'«');
}
