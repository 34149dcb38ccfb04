#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QPointF;
class QRectF;
class QVariantAnimation;

// The letter as its card shows it. Anything but a JSON object reads as an empty one.
struct ConteudoCarta {
  // "remetente", or "Carta" when there is none.
  QString remetente;
  QString mensagem;
  // One per element of "inimigos": its "tipo" + " · hp " + its "hp".
  QStringList inimigos;

  friend bool operator==(const ConteudoCarta&, const ConteudoCarta&) = default;
};

ConteudoCarta lerCarta(const QString& json);

// The letter card on the stage, where the enemies will stand: parchment with brown ink, the sender,
// the message in italics and a chip per enemy. It enters with a slight overshoot, growing and
// turning upright.
class CartaAberta : public QObject {
  Q_OBJECT

public:
  static constexpr qreal largura = 340;
  static constexpr int msEntrada = 500;

  CartaAberta(const QString& json, QObject* pai = nullptr);

  const ConteudoCarta& conteudo() const { return _conteudo; }
  QSizeF tamanho() const { return QSizeF(largura, _altura); }
  // The entrance's progress (beyond 1 while it overshoots).
  qreal progresso() const;
  bool entrando() const;
  // Paints the card centred at `centro`.
  void pintar(QPainter& p, const QPointF& centro) const;

Q_SIGNALS:
  void mudou();

private:
  ConteudoCarta _conteudo;
  qreal _altura = 0;
  QVariantAnimation* _entrada;
};

// The fog over a field the enemies have not reached: a faint haze and three lines of text.
inline constexpr QSizeF tamanhoNevoa(300, 190);
void pintarNevoa(QPainter& p, const QRectF& area);
