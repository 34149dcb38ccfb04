/*
 * Lays out a grid of five periods by three measures once, in the constructor, and afterwards only
 * rewrites the texts and one colour of its cells. Each cell's label is kept in `_celulas`, which
 * `atualizar` fills and `celula` reads by row and column. The rows carry fixed titles, so the
 * array given to `atualizar` must follow their order, from today to 365 days. Until the first
 * update the value cells show a dash.
 */
#include "ui/estatisticas/tabela_retencao.h"

#include "ui/componentes/rotulo.h"
#include "ui/estatisticas/textos_estatisticas.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace te = textos_estatisticas;

TabelaRetencao::TabelaRetencao(QWidget* pai) : QWidget(pai) {
  auto* grade = new QGridLayout;
  grade->setHorizontalSpacing(18);
  grade->setVerticalSpacing(8);
  const QString colunas[] = {QStringLiteral("Revisões"), QStringLiteral("Lembrou"),
                             QStringLiteral("De primeira")};
  for (int c = 0; c < 3; ++c)
    grade->addWidget(new Rotulo(colunas[c], fonteInterface(12, 600), &Paleta::textoSuave, this), 0, c + 1,
                     Qt::AlignRight);
  const QString periodos[] = {QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("7 dias"),
                              QStringLiteral("30 dias"), QStringLiteral("365 dias")};
  for (int l = 0; l < 5; ++l) {
    grade->addWidget(new Rotulo(periodos[l], fonteInterface(13.5), &Paleta::texto, this), l + 1, 0);
    for (int c = 0; c < 3; ++c) {
      auto* celula = new Rotulo(QStringLiteral("—"), estiloMono(QColor(), 13.5, c == 1 ? 600 : 400).fonte,
                                &Paleta::texto, this);
      _celulas[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)] = celula;
      grade->addWidget(celula, l + 1, c + 1, Qt::AlignRight);
    }
  }
  // Only the period names stretch, so spare width never spreads the number columns apart.
  grade->setColumnStretch(0, 1);
  auto* explicacao = new Rotulo(
      QStringLiteral("Conta as revisões feitas ao menos um dia depois da anterior do mesmo conceito. "
                     "Lembrou: sem ver a solução. De primeira: sem erro, dica nem solução."),
      fonteInterface(12), &Paleta::textoSuave, this);
  explicacao->setWordWrap(true);
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(16, 12, 16, 14);
  coluna->setSpacing(12);
  coluna->addLayout(grade);
  coluna->addWidget(explicacao);
  coluna->addStretch(1);
}

// Both indices go through `at`, so one out of range throws; a negative one becomes a huge unsigned
// value and throws as well.
Rotulo* TabelaRetencao::celula(int linha, int coluna) const {
  return _celulas.at(static_cast<std::size_t>(linha)).at(static_cast<std::size_t>(coluna));
}

void TabelaRetencao::atualizar(const std::array<Periodo, 5>& periodos) {
  for (std::size_t l = 0; l < periodos.size(); ++l) {
    const Taxas& t = periodos[l].taxas;
    _celulas[l][0]->setText(QString::number(t.revisoes));
    _celulas[l][1]->setText(te::porcento(t.lembrou));
    _celulas[l][2]->setText(te::porcento(t.dePrimeira));
    // Set on each update, because an earlier one may have left the failure colour. The unrounded
    // share decides: 0.797 reads "80 %" yet is marked, while 0.8 or no value is not.
    _celulas[l][1]->setTinta(t.lembrou && *t.lembrou < 0.8 ? Tinta(&Paleta::falha) : Tinta(&Paleta::texto));
  }
}
