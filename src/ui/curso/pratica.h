#pragma once

#include "ui/componentes/botao.h"

#include <QWidget>

#include <vector>

class TreinoController;
struct Conceito;

// A practice button: the level marks, the concept's title and its language tag.
class BotaoPratica : public Botao {
  Q_OBJECT

public:
  BotaoPratica(const Conceito& conceito, std::function<void()> acao, QWidget* pai = nullptr);

  const Conceito& conceito() const { return _conceito; }

  QSize sizeHint() const override;

private:
  const Conceito& _conceito;
};

// A lesson's practice block, a bordered box: "Pratique no treino", a line on why, and one button
// per concept of the list that the catalogue knows (others are left out), opening the training
// screen on that concept.
class Pratica : public QWidget {
  Q_OBJECT

public:
  Pratica(TreinoController& controlador, const QStringList& idsConceitos, QWidget* pai = nullptr);

  const std::vector<BotaoPratica*>& botoes() const { return _botoes; }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  std::vector<BotaoPratica*> _botoes;
};
