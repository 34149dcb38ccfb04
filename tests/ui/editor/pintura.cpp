/*
 * Reads colours and underlines back from the formats in each block's layout and writes them as
 * digits, one per code unit, so highlighting can be compared with token classes as plain strings.
 */
#include "pintura.h"

#include "ui/tema/paleta.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

int classeDaCor(const QColor& cor, const Paleta& p) {
  const QColor cores[] = {p.texto,           p.sintaxeComentario,   p.sintaxeTexto, p.sintaxeNumero,
                          p.sintaxeControle, p.sintaxePalavraChave, p.sintaxeTipo,  p.sintaxeFuncao};
  for (int i = 0; i < 8; ++i)
    if (cores[i] == cor)
      return i;
  // 9 marks a colour that none of the eight entries has.
  return 9;
}

} // namespace

Pintura pintura(const QTextDocument& doc, const Paleta& paleta) {
  Pintura r;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // b.length() counts the block separator, so "ab" has length 3 and gets two marks.
    QString classes(b.length() - 1, u'?');
    QString niveis(b.length() - 1, u'0');
    for (const QTextLayout::FormatRange& f : b.layout()->formats()) {
      for (int i = f.start; i < f.start + f.length; ++i) {
        classes[i] = QChar(u'0' + classeDaCor(f.format.foreground().color(), paleta));
        if (f.format.underlineStyle() == QTextCharFormat::WaveUnderline)
          niveis[i] = f.format.underlineColor() == paleta.falha ? u'2' : u'1';
      }
    }
    r.classes += classes;
    r.niveis += niveis;
    if (b.next().isValid()) {
      r.classes += b.userState() == 1 ? u'1' : b.userState() == 2 ? u'2' : u'0';
      r.niveis += u'0';
    }
  }
  return r;
}
