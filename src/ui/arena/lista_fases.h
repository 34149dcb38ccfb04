#pragma once

#include "ui/componentes/controle.h"

#include <functional>
#include <vector>

class BotaoIcone;
class QBoxLayout;
class EstadoArena;
class Rotulo;

// One row of the phase list: an icon (a star when won, a fighter when open, a padlock when
// locked), the number and name (on two lines when one is too short), and the topic. A locked row is
// drawn at half opacity and ignores clicks and the keyboard; the open phase's row is tinted. Tab
// reaches the other rows, which Enter or Space opens. Compact, it shows only its icon and tells the
// rest in its tooltip.
class LinhaFase : public Controle {
  Q_OBJECT

public:
  LinhaFase(qsizetype posicao, std::function<void()> aoClicar, QWidget* pai = nullptr);

  void definir(bool liberada, bool vencida, bool aberta);
  void setCompacta(bool compacta);
  bool liberada() const { return _liberada; }
  bool vencida() const { return _vencida; }
  bool aberta() const { return _aberta; }
  // The Material icon shown.
  QString icone() const;

  QSize sizeHint() const override;
  // The lines the number and name take at the list's full width.
  int linhasDoNome() const;

protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

private:
  QString _titulo() const;

  qsizetype _posicao;
  bool _compacta = false;
  bool _liberada = false;
  bool _vencida = false;
  bool _aberta = false;
};

// The arena's left column: the back button, the title "Arena" with the count of phases won, and
// one row per phase in catalogue order. Compact, on a narrow screen, it is a strip of the rows'
// icons under the back button and the count.
class ListaFases : public QWidget {
  Q_OBJECT

public:
  static constexpr int largura = 260;
  static constexpr int larguraCompacta = 64;

  explicit ListaFases(EstadoArena& estado, QWidget* pai = nullptr);

  void atualizar();
  void setCompacta(bool compacta);
  bool compacta() const { return _compacta; }

  BotaoIcone* voltar() const { return _voltar; }
  Rotulo* contador() const { return _contador; }
  LinhaFase* linha(qsizetype i) const { return _linhas.at(static_cast<size_t>(i)); }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  EstadoArena& _estado;
  bool _compacta = false;
  QBoxLayout* _cabecalho;
  Rotulo* _titulo;
  BotaoIcone* _voltar;
  Rotulo* _contador;
  std::vector<LinhaFase*> _linhas;
};
