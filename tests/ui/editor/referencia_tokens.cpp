/*
 * Builds one regular expression with eight capture groups and runs it over the whole text,
 * painting each match with the class of the group that took part. The expression is compiled once
 * and reused by later calls; text outside the matches stays 0. digitos then turns the classes into
 * a string of the same length.
 */
#include "referencia_tokens.h"

#include <QRegularExpression>

namespace {

QRegularExpression expressao() {
  const QString espaco =
      QStringLiteral("[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}"
                     "\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]");
  const QString qualquer = QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
  QString p = QStringLiteral("(//[^\\n]*|/\\*[\\s\\S]*?\\*/"
                             ")|(\"(?:[^\"\\\\\\n]|\\\\.)*\"|'(?:[^'\\\\\\n]|\\\\.)*'|`(?:[^`\\\\]|\\\\.)*`)|"
                             "\\b(\\d+(?:\\.\\d+)?)\\b|"
                             "\\b(if|else|for|of|in|while|do|switch|case|break|continue|default|return|throw|"
                             "try|catch|finally|import|"
                             "export|from|await)\\b|"
                             "\\b(const|let|var|function|new|class|extends|type|interface|true|false|null|"
                             "undefined|typeof|instanceof|"
                             "async|this|as|keyof|readonly)\\b|"
                             "\\b(number|string|boolean|void|any|unknown|never|object|bigint|symbol)\\b|"
                             "([A-Za-z_$][\\w$]*)(?=\\s*\\()|\\b([A-Z][\\w$]*)\\b");
  // Touches just the escapes in the three quoted forms: the number's decimal point has a single
  // backslash before it, so it stays.
  p.replace(QStringLiteral("\\\\."), QStringLiteral("\\\\") + qualquer);
  p.replace(QStringLiteral("(?=\\s*"), QStringLiteral("(?=") + espaco + u'*');
  QRegularExpression r(p);
  Q_ASSERT(r.isValid());
  return r;
}

} // namespace

QList<unsigned char> classesPelaExpressao(const QString& texto) {
  static const QRegularExpression r = expressao();
  QList<unsigned char> classes(texto.size(), 0);
  auto it = r.globalMatch(texto);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    for (int g = 1; g <= 8; ++g) {
      if (m.capturedStart(g) < 0)
        continue;
      // Group 8, a capitalised name, shares class 6 with the built-in type names: "Foo" gives 666,
      // while "Foo(" matches group 7 first and gives 7770.
      std::fill(classes.begin() + m.capturedStart(), classes.begin() + m.capturedEnd(),
                static_cast<unsigned char>(g == 8 ? 6 : g));
      break;
    }
  }
  return classes;
}

QString digitos(const QList<unsigned char>& classes) {
  QString s;
  for (const unsigned char c : classes)
    s += QChar(u'0' + c);
  return s;
}
