#pragma once

#include <QWidget>

#include <functional>

class Botao;
class Icone;
class Pratica;
class Rotulo;
class QVBoxLayout;
class TreinoController;
class Visualizador;
struct Licao;

// One lesson's page: "MÓDULO · LIÇÃO n", the title with a check once the lesson is completed, the
// summary, its blocks in order (texts, the animated example with "Editar e visualizar", which opens
// the example in an editor to change and step through, the practice block) and the way to
// the previous and the next lesson. A new page, and with it a new visualiser, per lesson opened.
class ConteudoLicao : public QWidget {
  Q_OBJECT

public:
  // The example leaves this much of the visible height above and below it.
  static constexpr int margemVisualizador = 12;

  // `abrir` opens another lesson by its index.
  ConteudoLicao(TreinoController& controlador, int indice, std::function<void(int)> abrir,
                QWidget* pai = nullptr);

  // Shows or hides the completion mark.
  void atualizar();
  // Fits the page to the part of the screen that shows it: narrower margins on a narrow one, and an
  // example that fits the visible height.
  void ajustar(QSize visivel);

  int indice() const { return _indice; }
  Rotulo* rotulo() const { return _rotulo; }
  Rotulo* titulo() const { return _titulo; }
  Icone* marca() const { return _marca; }
  Visualizador* visualizador() const { return _visualizador; }
  Botao* editarVisualizar() const { return _editarVisualizar; }
  Pratica* pratica() const { return _pratica; }
  // Null on the first lesson.
  Botao* anterior() const { return _anterior; }
  // Null on the last lesson.
  Botao* proxima() const { return _proxima; }

private:
  QWidget* _navegacao(const std::function<void(int)>& abrir);

  QVBoxLayout* _coluna;
  TreinoController& _controlador;
  const Licao& _licao;
  int _indice;
  Rotulo* _rotulo;
  Rotulo* _titulo;
  Icone* _marca;
  Visualizador* _visualizador = nullptr;
  Botao* _editarVisualizar = nullptr;
  Pratica* _pratica = nullptr;
  Botao* _anterior = nullptr;
  Botao* _proxima = nullptr;
};
