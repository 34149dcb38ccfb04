#include "ui/estatisticas/tabela_conceitos.h"

#include "ui/componentes/barra_rolagem.h"
#include "ui/estatisticas/modelo_conceitos.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Room on each side of a cell's text, and for the arrow of the sorted column.
constexpr int recuo = 8;
constexpr int setaDeOrdem = 14;

} // namespace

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
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(ModeloConceitos::titulo, QHeaderView::Stretch);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(30);
  setFont(fonteInterface(13));
  BarraRolagem::aplicar(*this, &Paleta::textoSuave);
  connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
          [this] { horizontalHeader()->setSortIndicatorShown(true); });
  connect(_modelo, &QAbstractItemModel::modelReset, this, &TabelaConceitos::_ajustarColunas);
  connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& i) {
    if (i.isValid())
      Q_EMIT abrir(i.data(ModeloConceitos::papelId).toString());
  });
  _estilizar();
}

// Each column as wide as its widest text, title included, with room for the sort arrow; the
// concept's title takes what is left and is cut with an ellipsis when that is not enough.
void TabelaConceitos::_ajustarColunas() {
  const QFontMetrics celulas(font());
  const QFontMetrics titulos(fonteInterface(12, 600));
  for (int c = 0; c < ModeloConceitos::colunas; ++c) {
    if (c == ModeloConceitos::titulo)
      continue;
    int largura = titulos.horizontalAdvance(_modelo->headerData(c, Qt::Horizontal).toString()) + setaDeOrdem;
    for (int l = 0; l < _modelo->rowCount(); ++l)
      largura = std::max(largura, celulas.horizontalAdvance(_modelo->index(l, c).data().toString()));
    horizontalHeader()->resizeSection(c, largura + 2 * recuo);
  }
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
                     "border-bottom: 1px solid %7; padding: 6px %8px; font-size: 12px; font-weight: 600; }"
                     "QTableView::item { padding: 0 %8px; }"
                     "QTableView::item:focus { border: 2px solid %5; }")
          .arg(p.superficie.name(), p.superficieAlt.name(), p.texto.name(), p.destaque.name(),
               p.sobreDestaque.name(), p.textoSuave.name(), p.borda.name())
          .arg(recuo);
  if (styleSheet() != estilo)
    setStyleSheet(estilo);
}
