/*
 * Holds the concept rows in display order and serves them to the view. The rows themselves are
 * rearranged, so a view row is a direct index into _linhas, and _posicao moves along with them to
 * remember where each one stood when it arrived. Both definir and sort end up in _ordenar, the
 * first inside a model reset and the second inside a layout change that keeps selections on their
 * concepts. Cells have two faces: chave gives the value to compare and texto the words to show.
 */
#include "ui/estatisticas/modelo_conceitos.h"

#include "domain/agendador.h"
#include "ui/estatisticas/textos_estatisticas.h"
#include "ui/tema/paleta.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <variant>

namespace te = textos_estatisticas;

namespace {

const QString nada = QStringLiteral("—");

// What a cell sorts by: a number, a text, or nothing (always last).
using Chave = std::variant<std::monostate, double, QString>;

// An absent value becomes the empty alternative instead of a 0, which would mix it with real
// zeros.
template <typename T> Chave numero(const std::optional<T>& v) {
  return v ? Chave(static_cast<double>(*v)) : Chave();
}

// Sorts by the raw value rather than the shown text, so 10 comes after 9. Column -1 falls to the
// default, where every key is empty and the arrival order decides.
Chave chave(const LinhaConceito& l, int coluna) {
  switch (coluna) {
  case ModeloConceitos::titulo: return l.titulo;
  case ModeloConceitos::nivel: return static_cast<double>(l.nivel);
  case ModeloConceitos::faixa: return static_cast<double>(l.faixa);
  case ModeloConceitos::estabilidade: return numero(l.estabilidade);
  case ModeloConceitos::dificuldade: return numero(l.dificuldade);
  case ModeloConceitos::proximaRevisao: return numero(l.proximaRevisao);
  case ModeloConceitos::ultimaNota: return numero(l.ultimaNota);
  case ModeloConceitos::revisoes: return static_cast<double>(l.revisoes);
  case ModeloConceitos::lapsos: return static_cast<double>(l.lapsos);
  case ModeloConceitos::lembrou: return numero(l.lembrou);
  default: return {};
  }
}

QString texto(const LinhaConceito& l, int coluna, qint64 agora) {
  switch (coluna) {
  case ModeloConceitos::titulo: return l.titulo;
  case ModeloConceitos::nivel: return rotulo(l.nivel);
  case ModeloConceitos::faixa: return rotulo(l.faixa);
  case ModeloConceitos::estabilidade: return l.estabilidade ? formatarEstabilidade(*l.estabilidade) : nada;
  case ModeloConceitos::dificuldade: return l.dificuldade ? te::decimal(*l.dificuldade) : nada;
  case ModeloConceitos::proximaRevisao: return l.proximaRevisao ? quando(*l.proximaRevisao, agora) : nada;
  case ModeloConceitos::ultimaNota: return l.ultimaNota ? QString::number(*l.ultimaNota) : nada;
  case ModeloConceitos::revisoes: return QString::number(l.revisoes);
  case ModeloConceitos::lapsos: return QString::number(l.lapsos);
  case ModeloConceitos::lembrou: return te::porcento(l.lembrou);
  default: return {};
  }
}

// Indexed by Coluna, as is the array of explanations below: a column added or moved in the enum
// must be added or moved in both.
const std::array<QString, ModeloConceitos::colunas> titulos{
    QStringLiteral("Conceito"),     QStringLiteral("Nível"),       QStringLiteral("Faixa"),
    QStringLiteral("Estabilidade"), QStringLiteral("Dificuldade"), QStringLiteral("Volta"),
    QStringLiteral("Nota"),         QStringLiteral("Revisões"),    QStringLiteral("Lapsos"),
    QStringLiteral("Lembrou")};

const std::array<QString, ModeloConceitos::colunas> explicacoes{
    QString(),
    QString(),
    QStringLiteral("Curto prazo: estabilidade abaixo de 1 dia. Médio: até 3 semanas. Longo: acima disso."),
    QStringLiteral("Quantos dias até a chance de lembrar cair para 90 %."),
    QStringLiteral("De 1 a 10: quanto mais alta, mais devagar a estabilidade cresce."),
    QStringLiteral("Quando o conceito volta para revisão, no relógio do treino."),
    QStringLiteral("A nota da última revisão, de 0 a 100."),
    QStringLiteral("Revisões concluídas."),
    QStringLiteral("Revisões em que a solução foi vista, depois da primeira."),
    QStringLiteral("Parte das revisões em que você lembrou (sem ver a solução).")};

} // namespace

ModeloConceitos::ModeloConceitos(QObject* pai) : QAbstractTableModel(pai) {}

void ModeloConceitos::definir(std::vector<LinhaConceito> linhas, qint64 agora) {
  // A reset drops the view's persistent indexes, so unlike sort nothing has to be remapped here.
  // Its end signal also makes the table fit its columns again, by which time the rows must be in
  // place.
  beginResetModel();
  _linhas = std::move(linhas);
  _posicao.resize(_linhas.size());
  // Numbers the rows as they arrive; this must come before _ordenar, which reads _posicao to break
  // ties.
  std::iota(_posicao.begin(), _posicao.end(), 0);
  _agora = agora;
  _ordenar();
  endResetModel();
}

int ModeloConceitos::rowCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : static_cast<int>(_linhas.size());
}

int ModeloConceitos::columnCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : colunas;
}

QVariant ModeloConceitos::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || indice.row() >= rowCount())
    return {};
  const LinhaConceito& l = linha(indice.row());
  switch (papel) {
  // Due times are worded against the clock stored by definir, so they stand still until new rows
  // are set.
  case Qt::DisplayRole: return texto(l, indice.column(), _agora);
  case papelId: return l.id;
  case Qt::TextAlignmentRole:
    // The first three columns, up to faixa, are read as words and go left; the rest go right. The
    // header uses the same rule to line up with its cells.
    return QVariant::fromValue(indice.column() <= faixa ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignRight | Qt::AlignVCenter);
  case Qt::ForegroundRole:
    if (indice.column() == faixa)
      return Paleta::de(nullptr).daFaixa(l.faixa);
    return {};
  case Qt::ToolTipRole:
    if (indice.column() == proximaRevisao && l.proximaRevisao) {
      // The due time is in milliseconds since the epoch and is shown here in local time.
      const QDateTime quando = QDateTime::fromMSecsSinceEpoch(*l.proximaRevisao);
      return te::dataLonga(quando.date()) + QStringLiteral(", ") + quando.toString(QStringLiteral("HH:mm"));
    }
    return {};
  default: return {};
  }
}

QVariant ModeloConceitos::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal || secao < 0 || secao >= colunas)
    return {};
  if (papel == Qt::DisplayRole)
    return titulos[static_cast<std::size_t>(secao)];
  if (papel == Qt::ToolTipRole && !explicacoes[static_cast<std::size_t>(secao)].isEmpty())
    return explicacoes[static_cast<std::size_t>(secao)];
  if (papel == Qt::TextAlignmentRole)
    return QVariant::fromValue(secao <= faixa ? Qt::AlignLeft | Qt::AlignVCenter
                                              : Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

void ModeloConceitos::sort(int coluna, Qt::SortOrder ordem) {
  // Announced before the persistent indexes are read, because listeners may create theirs in
  // answer to this signal.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList antes = persistentIndexList();
  std::vector<QString> ids;
  // Row numbers lose their meaning once _ordenar moves the rows, so each index is remembered by
  // its concept's id.
  for (const QModelIndex& i : antes)
    ids.push_back(linha(i.row()).id);
  // A column outside the table means unsorted, which brings back the arrival order.
  _coluna = coluna >= 0 && coluna < colunas ? coluna : -1;
  _ordem = ordem;
  _ordenar();
  QModelIndexList depois;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    // Finds the concept's new row. This relies on ids being unique, since the first match wins,
    // and on sorting neither adding nor removing rows.
    const auto achada =
        std::find_if(_linhas.begin(), _linhas.end(), [&](const LinhaConceito& l) { return l.id == ids[k]; });
    depois.append(
        index(static_cast<int>(achada - _linhas.begin()), antes[static_cast<qsizetype>(k)].column()));
  }
  changePersistentIndexList(antes, depois);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Sorts a list of indexes and only then moves the rows, so the comparison reads _linhas
// undisturbed. For rows A, B, C with stabilities 5, none and 2, ascending gives C, A, B with
// _posicao 2, 0, 1; descending gives A, C, B; column -1 gives A, B, C again. The caller must wrap
// this in a reset or a layout change.
void ModeloConceitos::_ordenar() {
  std::vector<std::size_t> ordemAtual(_linhas.size());
  std::iota(ordemAtual.begin(), ordemAtual.end(), 0);
  QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
  // Digits inside titles compare as numbers, so "Item 2" comes before "Item 10".
  colacao.setNumericMode(true);
  const auto menor = [&](std::size_t a, std::size_t b) {
    const Chave ka = chave(_linhas[a], _coluna);
    const Chave kb = chave(_linhas[b], _coluna);
    // Missing values last, in either order.
    if (ka.index() != kb.index() && (ka.index() == 0 || kb.index() == 0))
      return kb.index() == 0;
    int comparacao = 0;
    if (const auto* ta = std::get_if<QString>(&ka))
      comparacao = colacao.compare(*ta, std::get<QString>(kb));
    else if (const auto* na = std::get_if<double>(&ka))
      comparacao = *na < std::get<double>(kb) ? -1 : (*na > std::get<double>(kb) ? 1 : 0);
    if (comparacao != 0)
      return _ordem == Qt::AscendingOrder ? comparacao < 0 : comparacao > 0;
    // Ties keep the arrival order in both directions; the sort order is not applied here.
    return _posicao[a] < _posicao[b];
  };
  std::stable_sort(ordemAtual.begin(), ordemAtual.end(), menor);
  std::vector<LinhaConceito> linhas;
  std::vector<int> posicao;
  for (const std::size_t i : ordemAtual) {
    linhas.push_back(std::move(_linhas[i]));
    posicao.push_back(_posicao[i]);
  }
  _linhas = std::move(linhas);
  _posicao = std::move(posicao);
}
