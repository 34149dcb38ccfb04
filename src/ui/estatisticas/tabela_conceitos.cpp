#include "ui/estatisticas/tabela_conceitos.h"

#include "ui/componentes/barra_rolagem.h"
#include "ui/estatisticas/modelo_conceitos.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHeaderView>
#include <QKeyEvent>

TabelaConceitos::TabelaConceitos(QWidget* pai) : QTableView(pai), _modelo(new ModeloConceitos(this)) {
  setModel(_modelo);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setAlternatingRowColors(true);
  setShowGrid(false);
  setWordWrap(false);
  setFrameShape(QFrame::NoFrame);
  // The catalogue's order until the learner picks a column.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  horizontalHeader()->setSortIndicatorShown(false);
  setSortingEnabled(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  horizontalHeader()->setSectionResizeMode(ModeloConceitos::titulo, QHeaderView::Stretch);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(30);
  setFont(fonteInterface(13));
  horizontalHeader()->setFont(fonteInterface(12, 600));
  BarraRolagem::aplicar(*this, &Paleta::textoSuave);
  connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
          [this] { horizontalHeader()->setSortIndicatorShown(true); });
  connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& i) {
    if (i.isValid())
      Q_EMIT abrir(i.data(ModeloConceitos::papelId).toString());
  });
  _estilizar();
}

void TabelaConceitos::ordenarPor(int coluna) {
  const bool mesma = _modelo->colunaOrdenada() == coluna;
  const Qt::SortOrder ordem =
      mesma && _modelo->ordem() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  sortByColumn(coluna, ordem);
}

void TabelaConceitos::keyPressEvent(QKeyEvent* e) {
  const bool semModificador = !(e->modifiers() & ~Qt::KeypadModifier);
  if (semModificador && e->key() == Qt::Key_Space && currentIndex().isValid()) {
    ordenarPor(currentIndex().column());
    scrollTo(currentIndex());
    return;
  }
  if (semModificador && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    if (currentIndex().isValid())
      Q_EMIT abrir(currentIndex().data(ModeloConceitos::papelId).toString());
    return;
  }
  QTableView::keyPressEvent(e);
}

void TabelaConceitos::changeEvent(QEvent* e) {
  QTableView::changeEvent(e);
  if (e->type() == QEvent::PaletteChange)
    _estilizar();
}

// The cells, the header and the selection in the theme's colours. The theme is the application's:
// the style sheet changes this widget's own background, which would read as another theme.
void TabelaConceitos::_estilizar() {
  const Paleta& p = Paleta::de(nullptr);
  const QString estilo =
      QStringLiteral("QTableView { background: %1; alternate-background-color: %2; color: %3; "
                     "selection-background-color: %4; selection-color: %5; }"
                     "QHeaderView::section { background: %1; color: %6; border: none; "
                     "border-bottom: 1px solid %7; padding: 6px 10px; }"
                     "QTableView::item { padding: 0 10px; }"
                     "QTableView::item:focus { border: 2px solid %5; }")
          .arg(p.superficie.name(), p.superficieAlt.name(), p.texto.name(), p.destaque.name(),
               p.sobreDestaque.name(), p.textoSuave.name(), p.borda.name());
  if (styleSheet() != estilo)
    setStyleSheet(estilo);
}
