#pragma once

#include "ui/componentes/controle.h"

#include <functional>
#include <vector>

class BotaoIcone;
class EstadoArena;
class Rotulo;

// One row of the phase list: an icon (a star when won, a fighter when open, a padlock when
// locked), the number and name, and the topic. A locked row is drawn at half opacity and ignores
// clicks and the keyboard; the open phase's row is tinted. Tab reaches the other rows, which Enter
// or Space opens.
class LinhaFase : public Controle {
  Q_OBJECT

public:
  LinhaFase(qsizetype posicao, std::function<void()> aoClicar, QWidget* pai = nullptr);

  void definir(bool liberada, bool vencida, bool aberta);
  bool liberada() const { return _liberada; }
  bool vencida() const { return _vencida; }
  bool aberta() const { return _aberta; }
  // The Material icon shown.
  QString icone() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

private:
  qsizetype _posicao;
  bool _liberada = false;
  bool _vencida = false;
  bool _aberta = false;
};

// The arena's left column: the back button, the title "Arena" with the count of phases won, and
// one row per phase in catalogue order.
class ListaFases : public QWidget {
  Q_OBJECT

public:
  static constexpr int largura = 260;

  explicit ListaFases(EstadoArena& estado, QWidget* pai = nullptr);

  void atualizar();

  BotaoIcone* voltar() const { return _voltar; }
  Rotulo* contador() const { return _contador; }
  LinhaFase* linha(qsizetype i) const { return _linhas.at(static_cast<size_t>(i)); }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  EstadoArena& _estado;
  BotaoIcone* _voltar;
  Rotulo* _contador;
  std::vector<LinhaFase*> _linhas;
};
