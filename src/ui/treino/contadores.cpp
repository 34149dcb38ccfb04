/*
 * Keeps three versions of the same counts as chips in one wrapping row: separate chips, bands
 * joined, and everything joined. atualizar writes to them all, hidden or not, so setForma can
 * switch by visibility alone. The form is set from outside or, after setJuntarPelaLargura, chosen
 * again on each resize.
 */
#include "ui/treino/contadores.h"

#include "state/treino_controller.h"
#include "ui/componentes/fluxo.h"
#include "ui/componentes/medidor.h"
#include "ui/tema/paleta.h"

#include <QResizeEvent>

namespace {

// This order ties the indices together: chip i, part i of the joined bands and part i + 1 of the
// full join are the same band.
constexpr Faixa faixas[] = {Faixa::novo, Faixa::curto, Faixa::medio, Faixa::longo};
constexpr int espaco = 8;
constexpr int linhasMaximas = 2;

} // namespace

Contadores::Contadores(Estilo estilo, QWidget* pai) : QWidget(pai) {
  const bool cartao = estilo == Estilo::cartao;
  const std::optional<Tinta> pontoPendentes =
      cartao ? std::optional<Tinta>(&Paleta::destaque) : std::optional<Tinta>();
  auto* fluxo = new Fluxo(this, espaco, Qt::AlignLeft, espaco);
  _pendentes = new Medidor(QStringLiteral("para revisar"), 0, pontoPendentes, this);
  fluxo->addWidget(_pendentes);
  std::vector<ParteMedidor> bandas;
  for (std::size_t i = 0; i < _faixas.size(); ++i) {
    _faixas[i] = new Medidor(rotulo(faixas[i]), 0, Tinta::daFaixa(faixas[i]), this);
    fluxo->addWidget(_faixas[i]);
    bandas.push_back({QString(), 0, Tinta::daFaixa(faixas[i])});
  }
  std::vector<ParteMedidor> tudo{{QStringLiteral("para revisar"), 0, pontoPendentes}};
  tudo.insert(tudo.end(), bandas.begin(), bandas.end());
  _faixasJuntas = new Medidor(std::move(bandas), this);
  _tudoJunto = new Medidor(std::move(tudo), this);
  // Hidden to match the initial form, because setForma returns early when asked for the form
  // already set.
  for (Medidor* junto : {_faixasJuntas, _tudoJunto}) {
    junto->hide();
    fluxo->addWidget(junto);
  }
  if (cartao) {
    // Runs after the chips are created, since it finds them as children; it reaches the joined
    // ones too.
    for (Medidor* m : findChildren<Medidor*>())
      m->setPreenchido();
  }
}

void Contadores::atualizar(const TreinoController& controlador) {
  const auto pendentes = static_cast<qint64>(controlador.pendentes().size());
  _pendentes->setNumero(pendentes);
  _tudoJunto->setNumero(pendentes);
  QStringList nomes;
  for (std::size_t i = 0; i < _faixas.size(); ++i) {
    const qint64 n = controlador.contarFaixa(faixas[i]);
    _faixas[i]->setNumero(n);
    _faixasJuntas->setNumero(n, i);
    // Part 0 holds the reviews due, so curto, at index 1, is part 2 here.
    _tudoJunto->setNumero(n, i + 1);
    nomes << rotulo(faixas[i]) + QStringLiteral(": ") + QString::number(n);
  }
  for (Medidor* junto : {_faixasJuntas, _tudoJunto})
    junto->setToolTip(nomes.join(u'\n'));
}

void Contadores::setForma(Forma forma) {
  if (forma == _forma)
    return;
  _forma = forma;
  _pendentes->setVisible(forma != Forma::tudoJunto);
  for (Medidor* m : _faixas)
    m->setVisible(forma == Forma::completa);
  _faixasJuntas->setVisible(forma == Forma::faixasJuntas);
  _tudoJunto->setVisible(forma == Forma::tudoJunto);
  updateGeometry();
}

void Contadores::setJuntarPelaLargura() {
  _pelaLargura = true;
  _juntarPara(width());
}

// Decides on the separate chips' widths even while they are hidden, so the present form does not
// sway the result.
void Contadores::_juntarPara(int largura) {
  const bool cabem = inicioDasLinhas(_larguras(), espaco, largura).size() <= linhasMaximas;
  setForma(cabem ? Forma::completa : Forma::faixasJuntas);
}

QList<int> Contadores::_larguras() const {
  QList<int> larguras{_pendentes->sizeHint().width()};
  for (const Medidor* m : _faixas)
    larguras << m->sizeHint().width();
  return larguras;
}

// Starting at minus one gap cancels the extra gap the loop adds: widths of 100 and four times 50
// give 300 + 4 × 8 = 332.
int Contadores::larguraCompleta() const {
  int largura = -espaco;
  for (const int l : _larguras())
    largura += l + espaco;
  return largura;
}

void Contadores::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (_pelaLargura)
    _juntarPara(e->size().width());
}
