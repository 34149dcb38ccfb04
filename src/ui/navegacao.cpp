#include "ui/navegacao.h"

Navegador::Navegador(QWidget* pai) : QStackedWidget(pai) {}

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
  topo->deleteLater();
  setCurrentIndex(count() - 1);
  Q_EMIT telaMudou();
}

Navegador* Navegador::de(const QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* n = qobject_cast<Navegador*>(p))
      return n;
  return nullptr;
}
