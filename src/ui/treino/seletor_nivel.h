#pragma once

#include "domain/modelo.h"

#include <QWidget>

#include <optional>
#include <vector>

class OpcaoNivel;
class TreinoController;

// The level filter of the training screen: "Todos" then the three levels, each with its number of
// concepts in the whole catalogue, in a frame with corner radius 9. The controller's level is
// drawn selected; a click chooses another.
class SeletorNivel : public QWidget {
  Q_OBJECT

public:
  explicit SeletorNivel(TreinoController& controlador, QWidget* pai = nullptr);

  void atualizar();
  // The option of a level (none for "Todos").
  OpcaoNivel* opcao(std::optional<Nivel> nivel) const;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  TreinoController& _controlador;
  std::vector<OpcaoNivel*> _opcoes;
};
