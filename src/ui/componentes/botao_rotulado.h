#pragma once

#include "ui/componentes/botao.h"
#include "ui/componentes/tinta.h"

#include <optional>

class QVariantAnimation;

// The colours of a BotaoRotulado: a fill or none, the text and icon colour, an outline or none.
struct CoresBotao {
  std::optional<Tinta> fundo;
  Tinta texto;
  std::optional<Tinta> contorno;
};

// A button with a Material icon beside its label and colours of its own: filled, outlined or bare
// (a text button). While it spins it shows a small turning arc in place of its icon.
class BotaoRotulado : public Botao {
  Q_OBJECT

public:
  enum class LadoIcone { antes, depois };

  BotaoRotulado(const QString& texto, std::function<void()> acao, CoresBotao cores, QString icone = QString(),
                LadoIcone lado = LadoIcone::antes, QWidget* pai = nullptr);

  void setCores(CoresBotao cores);
  const QString& icone() const { return _icone; }
  void setIcone(const QString& icone);
  bool girando() const { return _girando; }
  void setGirando(bool girando);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  qreal _ladoIcone() const;

  CoresBotao _cores;
  QString _icone;
  LadoIcone _lado;
  bool _girando = false;
  QVariantAnimation* _giro;
};
