/*
 * Checks the user's code against the restrictions of a phase by counting pattern matches in its
 * text, without running it. Comments are removed first, so a commented-out `atacar()` does not
 * count.
 */
#include "arena/regras_codigo.h"

#include <QRegularExpression>

QString semComentarios(const QString& codigo) {
  static const QRegularExpression comentario(QStringLiteral(R"(/\*[\s\S]*?\*/|//[^\n]*)"));
  return QString(codigo).remove(comentario);
}

std::optional<QString> violacao(const Fase& fase, const QString& codigo) {
  const QString limpo = semComentarios(codigo);
  for (const Restricao& r : fase.restricoes) {
    const QRegularExpression expressao(r.expressao);
    qint64 vezes = 0;
    for (auto it = expressao.globalMatch(limpo); it.hasNext(); it.next())
      ++vezes;
    // `maximo` itself is still allowed: with 1, the second match breaks the rule.
    if (vezes > r.maximo)
      return r.mensagem;
  }
  return std::nullopt;
}

const QStringList& nomesDoJogo() {
  static const QStringList nomes{QStringLiteral("atacar"),   QStringLiteral("curar"),
                                 QStringLiteral("defender"), QStringLiteral("esperar"),
                                 QStringLiteral("parar"),    QStringLiteral("equipar"),
                                 QStringLiteral("recrutar"), QStringLiteral("heroi"),
                                 QStringLiteral("inimigo"),  QStringLiteral("inimigos")};
  return nomes;
}
