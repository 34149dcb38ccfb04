#pragma once

#include <QTableView>

class ModeloConceitos;

// The concept table: one row per concept, sorted by a click on a column's title, or from the
// keyboard by Space on a cell of that column (again for the reverse order). Enter, or a double
// click, asks for the row's concept to open in the training screen.
class TabelaConceitos : public QTableView {
  Q_OBJECT

public:
  explicit TabelaConceitos(QWidget* pai = nullptr);

  ModeloConceitos* modelo() const { return _modelo; }
  // Sorts by the column, in reverse when it is the current one.
  void ordenarPor(int coluna);

Q_SIGNALS:
  void abrir(const QString& conceitoId);

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  void _estilizar();
  void _ajustarColunas();

  ModeloConceitos* _modelo;
};
