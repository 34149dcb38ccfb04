/*
 * Couples a plain-text field to a CodigoController in both directions. Shortcuts and filtered
 * typing compute a new value and set it on the controller, whose notice then updates the document;
 * other input edits the document first, sets a dirty flag and is written back when the outermost
 * event ends, or through the event loop if it came from outside an event. `_sincronizando` stops
 * the two directions from feeding each other, and `_aplicandoComando` tells the editor's own
 * commands from text put in by the owner. The rest handles the Escape way out, fixed row geometry
 * and theme colours.
 */
#include "ui/editor/code_editor.h"

#include "editor/codigo_controller.h"
#include "editor/edicao.h"
#include "ui/componentes/foco.h"
#include "ui/editor/layout_de_linhas.h"
#include "ui/editor/margem_de_linhas.h"
#include "ui/editor/realce_editor.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>

#include <cmath>

namespace {

// Characters the document cannot hold as they are (it turns them into line breaks).
bool temQuebraEstranha(const QString& texto) {
  return texto.contains(u'\r') || texto.contains(QChar::ParagraphSeparator);
}

// Plain typing as the text field sees it: printable text not produced through Ctrl.
bool ehDigitacao(const QKeyEvent* e) {
  const QString t = e->text();
  const auto m = e->modifiers();
  const bool ctrl = m & (Qt::ControlModifier | Qt::MetaModifier);
  // Ctrl together with Alt still counts as typing, because AltGr can be reported as that pair.
  return !t.isEmpty() && t.at(0).isPrint() && (!ctrl || (m & Qt::AltModifier));
}

// Hands `base` a copy of the mouse event at `pos`.
template <typename Base> void repassar(QMouseEvent* e, QPointF pos, Base base) {
  QMouseEvent copia(e->type(), pos, e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                    e->modifiers(), e->pointingDevice());
  base(&copia);
  // The handler saw only the copy, so its verdict is carried back; otherwise the original would
  // keep its old accepted state and propagate wrongly.
  e->setAccepted(copia.isAccepted());
}

} // namespace

// The order matters. The document gets its plain-text layout before the field adopts it, gutter
// and highlighter exist before `_aplicarTema` uses them, and the initial text is shown before the
// document's signals are connected, so loading it is not mistaken for an edit.
CodeEditor::CodeEditor(CodigoController& controlador, QWidget* pai)
    : QPlainTextEdit(pai), _controlador(controlador), _paleta(&Paleta::de(this)) {
  auto* documento = new QTextDocument(this);
  documento->setDocumentLayout(new LayoutDeLinhas(documento, alturaLinha, 2 * larguraCursor));
  documento->setDocumentMargin(0);
  setDocument(documento);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setCursorWidth(larguraCursor);
  setFont(estiloMono(_paleta->texto, 14).fonte);
  // Reserves the strip in which `resizeEvent` places the gutter; both must use the same width, 48
  // + 8 = 56 pixels.
  setViewportMargins(larguraMargem + 8, 0, 0, 0);
  setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  foco::marcarLugar(*this);

  _margem = new MargemDeLinhas(*this);
  _realce = new RealceEditor(documento, *_paleta);
  _aplicarTema();

  _mostrar(_controlador.valor());
  documento->clearUndoRedoStacks();
  _realce->setDiagnosticos(_controlador.diagnosticos());
  _gravidades = _controlador.gravidadePorLinha();

  connect(&_controlador, &CodigoController::mudou, this, &CodeEditor::_atualizar);
  connect(&_controlador, &CodigoController::focoPedido, this, &CodeEditor::_focar);
  connect(documento, &QTextDocument::contentsChange, this, [this] { _marcarMudanca(true); });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::_aoMoverCursor);
  connect(this, &QPlainTextEdit::selectionChanged, this, [this] { _marcarMudanca(false); });
  // A scroll shifts the gutter's pixels by the same `dy`; other requests repaint just the rows
  // that the text area is repainting.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
    if (dy)
      _margem->scroll(0, dy);
    else
      _margem->update(0, r.y(), _margem->width(), r.height());
  });
}

CodeEditor::~CodeEditor() {
  // Nothing the text field or its document says while they are taken down concerns the
  // controller any more.
  disconnect(&_controlador, nullptr, this, nullptr);
  disconnect(document(), nullptr, this, nullptr);
  disconnect(this, nullptr, this, nullptr);
}

void CodeEditor::setSomenteLeitura(bool somenteLeitura) {
  if (somenteLeitura == isReadOnly())
    return;
  setReadOnly(somenteLeitura);
  // The caret's band is painted only while the text is editable, so switching the mode needs a
  // repaint.
  viewport()->update();
  _margem->update();
}

void CodeEditor::setLinhasMinimas(int linhas) {
  const int molduras = 2 * frameWidth();
  // For 10 lines this is 210 pixels plus the scroll bar's height and the frame. The bar's room is
  // counted even while it is hidden, so its appearance does not cover a line.
  setMinimumHeight(linhas * alturaLinha + horizontalScrollBar()->sizeHint().height() + molduras);
}

int CodeEditor::linhasVisiveis() const {
  // Counts whole rows only: 100 pixels hold 4 rows of 21.
  return viewport()->height() / alturaLinha;
}

// ---- keys -------------------------------------------------------------------------------

bool CodeEditor::event(QEvent* e) {
  // Qt asks here before it triggers a window shortcut. Accepting makes the key arrive as an
  // ordinary key press, where `_teclas` looks it up in the same table.
  if (e->type() == QEvent::ShortcutOverride) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const EstadoDasTeclas estado{isReadOnly(), !textCursor().hasSelection(), _linhaCopiada.has_value()};
    if (atalhoDaTecla(k->key(), k->modifiers(), k->text(), estado)) {
      e->accept();
      return true;
    }
  }
  // A listener run by this event may delete the editor, so after the call no member is touched
  // unless the pointer still holds.
  const QPointer<CodeEditor> vivo(this);
  ++_profundidade;
  const bool r = QPlainTextEdit::event(e);
  if (!vivo)
    return r;
  // Events can nest; only the outermost one writes back, which turns several document signals into
  // one controller change.
  if (--_profundidade == 0 && (_conteudoMudou || _cursorMudou))
    _enviar();
  return r;
}

bool CodeEditor::viewportEvent(QEvent* e) {
  const QPointer<CodeEditor> vivo(this);
  // Mouse, drop and other viewport events come through here and not through `event`, so they share
  // the same depth counter and the same write-back.
  ++_profundidade;
  const bool r = QPlainTextEdit::viewportEvent(e);
  if (!vivo)
    return r;
  if (--_profundidade == 0 && (_conteudoMudou || _cursorMudou))
    _enviar();
  return r;
}

void CodeEditor::keyPressEvent(QKeyEvent* e) {
  // `_sair` goes first because it has to see each key to know whether Escape was the last one.
  // Shortcuts come before the read-only test, so those the table grants in that mode still work.
  if (_sair(e) || _teclas(e))
    return;
  if (isReadOnly()) {
    QPlainTextEdit::keyPressEvent(e);
    return;
  }
  const int tecla = e->key();
  const auto m = e->modifiers();
  if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) {
    // Tabs are never inserted; Ctrl+Tab and Alt+Tab are left to the window.
    e->ignore();
    return;
  }
  if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && (m & Qt::ShiftModifier)) {
    // A plain line break, not the text field's in-line separator.
    insertPlainText(QStringLiteral("\n"));
    return;
  }
  // Tries the deletion on a copy of the controller's text: with the caret at 5, character 4 goes
  // and the caret lands on 4. Only if the filter alters that result is it applied; otherwise the
  // text field deletes by itself. With Ctrl, Alt or Meta held the key skips this step.
  if (tecla == Qt::Key_Backspace && !(m & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
    const Selecao sel = edicao::selecaoAtual(ValorEditor{_controlador.texto(), _controlador.selecao(), {}});
    if (sel.recolhida() && sel.base > 0) {
      QString texto = _controlador.texto();
      texto.remove(sel.base - 1, 1);
      if (const auto filtrado = _filtrar(ValorEditor{texto, Selecao::em(sel.base - 1), {}})) {
        _aplicar(filtrado);
        return;
      }
    }
  }
  if (ehDigitacao(e)) {
    if (const auto filtrado = _filtrarDigitacao(e->text())) {
      _aplicar(filtrado);
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(e);
}

void CodeEditor::inputMethodEvent(QInputMethodEvent* e) {
  // Only a plain commit is filtered. A composition in progress or a commit that replaces nearby
  // text goes to the text field untouched.
  if (!isReadOnly() && e->preeditString().isEmpty() && e->replacementLength() == 0) {
    if (const auto filtrado = _filtrarDigitacao(e->commitString())) {
      // Ends the composition on screen, then takes the filtered value instead of the commit.
      QInputMethodEvent fim;
      QPlainTextEdit::inputMethodEvent(&fim);
      _aplicar(filtrado);
      e->accept();
      return;
    }
  }
  QPlainTextEdit::inputMethodEvent(e);
}

bool CodeEditor::_sair(QKeyEvent* e) {
  const int tecla = e->key();
  // Shift on its way to Shift+Tab keeps the way out open.
  if (tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_Meta ||
      tecla == Qt::Key_AltGr)
    return false;
  // The state is read before it is cleared, so any key but a bare modifier disarms the way out,
  // and only an Escape arriving unarmed sets it again.
  const bool armada = _saidaArmada;
  _armarSaida(false);
  if (tecla == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier)) {
    if (armada) {
      // The second one is the screen's.
      e->ignore();
    } else {
      _armarSaida(true);
      e->accept();
    }
    return true;
  }
  const bool tab = tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab;
  if (!armada || !tab || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  // Names QWidget's version on purpose: the text field's override refuses to move the focus while
  // Tab is an editing key. Backtab and Shift+Tab both go backwards.
  QWidget::focusNextPrevChild(tecla == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
  return true;
}

void CodeEditor::_armarSaida(bool armada) {
  if (armada == _saidaArmada)
    return;
  _saidaArmada = armada;
  // A width of 0 hides the caret, which is the visible sign that Tab will leave.
  setCursorWidth(armada ? 0 : larguraCursor);
}

void CodeEditor::focusOutEvent(QFocusEvent* e) {
  // Without this the editor would still be armed, with its caret hidden, when the focus came back.
  _armarSaida(false);
  QPlainTextEdit::focusOutEvent(e);
}

bool CodeEditor::_teclas(QKeyEvent* e) {
  const EstadoDasTeclas estado{isReadOnly(), !textCursor().hasSelection(), _linhaCopiada.has_value()};
  const std::optional<Atalho> atalho = atalhoDaTecla(e->key(), e->modifiers(), e->text(), estado);
  if (!atalho)
    return false;
  // A key found in the table is consumed even if its command then has nothing to change.
  e->accept();
  _executar(*atalho);
  return true;
}

void CodeEditor::_executar(Atalho atalho) {
  // The commands compute from the controller's value and not from the document; `_aplicar` ignores
  // an empty result.
  const ValorEditor& v = _controlador.valor();
  switch (atalho) {
  case Atalho::validar: Q_EMIT validarPedido(); return;
  case Atalho::executar: Q_EMIT executarPedido(); return;
  case Atalho::moverAcima: _aplicar(edicao::moverLinhas(v, -1)); return;
  case Atalho::moverAbaixo: _aplicar(edicao::moverLinhas(v, 1)); return;
  case Atalho::copiarAcima: _aplicar(edicao::copiarLinhas(v, -1)); return;
  case Atalho::copiarAbaixo: _aplicar(edicao::copiarLinhas(v, 1)); return;
  case Atalho::apagarLinhas: _aplicar(edicao::apagarLinhas(v)); return;
  case Atalho::comentar: _aplicar(edicao::alternarComentario(v)); return;
  case Atalho::indentar: _aplicar(edicao::indentar(v, 1)); return;
  case Atalho::desindentar: _aplicar(edicao::indentar(v, -1)); return;
  case Atalho::tab: {
    const Selecao sel = edicao::selecaoAtual(v);
    // A selection that crosses a line break indents its lines; one within a line, or a bare caret,
    // is replaced by two spaces.
    if (QStringView(v.texto).sliced(sel.inicio(), sel.fim() - sel.inicio()).contains(u'\n'))
      _aplicar(edicao::indentar(v, 1));
    else
      _aplicar(edicao::substituir(v, sel.inicio(), sel.fim(), QStringLiteral("  ")));
    return;
  }
  case Atalho::proximaOcorrencia: _aplicar(edicao::proximaOcorrencia(v)); return;
  case Atalho::selecionarLinha: _aplicar(edicao::selecionarLinha(v)); return;
  case Atalho::copiarLinha:
  case Atalho::recortarLinha:
    // Remembering the text lets `_colar` recognise it later as a whole line.
    _linhaCopiada = edicao::linhaAtual(v);
    QGuiApplication::clipboard()->setText(*_linhaCopiada);
    if (atalho == Atalho::recortarLinha)
      _aplicar(edicao::apagarLinhas(v));
    return;
  case Atalho::colarLinha: _colar(); return;
  // Redo acts on the document's own history, so its result reaches the controller through the
  // write-back.
  case Atalho::refazer: redo(); return;
  case Atalho::inicio: _aplicar(edicao::inicioInteligente(v, edicao::Estender::nao)); return;
  case Atalho::inicioEstendendo: _aplicar(edicao::inicioInteligente(v, edicao::Estender::sim)); return;
  case Atalho::novaLinha: _aplicar(edicao::novaLinha(v)); return;
  }
}

void CodeEditor::_aplicar(const std::optional<ValorEditor>& valor) {
  if (!valor)
    return;
  // The flag covers what runs inside `setValor`, so the `_mostrar` reached from there keeps the
  // undo history and the scroll position.
  _aplicandoComando = true;
  _controlador.setValor(*valor);
  _aplicandoComando = false;
}

void CodeEditor::_colar() {
  const QString texto = QGuiApplication::clipboard()->text();
  if (texto.isEmpty())
    return;
  const ValorEditor& v = _controlador.valor();
  const Selecao sel = edicao::selecaoAtual(v);
  // A copied line pasted at a bare caret goes in above the current line: with the caret at 27 on a
  // line that starts at 20, it is inserted at 20. An empty `_linhaCopiada` equals no text.
  if (texto == _linhaCopiada && sel.recolhida()) {
    const qsizetype inicio = edicao::inicioDaLinha(v.texto, sel.base);
    _aplicar(edicao::aplicar(v, {edicao::Edicao{texto, inicio, 0}}));
    return;
  }
  // The clipboard holds something else, or a selection is being replaced; from here on the text
  // pastes as ordinary text.
  _linhaCopiada.reset();
  _aplicar(edicao::substituir(v, sel.inicio(), sel.fim(), texto));
}

std::optional<ValorEditor> CodeEditor::_filtrar(const ValorEditor& novo) const {
  const ValorEditor filtrado = _fechamento.filtrar(_controlador.valor(), novo);
  // No difference means no result, and the callers then let the text field make the edit itself.
  if (filtrado == novo)
    return std::nullopt;
  return filtrado;
}

std::optional<ValorEditor> CodeEditor::_filtrarDigitacao(const QString& texto) const {
  const ValorEditor& v = _controlador.valor();
  // Only a single UTF-16 unit is filtered, so a longer commit or a character made of a surrogate
  // pair passes through.
  if (texto.size() != 1 || !v.selecao.valida())
    return std::nullopt;
  return _filtrar(edicao::substituir(v, v.selecao.inicio(), v.selecao.fim(), texto));
}

// ---- controller <-> document --------------------------------------------------------------

void CodeEditor::_atualizar() {
  // While this editor writes its own edit back, the first notice is that edit; any further one
  // is a change a listener made meanwhile, shown once the write-back is over.
  if (_sincronizando)
    ++_avisosDuranteEnvio;
  else
    _mostrar(_controlador.valor());
  _realce->setDiagnosticos(_controlador.diagnosticos());
  const QMap<qint64, bool> gravidades = _controlador.gravidadePorLinha();
  // The gutter is repainted only when a line's severity changed, not at every keystroke.
  if (gravidades != _gravidades) {
    _gravidades = gravidades;
    _margem->update();
  }
}

void CodeEditor::_focar() {
  setFocus(Qt::OtherFocusReason);
}

QString CodeEditor::_textoDoDocumento() const {
  // The raw text keeps no-break spaces, which toPlainText would turn into plain ones. Each
  // separator is swapped for one character, so offsets match document positions.
  QString t = document()->toRawText();
  t.replace(QChar::ParagraphSeparator, u'\n');
  return t;
}

void CodeEditor::_mostrar(const ValorEditor& valor) {
  // Mutes `_marcarMudanca`, so changes made here are not sent back as edits.
  _sincronizando = true;
  const QString atual = _textoDoDocumento();
  // A text the owner puts in (a new exercise, a loaded solution) is shown from its top.
  const bool textoDoDono = valor.texto != atual && !_aplicandoComando;
  if (valor.texto != atual) {
    // Replaces only the part that differs, as one undo step for an editing command. A text the
    // owner puts in (a new exercise, a loaded solution) starts a new history instead: undo never
    // brings back another exercise's code.
    const qsizetype limite = std::min(atual.size(), valor.texto.size());
    qsizetype prefixo = 0;
    while (prefixo < limite && atual[prefixo] == valor.texto[prefixo])
      ++prefixo;
    qsizetype sufixo = 0;
    // The suffix may not overlap the prefix. From "let a = 1" to "let ab = 1" the prefix is 5 and
    // the suffix 4, so "b" is inserted at 5; from "aa" to "aaa" the prefix takes both characters
    // and the suffix stays 0.
    while (sufixo < limite - prefixo &&
           atual[atual.size() - 1 - sufixo] == valor.texto[valor.texto.size() - 1 - sufixo])
      ++sufixo;
    QTextCursor c(document());
    c.beginEditBlock();
    c.setPosition(static_cast<int>(prefixo));
    c.setPosition(static_cast<int>(atual.size() - sufixo), QTextCursor::KeepAnchor);
    c.insertText(valor.texto.mid(prefixo, valor.texto.size() - sufixo - prefixo));
    c.endEditBlock();
    if (!_aplicandoComando)
      document()->clearUndoRedoStacks();
  }
  // The caret stands where the controller says it is (its position counts no selection as the
  // start of the text), so the line band, the gutter and the status bar agree.
  const int n = document()->characterCount() - 1;
  const Selecao sel = valor.selecao.valida() ? valor.selecao : Selecao::em(0);
  QTextCursor cursor = textCursor();
  // Positions past the end are clamped, because a text cursor refuses a position outside the
  // document.
  cursor.setPosition(static_cast<int>(std::min<qsizetype>(sel.base, n)));
  cursor.setPosition(static_cast<int>(std::min<qsizetype>(sel.extensao, n)), QTextCursor::KeepAnchor);
  if (textoDoDono) {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
  }
  // Setting the cursor also scrolls to it, so an unchanged one is left alone and a notice that
  // moves nothing does not disturb the view.
  if (cursor.anchor() != textCursor().anchor() || cursor.position() != textCursor().position())
    setTextCursor(cursor);
  else if (textoDoDono)
    ensureCursorVisible();
  _sincronizando = false;
  _conteudoMudou = false;
  _cursorMudou = false;
  if (temQuebraEstranha(valor.texto)) {
    // The document holds these as line breaks; the controller gets the text it shows.
    _conteudoMudou = true;
    _cursorMudou = true;
    _enviar();
  }
}

void CodeEditor::_marcarMudanca(bool conteudo) {
  if (_sincronizando)
    return;
  (conteudo ? _conteudoMudou : _cursorMudou) = true;
  // Inside an event the outermost handler will send, and one queued call is enough for any number
  // of outside changes.
  if (_profundidade > 0 || _envioAgendado)
    return;
  // A change made from outside any event of this widget: written back once control returns
  // to the event loop, never from inside the document's own signals.
  _envioAgendado = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        _envioAgendado = false;
        // An event handled in the meantime may already have sent the change.
        if (_conteudoMudou || _cursorMudou)
          _enviar();
      },
      Qt::QueuedConnection);
}

void CodeEditor::_enviar() {
  // The flags are taken and cleared first, so that marks are not mixed with those of a later
  // change.
  const bool conteudo = _conteudoMudou;
  const bool cursor = _cursorMudou;
  _conteudoMudou = false;
  _cursorMudou = false;
  ValorEditor v = _controlador.valor();
  QString texto = conteudo ? _textoDoDocumento() : v.texto;
  const bool textoMudou = texto != v.texto;
  // The document can signal a change without its text differing. The controller's selection is
  // then left as it is, unless the cursor was marked too.
  if (textoMudou || cursor) {
    const QTextCursor c = textCursor();
    v.selecao = Selecao{c.anchor(), c.position()};
  }
  v.texto = std::move(texto);
  v.composicao = Composicao{};
  _sincronizando = true;
  _avisosDuranteEnvio = 0;
  _controlador.setValor(std::move(v));
  _sincronizando = false;
  // One notice is this write itself; a second means that a listener changed the value, and the
  // document has to catch up.
  if (_avisosDuranteEnvio > 1)
    _mostrar(_controlador.valor());
}

// ---- painting -----------------------------------------------------------------------------

void CodeEditor::_aoMoverCursor() {
  _marcarMudanca(false);
  const int bloco = textCursor().blockNumber();
  // The band spans the full width, so moving to another line repaints everything; moves within a
  // line do not.
  if (bloco != _blocoDoCursor) {
    _blocoDoCursor = bloco;
    viewport()->update();
    _margem->update();
  }
}

int CodeEditor::_topoDoCursor() const {
  return qRound(blockBoundingGeometry(textCursor().block()).translated(contentOffset()).top());
}

void CodeEditor::paintEvent(QPaintEvent* e) {
  // The band goes under the text, so it is painted first. The inner scope ends this painter before
  // the base class opens its own on the same viewport.
  if (!isReadOnly()) {
    QPainter p(viewport());
    p.fillRect(QRect(0, _topoDoCursor(), viewport()->width(), alturaLinha), _paleta->linhaAtual);
  }
  QPlainTextEdit::paintEvent(e);
}

void CodeEditor::resizeEvent(QResizeEvent* e) {
  QPlainTextEdit::resizeEvent(e);
  const QRect r = contentsRect();
  _margem->setGeometry(r.left(), r.top(), larguraMargem + 8, r.height());
}

void CodeEditor::changeEvent(QEvent* e) {
  QPlainTextEdit::changeEvent(e);
  // Compares palette addresses. `_aplicarTema` stores the new one before calling `setPalette`, so
  // the palette event this raises does not start it again.
  if (e->type() == QEvent::PaletteChange && &Paleta::de(this) != _paleta)
    _aplicarTema();
}

void CodeEditor::_aplicarTema() {
  _paleta = &Paleta::de(this);
  QPalette cores = palette();
  cores.setColor(QPalette::Base, _paleta->superficieAlt);
  // Every character carries its own colour, so the text colour only paints the caret.
  cores.setColor(QPalette::Text, _paleta->destaque);
  setPalette(cores);
  _realce->setPaleta(*_paleta);
  _margem->update();
}

QPointF CodeEditor::_naLinha(QPointF pos) const {
  // Points above or below the viewport stay as they are, so that dragging past an edge can still
  // scroll.
  if (pos.y() < 0 || pos.y() >= viewport()->height())
    return pos;
  const qreal topo = contentOffset().y();
  // With the content at 0, a y of 40 falls in row 1 and becomes 21 + 10.5 = 31.5.
  return QPointF(pos.x(),
                 topo + std::floor((pos.y() - topo) / alturaLinha) * alturaLinha + alturaLinha / 2.0);
}

// Rows are taller than the font's lines: a press anywhere in a row counts as on its line.
void CodeEditor::mousePressEvent(QMouseEvent* e) {
  repassar(e, _naLinha(e->position()), [this](QMouseEvent* a) { QPlainTextEdit::mousePressEvent(a); });
}

void CodeEditor::mouseMoveEvent(QMouseEvent* e) {
  // Drags need the same correction as presses, or the selection's two ends would follow different
  // row rules.
  repassar(e, _naLinha(e->position()), [this](QMouseEvent* a) { QPlainTextEdit::mouseMoveEvent(a); });
}

void CodeEditor::mouseReleaseEvent(QMouseEvent* e) {
  repassar(e, _naLinha(e->position()), [this](QMouseEvent* a) { QPlainTextEdit::mouseReleaseEvent(a); });
}

void CodeEditor::mouseDoubleClickEvent(QMouseEvent* e) {
  repassar(e, _naLinha(e->position()), [this](QMouseEvent* a) { QPlainTextEdit::mouseDoubleClickEvent(a); });
}
