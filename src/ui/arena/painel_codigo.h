#pragma once

#include <QWidget>

class BotaoIcone;
class BotaoRotulado;
class CodeEditor;
class CodigoAoVivo;
class EstadoArena;
class PainelProblemas;
class QStackedLayout;
class Rotulo;

// The arena's code panel: "SEU CÓDIGO" with the editor and its problems while editing, or
// "EXECUTANDO" with the live view of the fought code and the line being run; below, "Lutar!" and
// "Restaurar código", or the playback controls and "Editar código". The problems under the editor
// take the room the editor can spare, and scroll inside it.
class PainelCodigo : public QWidget {
  Q_OBJECT

public:
  explicit PainelCodigo(EstadoArena& estado, QWidget* pai = nullptr);

  void atualizar();

  Rotulo* titulo() const { return _titulo; }
  Rotulo* linha() const { return _linha; }
  CodeEditor* editor() const { return _editor; }
  PainelProblemas* problemas() const { return _problemas; }
  CodigoAoVivo* aoVivo() const { return _aoVivo; }
  BotaoRotulado* lutar() const { return _lutar; }
  BotaoRotulado* restaurar() const { return _restaurar; }
  BotaoIcone* pausar() const { return _pausar; }
  BotaoIcone* continuar() const { return _continuar; }
  BotaoIcone* pular() const { return _pular; }
  BotaoRotulado* velocidade() const { return _velocidade; }
  BotaoRotulado* editar() const { return _editar; }

  // Lines of code the editor keeps in view, however many problems are listed under it.
  static constexpr int linhasMinimas = 8;

protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  QWidget* _cabecalho();
  QWidget* _barraEdicao();
  QWidget* _barraBatalha();

  EstadoArena& _estado;
  bool _editando = true;
  Rotulo* _titulo = nullptr;
  Rotulo* _linha = nullptr;
  QStackedLayout* _corpo = nullptr;
  QWidget* _edicao = nullptr;
  CodeEditor* _editor = nullptr;
  PainelProblemas* _problemas = nullptr;
  CodigoAoVivo* _aoVivo = nullptr;
  QStackedLayout* _rodape = nullptr;
  QWidget* _rodapeEdicao = nullptr;
  QWidget* _rodapeBatalha = nullptr;
  BotaoRotulado* _lutar = nullptr;
  BotaoRotulado* _restaurar = nullptr;
  BotaoIcone* _pausar = nullptr;
  BotaoIcone* _continuar = nullptr;
  BotaoIcone* _pular = nullptr;
  BotaoRotulado* _velocidade = nullptr;
  BotaoRotulado* _editar = nullptr;
};
