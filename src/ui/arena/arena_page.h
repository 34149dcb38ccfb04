#pragma once

#include "ui/arena/estado_arena.h"

#include <QWidget>

class ListaFases;
class PainelCodigo;
class PainelMissao;
class Palco;
class TreinoController;

// The arena screen: the phase list on the left; the stage across the top of the rest; below it
// the code panel and the mission panel with the battle log. On a low screen the stage gives up
// some height to the editor; on a narrow one the phase list narrows to its icons. Its state lives in
// EstadoArena; the page follows both that state and the training controller (for the phases won).
class ArenaPage : public QWidget {
  Q_OBJECT

public:
  explicit ArenaPage(TreinoController& controlador, QWidget* pai = nullptr);
  ArenaPage(TreinoController& controlador, EstadoArena::Dependencias dependencias, QWidget* pai = nullptr);
  ~ArenaPage() override;

  EstadoArena& estado() const { return *_estado; }
  ListaFases* lista() const { return _lista; }
  Palco* palco() const { return _palco; }
  PainelCodigo* painelCodigo() const { return _codigo; }
  PainelMissao* painelMissao() const { return _missao; }

  // Below this width the phase list keeps only its icons.
  static constexpr int larguraListaCompacta = 1180;

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void _atualizar();

  EstadoArena* _estado;
  ListaFases* _lista;
  Palco* _palco;
  PainelCodigo* _codigo;
  PainelMissao* _missao;
};

// Opens the arena on top of the screen stack that holds `lugar` (or that `lugar` is). Returns the
// new screen, or null when `lugar` is in no screen stack.
ArenaPage* abrirArena(QWidget* lugar, TreinoController& controlador);
