#pragma once

#include <QList>
#include <QStringView>

#include <limits>
#include <optional>

// The token classes of code, one per UTF-16 code unit: 0 plain, 1 comment, 2 string or template,
// 3 number, 4 control keyword, 5 declaration or value keyword, 6 type name, 7 name before "(".
//
// The classes are those of one JavaScript regular expression walked over the whole text:
//
//   (//[^\n]*|/\*[\s\S]*?\*/)|("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|`(?:[^`\\]|\\.)*`)|
//   \b(\d+(?:\.\d+)?)\b|\b(if|else|...|await)\b|\b(const|let|...|readonly)\b|
//   \b(number|string|...|symbol)\b|([A-Za-z_$][\w$]*)(?=\s*\()|\b([A-Z][\w$]*)\b
//
// Here that walk is done one line at a time, so the editor can redo only the lines an edit
// touches. A line starts in one of three states (plain, inside a block comment, inside a
// template); a construct that goes past its line (a block comment, a template, the white space
// before a "(") is settled by asking about the lines after it, as the expression would look ahead.
namespace tokens {

enum class Estado : unsigned char { normal, comentario, modelo };

// Line index standing for "the end of the text decided it".
inline constexpr qsizetype ateOFim = std::numeric_limits<qsizetype>::max() / 4;

// Whether a construct that goes on past its line holds, and the line that decided it.
struct Desfecho {
  bool vale = false;
  qsizetype linha = ateOFim;
};

// Answers about the lines that follow the one being walked, from line `linha` on.
class Adiante {
public:
  virtual ~Adiante() = default;
  // A block comment open at the start of `linha`: whether some line from there holds "*/".
  virtual Desfecho comentario(qsizetype linha) = 0;
  // A template open at the start of `linha`: whether it closes before a bad escape or the end.
  virtual Desfecho modelo(qsizetype linha) = 0;
  // Whether the first character from the start of `linha` on that is not white space is "(".
  virtual Desfecho parentese(qsizetype linha) = 0;
};

struct Varredura {
  Estado fim = Estado::normal;
  // The farthest line the walk of this line depended on (the line itself when no other).
  qsizetype alcance = 0;
};

// Walks line number `indice` (its text without the line break), which starts in state
// `inicio`; writes one class per code unit into `classes`.
Varredura varrerLinha(QStringView linha, qsizetype indice, Estado inicio, Adiante& adiante,
                      unsigned char* classes);

// What one line tells about constructs that are open at its start.
enum class Fim { fecha, falha, segue };
struct NaLinha {
  Fim fim = Fim::segue;
  qsizetype pos = -1; // the closing backtick, for Fim::fecha
};
// A template open at `de`: where it closes within the line, fails, or goes on to the next.
NaLinha modeloNaLinha(QStringView linha, qsizetype de);
// Index of the first code unit that is not white space, or -1.
qsizetype primeiroNaoEspaco(QStringView linha);

} // namespace tokens

// The token class of every UTF-16 code unit of `texto` (line breaks inside a block comment or a
// template take its class).
QList<unsigned char> classesDeToken(QStringView texto);
