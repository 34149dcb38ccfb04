/*
 * Builds a row of four cards once and afterwards only changes the text of their values. The
 * constructor creates the value labels first, without a parent, and cartao places each in a framed
 * card that becomes its owner. The class keeps pointers to those labels, through which atualizar
 * writes new figures.
 */
#include "ui/estatisticas/resumo_estatisticas.h"

#include "estatisticas/estatisticas.h"
#include "ui/componentes/moldura.h"
#include "ui/componentes/rotulo.h"
#include "ui/estatisticas/textos_estatisticas.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The frame of a card, as the panels have.
class Moldura : public QWidget {
public:
  using QWidget::QWidget;

protected:
  // Paints just the frame; the labels are child widgets and draw themselves on top of it.
  void paintEvent(QPaintEvent*) override {
    QPainter pintor(this);
    pintarMoldura(pintor, *this, 12);
  }
};

// A card: the title above its value and, when given, a line saying what the value is.
QWidget* cartao(const QString& titulo, Rotulo* valor, const QString& explicacao, QWidget* pai) {
  auto* caixa = new Moldura(pai);
  auto* coluna = new QVBoxLayout(caixa);
  coluna->setContentsMargins(16, 12, 16, 12);
  coluna->setSpacing(4);
  auto* nome =
      new Rotulo(titulo.toUpper(), comEspacamento(fonteInterface(11, 600), 1.1), &Paleta::textoSuave, caixa);
  coluna->addWidget(nome);
  // The label arrives without a parent; from here on the card owns and deletes it.
  valor->setParent(caixa);
  valor->setWordWrap(true);
  coluna->addWidget(valor);
  if (!explicacao.isEmpty()) {
    auto* linha = new Rotulo(explicacao, fonteInterface(12), &Paleta::textoSuave, caixa);
    linha->setWordWrap(true);
    coluna->addWidget(linha);
  }
  // Takes up the spare height, so titles and values line up at the top although only some cards
  // have an explanation.
  coluna->addStretch(1);
  return caixa;
}

Rotulo* numero() {
  // Shows 0 until the first atualizar. Only the font of the style is used, hence the empty colour;
  // the label's colour comes from the palette member.
  return new Rotulo(QStringLiteral("0"), estiloMono(QColor(), 26, 700).fonte, &Paleta::texto);
}

} // namespace

ResumoEstatisticas::ResumoEstatisticas(QWidget* pai)
    : QWidget(pai), _hoje(numero()), _semana(numero()), _diasSeguidos(numero()),
      _conhecimento(new Rotulo(QString(), fonteInterface(17, 600), &Paleta::texto)) {
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(12);
  // The stretch factors 2, 2, 2 and 5 share out the width: the last card gets about 5 parts in 11,
  // as it holds a phrase and a longer explanation.
  linha->addWidget(cartao(QStringLiteral("Revisões hoje"), _hoje, {}, this), 2);
  linha->addWidget(cartao(QStringLiteral("Últimos 7 dias"), _semana, {}, this), 2);
  linha->addWidget(
      cartao(QStringLiteral("Dias seguidos"), _diasSeguidos, QStringLiteral("com revisões, até hoje"), this),
      2);
  linha->addWidget(cartao(QStringLiteral("Conhecimento"), _conhecimento,
                          QStringLiteral("A chance de lembrar agora cada conceito já visto, pela curva de "
                                         "esquecimento do agendador, somada."),
                          this),
                   5);
}

void ResumoEstatisticas::atualizar(const Estatisticas& e) {
  _hoje->setText(QString::number(e.resumo.hoje));
  _semana->setText(QString::number(e.resumo.semana));
  _diasSeguidos->setText(QString::number(e.resumo.diasSeguidos));
  _conhecimento->setText(textos_estatisticas::conhecimento(e.conhecimento));
}
