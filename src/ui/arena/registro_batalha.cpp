/*
 * Keeps a text view in step with the log of a scene. definir compares that log with _mostradas,
 * the copy of what is already in the document, and passes the missing tail to _acrescentar, which
 * writes both the document and the copy. A theme change rewrites the document from the copy, since
 * the colours are stored in the text itself. The document and _mostradas must therefore be cleared
 * and filled together.
 */
#include "ui/arena/registro_batalha.h"

#include "ui/componentes/barra_rolagem.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// The log is a terminal, dark in both themes: its colours come from the dark palette, where
// they are made to be read on a dark background.
QColor corDaLinha(const LinhaRegistro& l, const Paleta& p) {
  return l.tinta ? l.tinta->em(Paleta::escura()) : p.terminalTexto;
}

} // namespace

RegistroBatalha::RegistroBatalha(QWidget* pai) : QPlainTextEdit(pai) {
  setReadOnly(true);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setFont(estiloMono(QColor(), 12).fonte);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFocusPolicy(Qt::ClickFocus);
  document()->setDocumentMargin(0);
  BarraRolagem::aplicar(*this, Tinta::fixa(QColor::fromRgba(corApagada)));
  _aplicarTema();
}

void RegistroBatalha::definir(const Cena& cena) {
  const auto& registro = cena.registro;
  // A changed clear count restarts the view even if the new log is already as long as the old one.
  // _limpezas starts at -1, so a count of 0 also differs on the first call.
  if (cena.limpezas != _limpezas || registro.size() < _mostradas.size()) {
    clear();
    _mostradas.clear();
    _limpezas = cena.limpezas;
  }
  if (registro.size() == _mostradas.size())
    return;
  for (size_t i = _mostradas.size(); i < registro.size(); ++i)
    _acrescentar(registro[i]);
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void RegistroBatalha::_acrescentar(const LinhaRegistro& linha) {
  QTextCharFormat formato;
  formato.setForeground(corDaLinha(linha, Paleta::de(this)));
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // An empty document already has one block, so the first line uses it; a new block there would
  // leave a blank line on top.
  if (!_mostradas.empty())
    cursor.insertBlock();
  cursor.insertText(linha.texto, formato);
  _mostradas.push_back(linha);
}

QStringList RegistroBatalha::linhas() const {
  QStringList todas;
  for (const LinhaRegistro& l : _mostradas)
    todas << l.texto;
  return todas;
}

QColor RegistroBatalha::corDa(int i) const {
  const QTextBlock bloco = document()->findBlockByNumber(i);
  // A block number outside the document, or a line with no text, gives an invalid colour.
  if (!bloco.isValid() || bloco.textFormats().isEmpty())
    return QColor();
  return bloco.textFormats().first().format.foreground().color();
}

void RegistroBatalha::changeEvent(QEvent* e) {
  QPlainTextEdit::changeEvent(e);
  if (e->type() == QEvent::PaletteChange)
    _aplicarTema();
}

void RegistroBatalha::_aplicarTema() {
  const Paleta& p = Paleta::de(this);
  QPalette cores = palette();
  cores.setColor(QPalette::Base, p.terminalFundo);
  cores.setColor(QPalette::Text, p.terminalTexto);
  cores.setColor(QPalette::Highlight, QColor::fromRgba(corApagada));
  cores.setColor(QPalette::HighlightedText, p.terminalFundo);
  // setPalette sends another PaletteChange, which comes back here through changeEvent; this
  // comparison ends the recursion.
  if (cores == palette())
    return;
  setPalette(cores);
  // The lines without a colour of their own follow the terminal's text colour.
  const std::vector<LinhaRegistro> linhas = std::exchange(_mostradas, {});
  clear();
  for (const LinhaRegistro& l : linhas)
    _acrescentar(l);
}
