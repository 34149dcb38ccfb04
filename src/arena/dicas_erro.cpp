/*
 * Matches an error against a fixed list of patterns, from the most specific to the most general,
 * and returns the advice of the first that fits.
 */
#include "arena/dicas_erro.h"

#include <QRegularExpression>

std::optional<QString> explicarErroArena(const QString& mensagem, const QString& textoDaLinha) {
  static const QRegularExpression ternarioNoIf(QStringLiteral(R"(\bif\s*\(.*\)\s*\?)"));
  static const QRegularExpression naoDefinido(QStringLiteral(R"((\w+) is not defined)"));

  // Looks at the line, not the message, so `if (x) ? a() : b();` gets this advice rather than the
  // general syntax one below.
  if (ternarioNoIf.match(textoDaLinha).hasMatch())
    return QStringLiteral(
        "Você misturou `if` com o operador ternário. Use um dos dois: "
        "`heroi.hp <= 5 ? curar() : atacar();` ou `if (heroi.hp <= 5) curar(); else atacar();`");
  // For "curra is not defined" the captured name makes the advice open with "`curra` não existe".
  if (const auto m = naoDefinido.match(mensagem); m.hasMatch())
    return u'`' + m.captured(1) +
           QStringLiteral(
               "` não existe. Confira a digitação: os comandos desta fase estão na lista de comandos.");
  if (mensagem.contains(QStringLiteral("of null")) || mensagem.contains(QStringLiteral("of undefined")))
    return QStringLiteral(
        "Você leu um campo de algo que é `null`: quando não sobra inimigo, `inimigo` é `null`. "
        "Teste antes com `if (inimigo)` ou `while (inimigo)`.");
  // Must precede the next test: "SyntaxError: Unexpected end of input" and "'}' esperado" would
  // match that one too.
  if (mensagem.contains(QStringLiteral("end of input")) || mensagem.contains(QStringLiteral("'}' esperado")))
    return QStringLiteral("Faltou fechar algo: cada `{` precisa do seu `}` e cada `(` do seu `)`.");
  if (mensagem.contains(QStringLiteral("SyntaxError")) || mensagem.contains(QStringLiteral("esperad")))
    return QStringLiteral(
        "Tem algo fora do lugar nesta linha: confira parênteses, chaves e a ordem das palavras.");
  return std::nullopt;
}
