#pragma once

#include <QEasingCurve>
#include <QObject>

#include <functional>

class QVariantAnimation;

// A number gliding to a target along an easing curve, read at any moment of a clock in
// milliseconds. A new target starts from wherever the value is at that moment.
class Transicao {
public:
  Transicao(double valor = 0, int duracaoMs = 250, QEasingCurve::Type curva = QEasingCurve::OutCubic);

  // Glides from the current value to `alvo`, starting at `agora`; nothing when it already heads there.
  void ir(double alvo, qint64 agora);
  // Jumps to `valor` at once.
  void fixar(double valor);
  double valor(qint64 agora) const;
  double alvo() const { return _alvo; }
  // The moment the value reaches its target.
  qint64 fim() const { return _inicio + _duracao; }

private:
  double _de;
  double _alvo;
  qint64 _inicio = 0;
  int _duracao;
  QEasingCurve _curva;
};

// Keeps a widget repainting every frame until a given moment, on the application's animation
// timer, so transitions read at paint time move smoothly. `agora` is the clock transitions use.
class Animador : public QObject {
  Q_OBJECT

public:
  Animador(std::function<void()> quadro, QObject* pai);

  static qint64 agora();
  // Frames until `fim` (a moment of agora()); an earlier one never shortens a later one.
  void ate(qint64 fim);
  bool ativo() const;

private:
  std::function<void()> _quadro;
  QVariantAnimation* _animacao;
  qint64 _fim = 0;
};
