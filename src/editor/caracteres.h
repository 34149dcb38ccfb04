#pragma once

#include <QChar>

// Character classes with the meaning JavaScript regular expressions give them (no Unicode mode).
namespace caracteres {

// \w: ASCII letters, digits and "_".
inline bool palavraRegex(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// [\w$]: the characters of a word for the editing commands and the auto-closing input.
inline bool palavra(QChar c) {
  return palavraRegex(c) || c == u'$';
}

inline bool digito(QChar c) {
  return c.unicode() >= '0' && c.unicode() <= '9';
}

// \s: ASCII white space, line terminators and the Unicode space separators.
inline bool espaco(QChar c) {
  switch (c.unicode()) {
  case 0x09:
  case 0x0A:
  case 0x0B:
  case 0x0C:
  case 0x0D:
  case 0x20:
  case 0xA0:
  case 0x1680:
  case 0x2028:
  case 0x2029:
  case 0x202F:
  case 0x205F:
  case 0x3000:
  case 0xFEFF: return true;
  default: return c.unicode() >= 0x2000 && c.unicode() <= 0x200A;
  }
}

// What "." refuses: the line terminators.
inline bool terminador(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x0A || u == 0x0D || u == 0x2028 || u == 0x2029;
}

} // namespace caracteres
