/*
 * Switches between the calibration chart and a notice that there is too little data. The
 * constructor builds both as pages of one stacked layout, with the sentences about the losses in a
 * separate block underneath. Each call to atualizar hands the figures to the chart, then lets the
 * number of scored reviews choose the page and whether the block shows.
 */
#include "ui/estatisticas/painel_calibracao.h"

#include "estatisticas/calibracao.h"
#include "ui/componentes/rotulo.h"
#include "ui/estatisticas/grafico_calibracao.h"
#include "ui/estatisticas/textos_estatisticas.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace te = textos_estatisticas;

namespace {

Rotulo* frase(QWidget* pai) {
  auto* r = new Rotulo(QString(), fonteInterface(12.5), &Paleta::textoSuave, pai);
  r->setWordWrap(true);
  return r;
}

} // namespace

// The sentences are created inside _poucosDados and _perdas, so those two members must stay
// declared before them in the class.
PainelCalibracao::PainelCalibracao(QWidget* pai)
    : QWidget(pai), _paginas(new QStackedLayout), _grafico(new GraficoCalibracao(this)),
      _poucosDados(new QWidget(this)), _faltam(frase(_poucosDados)), _perdas(new QWidget(this)),
      _perda(frase(_perdas)), _perdaBase(frase(_perdas)), _rmse(frase(_perdas)) {
  auto* aviso = new QVBoxLayout(_poucosDados);
  // Equal stretches above and below keep the notice in the middle of the page.
  aviso->addStretch(1);
  aviso->addWidget(
      new Rotulo(QStringLiteral("poucos dados ainda"), fonteInterface(17, 600), &Paleta::texto, _poucosDados),
      0, Qt::AlignHCenter);
  _faltam->setAlignment(Qt::AlignHCenter);
  aviso->addWidget(_faltam);
  aviso->addStretch(1);
  _paginas->addWidget(_grafico);
  _paginas->addWidget(_poucosDados);

  auto* perdas = new QVBoxLayout(_perdas);
  perdas->setContentsMargins(0, 0, 0, 0);
  perdas->setSpacing(6);
  for (Rotulo* r : {_perda, _perdaBase, _rmse})
    perdas->addWidget(r);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(12, 10, 16, 14);
  coluna->setSpacing(10);
  // The pages take all the spare height, and the sentences only what they need.
  coluna->addLayout(_paginas, 1);
  coluna->addWidget(_perdas);
}

void PainelCalibracao::atualizar(const Calibracao& c) {
  _grafico->definir(c);
  // Exactly the minimum is already enough for the chart.
  const bool poucos = c.revisoes < minimoParaCalibracao;
  _paginas->setCurrentWidget(poucos ? _poucosDados : static_cast<QWidget*>(_grafico));
  _perdas->setVisible(!poucos);
  _faltam->setText(QStringLiteral("A comparação entre o previsto e o medido aparece a partir de %1 revisões "
                                  "pontuadas (revisões de um conceito já revisado antes). Até agora: %2.")
                       .arg(minimoParaCalibracao)
                       .arg(c.revisoes));
  // The loss sentences keep their earlier text here, which does not show because their block is
  // hidden.
  if (poucos)
    return;
  _perda->setText(
      QStringLiteral("Log loss: %1 — o quanto a curva errou, em média, a chance de você lembrar em "
                     "cada revisão; quanto menor, melhor.")
          .arg(te::decimal(c.logLoss.value_or(0), 3)));
  _perdaBase->setText(
      QStringLiteral("Referência: %1 — o mesmo erro para quem previsse sempre a sua taxa de acerto "
                     "até ali; a curva só ajuda quando fica abaixo dela.")
          .arg(te::decimal(c.logLossBase.value_or(0), 3)));
  // The measure is a fraction, so 0.05 reads as 5 percentage points.
  _rmse->setText(QStringLiteral("Distância entre previsto e medido por faixa (RMSE): %1 pontos percentuais.")
                     .arg(te::decimal(c.rmseFaixas.value_or(0) * 100)));
}
