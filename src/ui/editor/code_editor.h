#pragma once

#include "editor/fechamento_automatico.h"
#include "editor/teclas.h"
#include "editor/valor_editor.h"

#include <QMap>
#include <QPlainTextEdit>

#include <optional>

class CodigoController;
class MargemDeLinhas;
class RealceEditor;
struct Paleta;

// The code-editing component: a line-number gutter, the highlighted text of a CodigoController,
// a band on the caret's line and the editor's shortcuts. The controller is the model: its
// changes are shown at once and every edit made here is written back to it, once per user
// action. Each command is one undo step. Lines are 21 pixels high and never wrap.
//
// The host connects `validarPedido` (Ctrl+Enter) and `executarPedido` (F5); both keep working
// while the editor is read-only, when nothing else changes the text. The controller belongs to
// the host and must outlive the editor.
//
// Tab indents here, so the keyboard leaves the editor with Escape: the caret hides, a Tab (or
// Shift+Tab) then moves to the next (previous) control and a second Escape goes on to the screen,
// which goes back. Any other key stays in the editor and shows the caret again.
class CodeEditor : public QPlainTextEdit {
  Q_OBJECT

public:
  static constexpr int alturaLinha = 21;
  static constexpr int larguraMargem = 48;
  static constexpr int larguraCursor = 2;

  explicit CodeEditor(CodigoController& controlador, QWidget* pai = nullptr);
  ~CodeEditor() override;

  CodigoController& controlador() const { return _controlador; }
  bool somenteLeitura() const { return isReadOnly(); }
  void setSomenteLeitura(bool somenteLeitura);
  // The editor asks its owner's layout for room to show at least `linhas` whole lines, with the
  // sideways scroll bar when a line is too long.
  void setLinhasMinimas(int linhas);
  int linhasVisiveis() const;
  // Escape was pressed last: the next Tab leaves the editor, the next Escape the screen.
  bool saidaArmada() const { return _saidaArmada; }

Q_SIGNALS:
  void validarPedido();
  void executarPedido();

protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
  friend class MargemDeLinhas;

  // Escape and the Tab after it; true when the key was dealt with here.
  bool _sair(QKeyEvent* e);
  void _armarSaida(bool armada);
  // The shortcut table; false when the key is left to the text field.
  bool _teclas(QKeyEvent* e);
  void _executar(Atalho atalho);
  void _aplicar(const std::optional<ValorEditor>& valor);
  void _colar();
  // The value an edit of `novo` over the current one would give through the auto-closing
  // filter, when that differs from `novo`.
  std::optional<ValorEditor> _filtrar(const ValorEditor& novo) const;
  std::optional<ValorEditor> _filtrarDigitacao(const QString& texto) const;

  void _atualizar();
  void _focar();
  void _mostrar(const ValorEditor& valor);
  void _marcarMudanca(bool conteudo);
  void _enviar();
  QString _textoDoDocumento() const;
  void _aplicarTema();
  void _aoMoverCursor();
  // Top of the caret's line in viewport coordinates.
  int _topoDoCursor() const;
  // The same point moved to the middle of its row.
  QPointF _naLinha(QPointF pos) const;

  CodigoController& _controlador;
  const Paleta* _paleta = nullptr;
  RealceEditor* _realce = nullptr;
  MargemDeLinhas* _margem = nullptr;
  FechamentoAutomatico _fechamento;
  std::optional<QString> _linhaCopiada;
  QMap<qint64, bool> _gravidades;
  int _profundidade = 0;
  // An editing command of this editor is being written to the controller.
  bool _aplicandoComando = false;
  bool _sincronizando = false;
  bool _conteudoMudou = false;
  bool _cursorMudou = false;
  bool _envioAgendado = false;
  bool _saidaArmada = false;
  int _avisosDuranteEnvio = 0;
  int _blocoDoCursor = -1;
};
