/*
 * Paints the line numbers by walking the editor's text blocks downwards from the first visible
 * one. It holds no text or scroll state itself: geometry, caret and severities are read from the
 * editor on every paint.
 */
#include "ui/editor/margem_de_linhas.h"

#include "ui/editor/code_editor.h"
#include "ui/tema/paleta.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

MargemDeLinhas::MargemDeLinhas(CodeEditor& editor) : QWidget(&editor), _editor(editor) {}

void MargemDeLinhas::paintEvent(QPaintEvent* e) {
  const Paleta& p = *_editor._paleta;
  QPainter painter(this);
  painter.fillRect(e->rect(), p.superficieAlt);
  if (!_editor.isReadOnly())
    painter.fillRect(QRect(0, _editor._topoDoCursor(), width(), CodeEditor::alturaLinha), p.linhaAtual);
  // Drawn after the caret line's band, which spans the full width and would otherwise cover the
  // border.
  painter.fillRect(QRect(CodeEditor::larguraMargem - 1, e->rect().top(), 1, e->rect().height()), p.borda);

  const int linhaDoCursor = _editor.textCursor().blockNumber() + 1;
  QFont normal = _editor.font();
  QFont negrito = normal;
  negrito.setWeight(QFont::Bold);
  const QPointF deslocamento = _editor.contentOffset();
  for (QTextBlock b = _editor.firstVisibleBlock(); b.isValid(); b = b.next()) {
    const QRectF g = _editor.blockBoundingGeometry(b).translated(deslocamento);
    // Blocks come from top to bottom, so the first one starting below the dirty rectangle ends the
    // walk.
    if (g.top() > e->rect().bottom())
      break;
    if (!b.isVisible() || g.bottom() < e->rect().top())
      continue;
    const int numero = b.blockNumber() + 1;
    // Keyed by the 1-based number; the value is true for an error. A diagnostic's colour wins over
    // the caret line's.
    const auto gravidade = _editor._gravidades.constFind(numero);
    QColor cor = p.textoSuave;
    if (gravidade != _editor._gravidades.cend())
      cor = *gravidade ? p.falha : p.aviso;
    else if (numero == linhaDoCursor)
      cor = p.texto;
    painter.setFont(gravidade != _editor._gravidades.cend() ? negrito : normal);
    painter.setPen(cor);
    painter.drawText(QRectF(0, g.top(), CodeEditor::larguraMargem - 10, CodeEditor::alturaLinha),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(numero));
  }
}
