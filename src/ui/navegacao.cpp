#include "ui/navegacao.h"

#include "ui/componentes/foco.h"

#include <QAbstractScrollArea>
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

// A scrolling frame around other widgets, or a text that cannot be edited: nothing there shows the
// focus, so Tab does not stop on it (its controls, if any, are the stops).
bool semParadaDeTab(const QObject* alvo) {
  return qobject_cast<const QAbstractScrollArea*>(alvo) && !guardaTab(alvo);
}

// Alt+Left and the Back key go back wherever the focus is: a button would take Left for itself.
bool ehVoltarSempre(const QKeyEvent& e) {
  return e.key() == Qt::Key_Back ||
         (e.key() == Qt::Key_Left && (e.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier);
}

// Moves the focus from `de` to the next (or previous) control that Tab reaches in its window, as
// Tab does elsewhere.
void passarFoco(QWidget& de, bool adiante) {
  QWidget* janela = de.window();
  QWidget* w = &de;
  do {
    w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w->window() == janela && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
        w->isVisibleTo(janela) && w->isEnabled() && !w->focusProxy()) {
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
  QWidget* focado = QApplication::focusWidget();
  _focos.emplace_back(focado && isAncestorOf(focado) ? focado : nullptr);
  addWidget(tela);
  setCurrentWidget(tela);
  // A screen that gave the focus to its working place as it appeared keeps it there. Anything else
  // is where Qt moved it when the screen below was hidden (the new screen's first control, its back
  // button): the screen takes it, so no key goes to a control the learner never chose.
  if (QWidget* agora = QApplication::focusWidget();
      !agora || !tela->isAncestorOf(agora) || !foco::ehLugar(*agora))
    tela->setFocus(Qt::OtherFocusReason);
  Q_EMIT telaMudou();
}

void Navegador::voltar() {
  if (count() <= 1)
    return;
  QWidget* topo = widget(count() - 1);
  removeWidget(topo);
  // Deleted later: the pop is often asked from inside the screen's own event handler.
  topo->deleteLater();
  setCurrentIndex(count() - 1);
  // Back where the learner was: the control that opened the screen, with its ring if the keyboard
  // had brought the focus there.
  const QPointer<QWidget> antes = _focos.empty() ? nullptr : _focos.back();
  if (!_focos.empty())
    _focos.pop_back();
  QWidget* abaixo = currentWidget();
  (antes && antes->isVisible() && abaixo->isAncestorOf(antes) ? antes.data() : abaixo)
      ->setFocus(Qt::OtherFocusReason);
  Q_EMIT telaMudou();
}

Navegador* Navegador::de(const QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* n = qobject_cast<Navegador*>(p))
      return n;
  return nullptr;
}

void Navegador::keyPressEvent(QKeyEvent* e) {
  // Escape comes here only when nothing on the screen took it.
  if (count() > 1 && e->key() == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier)) {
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
  if (e->type() == QEvent::FocusIn && semParadaDeTab(alvo)) {
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
    auto* area = static_cast<QWidget*>(alvo);
    if ((razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason) && isAncestorOf(area))
      passarFoco(*area, razao == Qt::TabFocusReason);
  }
  if (e->type() == QEvent::KeyPress && count() > 1 && ehVoltarSempre(*static_cast<QKeyEvent*>(e)) &&
      alvo->isWidgetType() && isAncestorOf(static_cast<QWidget*>(alvo))) {
    voltar();
    return true;
  }
  if (e->type() == QEvent::KeyPress && guardaTab(alvo) && isAncestorOf(static_cast<QWidget*>(alvo))) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (tab && (k->modifiers() & Qt::ControlModifier)) {
      passarFoco(*static_cast<QWidget*>(alvo),
                 k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QStackedWidget::eventFilter(alvo, e);
}
