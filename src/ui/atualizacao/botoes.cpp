/*
 * Builds both button looks as style sheets, with hover and press colours worked out from the
 * colours passed in. Those colours are copied into the sheet as text, so callers must style the
 * button again after a palette change.
 */
#include "ui/atualizacao/botoes.h"

#include "ui/tema/paleta.h"

#include <QPushButton>

namespace {

QString rgba(QColor c, qreal alfa) {
  c.setAlphaF(alfa);
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace

void estilizarBotaoTexto(QPushButton& botao, const Paleta& p) {
  botao.setCursor(Qt::PointingHandCursor);
  botao.setStyleSheet(
      QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                     "border-radius: 6px; padding: 4px 8px; }"
                     "QPushButton:hover { background: %2; }"
                     "QPushButton:pressed { background: %3; }"
                     "QPushButton:disabled { color: %4; }")
          .arg(p.destaque.name(), rgba(p.destaque, 0.10), rgba(p.destaque, 0.18), p.textoSuave.name()));
}

void estilizarBotaoCheio(QPushButton& botao, const QColor& fundo, const QColor& texto) {
  botao.setCursor(Qt::PointingHandCursor);
  botao.setStyleSheet(
      QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; "
                     "padding: 8px 16px; }"
                     "QPushButton:hover { background: %3; }"
                     "QPushButton:pressed { background: %4; }")
          .arg(fundo.name(), texto.name(), fundo.lighter(112).name(), fundo.darker(112).name()));
}
