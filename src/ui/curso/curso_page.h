#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class ConteudoLicao;
class QScrollArea;
class QVBoxLayout;
class TreinoController;
class Trilha;

// The course screen: the trail of the ten lessons on the left, the lesson shown on the right (its
// texts, its animated example and its practice block). It opens on a given lesson, or on the first
// one not completed yet; it follows every change of the controller, so a lesson completed in the
// example is marked and counted at once. The back button closes it, as do the keys and the mouse
// button the screen stack gives every pushed screen. On a narrow screen the trail narrows to the
// lessons' circles; the lesson's example always fits the height of the visible page.
class CursoPage : public QWidget {
  Q_OBJECT

public:
  explicit CursoPage(TreinoController& controlador, std::optional<QString> licao = std::nullopt,
                     QWidget* pai = nullptr);

  // The index the screen opens on: the lesson named `licao` (the first when it names none), or
  // without one the first lesson not in `concluidas` (the first when all are).
  static int licaoInicial(const std::optional<QString>& licao, const QStringList& concluidas);

  // Below this width the trail keeps only the lessons' circles.
  static constexpr int larguraTrilhaCompacta = 1400;

  int atual() const { return _atual; }
  Trilha* trilha() const { return _trilha; }
  ConteudoLicao* conteudo() const { return _conteudo; }
  QScrollArea* rolagem() const { return _rolagem; }

protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  void _abrir(int i);
  void _ajustar();
  void _seguirVisualizador();
  void _atualizar();

  TreinoController& _controlador;
  int _atual;
  Trilha* _trilha;
  QScrollArea* _rolagem;
  QVBoxLayout* _coluna;
  ConteudoLicao* _conteudo = nullptr;
};

// Opens the course screen on top of the screen stack that holds `lugar` (or that `lugar` is).
// Returns the new screen, or null when `lugar` is in no screen stack.
CursoPage* abrirCurso(QWidget* lugar, TreinoController& controlador,
                      std::optional<QString> licao = std::nullopt);
