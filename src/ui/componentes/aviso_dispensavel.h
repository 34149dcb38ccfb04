#pragma once

#include "ui/componentes/caixa.h"

class BotaoIcone;
class Rotulo;

enum class TomAviso {
  // Failure colours: something the user did was not done.
  falha,
  // Success colours: news the user should read once.
  informacao,
};

// A notice the user closes: a box in the colours of its tone with an icon, a wrapping text that can
// be selected and copied, and a close button on the right. Hidden while it has no text.
class AvisoDispensavel : public Caixa {
  Q_OBJECT

public:
  explicit AvisoDispensavel(QWidget* pai = nullptr);

  // Shows the text in the tone; an empty text hides the notice.
  void mostrar(TomAviso tom, const QString& texto);
  TomAviso tom() const { return _tom; }
  Rotulo* texto() const { return _texto; }
  BotaoIcone* fechar() const { return _fechar; }

Q_SIGNALS:
  // The close button was pressed.
  void dispensado();

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  TomAviso _tom = TomAviso::falha;
  Rotulo* _texto;
  BotaoIcone* _fechar;
};
