#pragma once

#include "domain/modelo.h"
#include "ui/componentes/botao.h"

#include <optional>

// One option of the level selector: the level's marks in tiny type, its label and a blank and the
// number of concepts ("Todos 35" for every level).
class OpcaoNivel : public Botao {
  Q_OBJECT

public:
  OpcaoNivel(std::optional<Nivel> nivel, qint64 quantos, std::function<void()> acao, QWidget* pai = nullptr);

  std::optional<Nivel> nivel() const { return _nivel; }
  bool selecionada() const { return _selecionada; }
  void setSelecionada(bool selecionada);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  struct Medidas;
  Medidas _medir() const;

  std::optional<Nivel> _nivel;
  bool _selecionada = false;
};
