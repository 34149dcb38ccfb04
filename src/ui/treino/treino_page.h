#pragma once

#include <QWidget>

#include <memory>

class AvisoNode;
class Baralho;
class Cabecalho;
class Girador;
class PainelEditor;
class PainelValidador;
class QStackedLayout;
class QVBoxLayout;
class Rotulo;
class TelaBoot;
class TreinoController;
class VisaoRecuperacao;
struct Conceito;
struct Sessao;

// The training screen: the header, the Node.js warning when it is missing, the exercise area (the
// editor and validator panels side by side, or the boot screen while an exercise is starting) and
// the deck. While the controller starts up it shows only a progress indicator, and only its error
// (with the ways forward when the store file is the problem) when the start-up failed. It follows
// every change of the controller. On a short screen the margins narrow and the deck folds to its
// heading, so the editor keeps its twelve lines and the validator its tests.
class TreinoPage : public QWidget {
  Q_OBJECT

public:
  // Below this height the page is short.
  static constexpr int alturaConfortavel = 800;

  explicit TreinoPage(TreinoController& controlador, QWidget* pai = nullptr);

  TreinoController& controlador() const { return _controlador; }
  Girador* carregando() const { return _carregando; }
  Rotulo* erro() const;
  // The start-up error view with its ways forward.
  VisaoRecuperacao* recuperacao() const { return _recuperacao; }
  Cabecalho* cabecalho() const { return _cabecalho; }
  AvisoNode* avisoNode() const { return _avisoNode; }
  PainelEditor* painelEditor() const { return _editor; }
  PainelValidador* painelValidador() const { return _validador; }
  Baralho* baralho() const { return _baralho; }
  // The boot screen of the open exercise, or null while the panels are shown.
  TelaBoot* telaBoot() const { return _boot; }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  QWidget* _montarConteudo();
  void _arrumar();
  void _atualizar();
  void _atualizarArea(const std::shared_ptr<const Sessao>& sessao);
  void _removerBoot();

  TreinoController& _controlador;
  QStackedLayout* _estados;
  Girador* _carregando;
  VisaoRecuperacao* _recuperacao;
  QWidget* _conteudo = nullptr;
  QVBoxLayout* _coluna = nullptr;
  Cabecalho* _cabecalho = nullptr;
  AvisoNode* _avisoNode = nullptr;
  QStackedLayout* _area = nullptr;
  QWidget* _paineis = nullptr;
  PainelEditor* _editor = nullptr;
  PainelValidador* _validador = nullptr;
  TelaBoot* _boot = nullptr;
  Baralho* _baralho = nullptr;
};

// Opens the training screen on top of the screen stack that holds `lugar` (or that `lugar` is),
// first opening a new exercise of `conceito` when one is given. Returns the new screen, or null
// when `lugar` is in no screen stack.
TreinoPage* abrirTreino(QWidget* lugar, TreinoController& controlador, const Conceito* conceito = nullptr);
