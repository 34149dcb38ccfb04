#pragma once

#include "domain/modelo.h"

#include <QWidget>

#include <vector>

class QTextEdit;
class QTimer;
class TreinoController;

// The terminal under the tests: a dark box 150 points high (less in a short panel) with the heading
// "TERMINAL" and the controller's lines, each in the colour of its kind, selectable and scrollable;
// a caret shows only while it has the keyboard. A new list of lines types itself in: every 60 ms
// ceil(lines / 20) more lines appear, with the boot click.
class Terminal : public QWidget {
  Q_OBJECT

public:
  static constexpr int altura = 150;
  // The least height that still shows the heading and the last line.
  static constexpr int alturaMinima = 60;
  static constexpr int intervaloMs = 60;

  explicit Terminal(TreinoController& controlador, QWidget* pai = nullptr);

  // Shows `linhas`. A list that differs from the one shown, or any list when `novaLista` says the
  // controller put in a fresh one, restarts the typing; while the terminal is hidden every line
  // shows at once.
  void mostrar(const std::vector<LinhaTerminal>& linhas, bool novaLista);
  // Rounds the bottom corners, for when the terminal ends its panel.
  void setRaioInferior(qreal raio);
  void setAltura(int altura);

  int visiveis() const { return _visiveis; }
  const std::vector<LinhaTerminal>& linhas() const { return _linhas; }
  bool digitando() const;
  QString texto() const;

protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  void _tique();
  void _revelarAte(int n);

  TreinoController& _controlador;
  QTextEdit* _texto;
  QTimer* _digitacao;
  std::vector<LinhaTerminal> _linhas;
  int _visiveis = 0;
  qreal _raioInferior = 0;
};
