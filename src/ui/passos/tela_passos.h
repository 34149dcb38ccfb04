#pragma once

#include "passos/servico/gravador_passos.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class Botao;
class BotaoIcone;
class Girador;
class Navegador;
class QStackedLayout;
class QVBoxLayout;
class Rotulo;
class ServicoDiagnosticos;
class Visualizador;
struct Gravacao;

// The step-by-step screen: the learner's program (and the test call, if any) recorded in full, then
// replayed in the course's visualiser, with its controls, keys and step counter. While it records, a
// spinner and what it is doing; when there is nothing to replay, why, and "Tentar de novo". The
// limit button records again with 10 000 steps (and back to 2 000). It is pushed on the screen
// stack; Escape or the back button goes back to where the learner was.
class TelaPassos : public QWidget {
  Q_OBJECT

public:
  TelaPassos(ServicoDiagnosticos& servico, PedidoGravacao pedido, QString titulo, QWidget* pai = nullptr);
  ~TelaPassos() override;

  const PedidoGravacao& pedido() const { return _pedido; }
  Rotulo* titulo() const { return _titulo; }
  Botao* limite() const { return _limite; }
  Girador* girador() const { return _girador; }
  // What it is doing while it records, or why there is nothing to replay.
  Rotulo* situacao() const { return _situacao; }
  Botao* tentarDeNovo() const { return _tentar; }
  // Null while it records or when the recording failed.
  Visualizador* visualizador() const { return _visualizador; }
  // The recording shown, or null.
  const Gravacao* gravacao() const { return _gravacao.get(); }
  bool gravando() const { return _gravando; }

Q_SIGNALS:
  // A recording ended: its steps are shown, or why there are none.
  void gravada();

private:
  void _gravar();
  QCoro::Task<> _gravarAgora(int vez);
  void _mostrar(std::shared_ptr<const Gravacao> gravacao);
  void _falhar(const QString& motivo);
  void _trocarLimite();

  ServicoDiagnosticos& _servico;
  PedidoGravacao _pedido;
  Rotulo* _titulo;
  Botao* _limite;
  QStackedLayout* _estados;
  Girador* _girador;
  Rotulo* _situacao;
  Botao* _tentar;
  QVBoxLayout* _lugarVisualizador;
  Visualizador* _visualizador = nullptr;
  std::shared_ptr<const Gravacao> _gravacao;
  bool _gravando = false;
  // Each recording's number: the reply of one the learner replaced is dropped.
  int _vez = 0;
};

// Opens the step-by-step screen on top of the screen stack that holds `lugar` and starts recording.
// Returns the new screen, or null when `lugar` is in no screen stack.
TelaPassos* abrirPassos(QWidget* lugar, ServicoDiagnosticos& servico, PedidoGravacao pedido, QString titulo);

// The screen stack that `lugar` is or is in, for the screens of this folder to be pushed on; null
// when there is none.
Navegador* pilhaDeTelas(QWidget* lugar);
