#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>

class QGraphicsOpacityEffect;
class QGridLayout;
class QLabel;
class Rotulo;
class QTimer;
class QVariantAnimation;
class TreinoController;
struct Sessao;

// The exercise shown as a game cartridge on the boot screen: the concept's title typed out with key
// clicks, its level, language and category, its memory state and its recent grades. It fades in and
// rises into place when created.
class Cartucho : public QWidget {
  Q_OBJECT

public:
  static constexpr int largura = 520;

  Cartucho(TreinoController& controlador, std::shared_ptr<const Sessao> sessao, QWidget* pai = nullptr);

  // Characters of the title shown so far.
  int digitados() const { return _digitados; }
  // The recent grades, oldest first, once they have arrived.
  const std::optional<std::vector<qint64>>& notas() const { return _notas; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  bool event(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void _montar();
  void _digitar();
  QCoro::Task<> _pedirNotas();
  // Title, memory facts and grades from the current state, in the current palette's colours.
  void _atualizar();
  void _posicionar();

  TreinoController& _controlador;
  std::shared_ptr<const Sessao> _sessao;
  int _digitados = 0;
  std::optional<std::vector<qint64>> _notas;

  QWidget* _moldura;
  QGraphicsOpacityEffect* _opacidade;
  QVariantAnimation* _entrada;
  qreal _deslocamento = 24;
  QTimer* _espera;
  QTimer* _digitacao;
  QLabel* _titulo;
  QLabel* _nuncaJogado;
  QWidget* _fatos;
  std::vector<Rotulo*> _valores;
  QWidget* _historico;
  QLabel* _sparkline;
  QLabel* _quantas;
};
