#include "ui/navegacao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// An editable text field that takes Tab for itself.
bool guardaTab(const QObject* alvo) {
  if (const auto* p = qobject_cast<const QPlainTextEdit*>(alvo))
    return !p->isReadOnly() && !p->tabChangesFocus();
  if (const auto* t = qobject_cast<const QTextEdit*>(alvo))
    return !t->isReadOnly() && !t->tabChangesFocus();
  return false;
}

bool ehVoltar(const QKeyEvent& e) {
  const auto m = e.modifiers() & ~Qt::KeypadModifier;
  return e.key() == Qt::Key_Back || (e.key() == Qt::Key_Escape && m == Qt::NoModifier) ||
         (e.key() == Qt::Key_Left && m == Qt::AltModifier);
}

bool ehModificador(int tecla) {
  return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_Meta ||
         tecla == Qt::Key_AltGr;
}

// Moves the focus from `de` to the next (or previous) control that Tab reaches in its window, as
// Tab does elsewhere.
void passarFoco(QWidget& de, bool adiante) {
  QWidget* janela = de.window();
  QWidget* w = &de;
  do {
    w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w->window() == janela && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(janela) &&
        w->isEnabled() && !w->focusProxy()) {
      w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  } while (w != &de);
}

} // namespace

Navegador::Navegador(QWidget* pai) : QStackedWidget(pai) {
  qApp->installEventFilter(this);
}

void Navegador::empilhar(QWidget* tela) {
  addWidget(tela);
  setCurrentWidget(tela);
  tela->setFocus(Qt::OtherFocusReason);
  Q_EMIT telaMudou();
}

void Navegador::voltar() {
  if (count() <= 1)
    return;
  QWidget* topo = widget(count() - 1);
  removeWidget(topo);
  // Deleted later: the pop is often asked from inside the screen's own event handler.
  topo->hide();
  topo->deleteLater();
  setCurrentIndex(count() - 1);
  // Back where the learner was: the control that opened the screen, with its ring if the keyboard
  // had brought the focus there.
  QWidget* abaixo = currentWidget();
  QWidget* antes = abaixo->focusWidget();
  (antes && antes->isVisible() ? antes : abaixo)->setFocus(Qt::OtherFocusReason);
  Q_EMIT telaMudou();
}

Navegador* Navegador::de(const QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* n = qobject_cast<Navegador*>(p))
      return n;
  return nullptr;
}

void Navegador::keyPressEvent(QKeyEvent* e) {
  if (count() > 1 && ehVoltar(*e)) {
    voltar();
    return;
  }
  QStackedWidget::keyPressEvent(e);
}

void Navegador::mousePressEvent(QMouseEvent* e) {
  if (count() > 1 && e->button() == Qt::BackButton) {
    voltar();
    return;
  }
  QStackedWidget::mousePressEvent(e);
}

bool Navegador::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress && guardaTab(alvo)) {
    auto* editor = static_cast<QWidget*>(alvo);
    if (isAncestorOf(editor) && _teclaNoEditor(*editor, *static_cast<QKeyEvent*>(e)))
      return true;
  }
  return QStackedWidget::eventFilter(alvo, e);
}

bool Navegador::_teclaNoEditor(QWidget& editor, const QKeyEvent& e) {
  const int tecla = e.key();
  if (ehModificador(tecla))
    return false;
  const bool tab = tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab;
  const bool adiante = tecla == Qt::Key_Tab && !(e.modifiers() & Qt::ShiftModifier);
  const bool armada = _saidaArmada == &editor;
  _saidaArmada.clear();
  if (tab && (armada || (e.modifiers() & Qt::ControlModifier))) {
    passarFoco(editor, adiante);
    return true;
  }
  if (tecla == Qt::Key_Escape && !(e.modifiers() & ~Qt::KeypadModifier)) {
    _saidaArmada = &editor;
    return true;
  }
  return false;
}
