#pragma once

#include "ui/componentes/painel.h"

class BarraStatus;
class Botao;
class BotaoConfirmar;
class BotaoIcone;
class CodeEditor;
class Contagem;
class Girador;
class IconeLinguagem;
class PainelProblemas;
class Rotulo;
class TreinoController;

// The "Editor" panel: error and warning counts, the language badge and the file name in the
// header; the code editor with its problems panel and status bar; a footer with "Executar",
// "Passo a passo" (F6: the program recorded and replayed step by step, on a screen of its own),
// "Validar", "Dica (−20)" and "Ver solução", a spinner while a run or a validation is going on, and
// the shortcut note. Where the footer's row would not hold them all, the note gives way (the
// buttons name their keys in their tooltips), then the buttons take their compact size and then
// "Passo a passo" moves to the header as an icon, so the footer keeps one row and the editor its
// height.
class PainelEditor : public Painel {
  Q_OBJECT

public:
  // The lines of code the editor keeps room for, unless told otherwise.
  static constexpr int linhasMinimas = 12;

  explicit PainelEditor(TreinoController& controlador, QWidget* pai = nullptr);

  void atualizar();
  // The editor keeps room for at least this many lines of code.
  void setLinhasMinimas(int linhas);

  Contagem* erros() const { return _erros; }
  Contagem* avisos() const { return _avisos; }
  IconeLinguagem* linguagem() const { return _linguagem; }
  Rotulo* arquivo() const { return _arquivo; }
  CodeEditor* editor() const { return _editor; }
  PainelProblemas* problemas() const { return _problemas; }
  BarraStatus* status() const { return _status; }
  Botao* executar() const { return _executar; }
  Botao* passoAPasso() const { return _passoAPasso; }
  BotaoIcone* passoAPassoIcone() const { return _passoAPassoIcone; }
  Botao* validar() const { return _validar; }
  Botao* dica() const { return _dica; }
  BotaoConfirmar* solucao() const { return _solucao; }
  Girador* girador() const { return _girador; }
  Rotulo* nota() const { return _nota; }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  QWidget* _rodape();
  void _arrumarRodape(int largura);
  void _atualizarContagens();

  TreinoController& _controlador;
  Contagem* _erros;
  Contagem* _avisos;
  IconeLinguagem* _linguagem;
  Rotulo* _arquivo;
  CodeEditor* _editor;
  PainelProblemas* _problemas;
  BarraStatus* _status;
  Botao* _executar = nullptr;
  Botao* _passoAPasso = nullptr;
  // "Passo a passo" in the header, where the footer has no room for it.
  BotaoIcone* _passoAPassoIcone = nullptr;
  Botao* _validar = nullptr;
  Botao* _dica = nullptr;
  BotaoConfirmar* _solucao = nullptr;
  Girador* _girador = nullptr;
  Rotulo* _nota = nullptr;
  // The five buttons' widths side by side, at the usual and at the compact size.
  int _larguraBotoes = 0;
  int _larguraBotoesCompactos = 0;
};
