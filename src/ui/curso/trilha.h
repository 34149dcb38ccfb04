#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class BarraProgresso;
class BotaoIcone;
class QBoxLayout;
class ItemTrilha;
class Rotulo;
class TreinoController;

// The course's trail on the left of its screen: the back button, "Curso" and the N/10 counter, the
// progress bar, then each module in capitals with its lessons. A click on a lesson opens it. On a
// narrow screen it keeps only a strip of the lessons' circles, their titles in tooltips.
class Trilha : public QWidget {
  Q_OBJECT

public:
  static constexpr int largura = 290;
  static constexpr int larguraCompacta = 72;

  Trilha(TreinoController& controlador, std::function<void(int)> abrir, QWidget* pai = nullptr);

  // Marks the lesson shown and the completed ones, and counts them.
  void atualizar(int atual);
  void setCompacta(bool compacta);
  bool compacta() const { return _compacta; }

  BotaoIcone* voltar() const { return _voltar; }
  Rotulo* contador() const { return _contador; }
  BarraProgresso* progresso() const { return _progresso; }
  ItemTrilha* item(int i) const { return _itens.at(static_cast<size_t>(i)); }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  TreinoController& _controlador;
  bool _compacta = false;
  QBoxLayout* _cabecalho = nullptr;
  QBoxLayout* _topo = nullptr;
  std::vector<QWidget*> _soNaLarga;
  BotaoIcone* _voltar;
  Rotulo* _contador;
  BarraProgresso* _progresso;
  std::vector<ItemTrilha*> _itens;
};
