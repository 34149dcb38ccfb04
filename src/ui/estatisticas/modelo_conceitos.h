#pragma once

#include "estatisticas/conceitos.h"

#include <QAbstractTableModel>

#include <vector>

// The concept table's rows: one per concept, ten columns, sorted by any column. Values a concept
// does not have yet (a stability before the first review) show "—" and sort last either way.
class ModeloConceitos : public QAbstractTableModel {
  Q_OBJECT

public:
  enum Coluna {
    titulo,
    nivel,
    faixa,
    estabilidade,
    dificuldade,
    proximaRevisao,
    ultimaNota,
    revisoes,
    lapsos,
    lembrou
  };
  static constexpr int colunas = 10;
  // The concept's id, on every column.
  static constexpr int papelId = Qt::UserRole + 1;

  explicit ModeloConceitos(QObject* pai = nullptr);

  // New rows, kept in the current sort; `agora` is the controller's clock, for the due times.
  void definir(std::vector<LinhaConceito> linhas, qint64 agora);
  const LinhaConceito& linha(int i) const { return _linhas.at(static_cast<std::size_t>(i)); }

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
  void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

  // The current sort; column -1 is the catalogue's order.
  int colunaOrdenada() const { return _coluna; }
  Qt::SortOrder ordem() const { return _ordem; }

private:
  void _ordenar();

  std::vector<LinhaConceito> _linhas;
  // The catalogue's order, for ties and the unsorted table.
  std::vector<int> _posicao;
  qint64 _agora = 0;
  int _coluna = -1;
  Qt::SortOrder _ordem = Qt::AscendingOrder;
};
