#pragma once

#include <QWidget>

class Botao;
class Caixa;
class Rotulo;
class TreinoController;

// The start-up error view: the controller's start-up error, centred, and the way forward. When the
// store file is damaged, or missing beside its backups: "Restaurar o backup de <data>" (only when a
// backup is usable) and "Começar do zero"; either one first asks for confirmation, saying where
// the current file will be kept, and then calls the controller. When the cause lies outside the
// file (the disk, a permission): "Tentar de novo", and the file is left alone. Any page that shows
// the controller's start-up error embeds it and calls atualizar on every change.
class VisaoRecuperacao : public QWidget {
  Q_OBJECT

public:
  explicit VisaoRecuperacao(TreinoController& controlador, QWidget* pai = nullptr);

  void atualizar();

  Rotulo* mensagem() const { return _mensagem; }
  // What to mend before trying again, and the button; hidden unless the controller can try again.
  Rotulo* dica() const { return _dica; }
  Botao* tentar() const { return _tentar; }
  // The box with the ways forward; hidden when there are none.
  Caixa* opcoes() const { return _opcoes; }
  Rotulo* explicacao() const { return _explicacao; }
  Botao* restaurar() const { return _restaurar; }
  Botao* recomecar() const { return _recomecar; }
  // The question asked after a choice; hidden until then.
  QWidget* confirmacao() const { return _confirmacao; }
  Rotulo* pergunta() const { return _pergunta; }
  Botao* confirmar() const { return _confirmar; }
  Botao* cancelar() const { return _cancelar; }

private:
  enum class Escolha { nenhuma, restaurar, recomecar };

  void _escolher(Escolha escolha);
  void _confirmarEscolha();

  TreinoController& _controlador;
  Escolha _escolha = Escolha::nenhuma;
  Rotulo* _mensagem;
  Rotulo* _dica;
  Botao* _tentar;
  Caixa* _opcoes;
  Rotulo* _explicacao;
  Botao* _restaurar;
  Botao* _recomecar;
  QWidget* _confirmacao;
  Rotulo* _pergunta;
  Botao* _confirmar;
  Botao* _cancelar;
};
