#pragma once

#include "domain/modelo.h"
#include "ui/componentes/caixa.h"

class Botao;
class QLabel;
class Rotulo;
class TreinoController;
struct Sessao;

// The result of a closed exercise: the grade out of 100 in the rating's colour, the rating, when the
// concept comes back and its band (with the old one when it moved), the "Próximo" button, the
// figures of the exercise as label/value pairs, and a closing line.
class Resultado : public Caixa {
  Q_OBJECT

public:
  explicit Resultado(TreinoController& controlador, QWidget* pai = nullptr);

  // `sessao` must be closed.
  void mostrar(const Sessao& sessao);

  Rotulo* nota() const { return _nota; }
  Rotulo* rating() const { return _rating; }
  QLabel* volta() const { return _volta; }
  Botao* proximo() const { return _proximo; }
  Rotulo* rodape() const { return _rodape; }
  // "rótulo valor" of every pair, in order.
  QStringList pares() const;

protected:
  void changeEvent(QEvent* e) override;

private:
  // "Volta … · band (era …)", coloured from the palette.
  void _escreverVolta();

  TreinoController& _controlador;
  Rotulo* _nota;
  Rotulo* _rating;
  QLabel* _volta;
  Botao* _proximo;
  std::vector<std::pair<Rotulo*, Rotulo*>> _pares;
  Rotulo* _rodape;
  QString _quando;
  Faixa _faixaAntes = Faixa::novo;
  Faixa _faixaDepois = Faixa::novo;
};
