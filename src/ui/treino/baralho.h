#pragma once

#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class CartaBaralho;
class QScrollArea;
class QScrollBar;
class QHBoxLayout;
class QVariantAnimation;
class Seta;
class TreinoController;

// The deck at the bottom of the training screen: a heading with the help text and two arrows, and
// a horizontal strip with one card per visible concept. The arrows scroll by 714 points with an
// animation, a vertical wheel scrolls sideways, and the strip can be dragged; a click on a card
// opens that concept. The scroll position lasts as long as the deck. The deck folds down to its
// heading, where a short screen needs the room for the exercise; a button of the heading folds and
// unfolds it, and that choice then holds.
class Baralho : public QWidget {
  Q_OBJECT

public:
  static constexpr int altura = 132;
  static constexpr int passoSetas = 714;
  static constexpr int duracaoMs = 280;

  explicit Baralho(TreinoController& controlador, QWidget* pai = nullptr);

  void atualizar();

  // Whether the cards show while the learner has not chosen.
  void setAberturaPadrao(bool aberto);
  bool aberto() const { return _escolha.value_or(_padrao); }

  const std::vector<CartaBaralho*>& cartas() const { return _cartas; }
  QScrollBar* rolagem() const;
  Seta* esquerda() const { return _esquerda; }
  Seta* direita() const { return _direita; }
  Seta* alternar() const { return _alternar; }
  bool animando() const;

  QSize sizeHint() const override;

Q_SIGNALS:
  void abertoMudou();

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  void _reconstruir(const QStringList& ids);
  void _rolarAte(int alvo);
  void _mostrarAbertura();
  bool _arrastar(QObject* alvo, QEvent* e);

  TreinoController& _controlador;
  Seta* _esquerda;
  Seta* _direita;
  Seta* _alternar;
  QScrollArea* _faixa;
  QWidget* _tira;
  QHBoxLayout* _linhaCartas;
  std::vector<CartaBaralho*> _cartas;
  QStringList _ids;
  QVariantAnimation* _animacao;
  bool _padrao = true;
  std::optional<bool> _escolha;

  // A drag in progress: where it started and the scroll position then.
  bool _pressionado = false;
  bool _arrastando = false;
  QPointF _origem;
  int _valorInicial = 0;
};
