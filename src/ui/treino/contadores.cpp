#include "ui/treino/contadores.h"

#include "state/treino_controller.h"
#include "ui/componentes/fluxo.h"
#include "ui/componentes/medidor.h"
#include "ui/tema/paleta.h"

#include <QResizeEvent>

namespace {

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
  std::vector<ParteMedidor> partes{{QStringLiteral("para revisar"), 0, pontoPendentes}};
  for (std::size_t i = 0; i < _faixas.size(); ++i) {
    _faixas[i] = new Medidor(rotulo(faixas[i]), 0, Tinta::daFaixa(faixas[i]), this);
    fluxo->addWidget(_faixas[i]);
    partes.push_back({QString(), 0, Tinta::daFaixa(faixas[i])});
  }
  _compactos = new Medidor(std::move(partes), this);
  _compactos->hide();
  fluxo->addWidget(_compactos);
  if (cartao) {
    for (Medidor* m : findChildren<Medidor*>())
      m->setPreenchido();
  }
}

void Contadores::atualizar(const TreinoController& controlador) {
  const auto pendentes = static_cast<qint64>(controlador.pendentes().size());
  _pendentes->setNumero(pendentes);
  _compactos->setNumero(pendentes);
  QStringList nomes;
  for (std::size_t i = 0; i < _faixas.size(); ++i) {
    const qint64 n = controlador.contarFaixa(faixas[i]);
    _faixas[i]->setNumero(n);
    _compactos->setNumero(n, i + 1);
    nomes << rotulo(faixas[i]) + QStringLiteral(": ") + QString::number(n);
  }
  _compactos->setToolTip(nomes.join(u'\n'));
}

void Contadores::setCompacto(bool compacto) {
  if (compacto == _compacto)
    return;
  _compacto = compacto;
  _pendentes->setVisible(!compacto);
  for (Medidor* m : _faixas)
    m->setVisible(!compacto);
  _compactos->setVisible(compacto);
  updateGeometry();
}

void Contadores::setCompactarPelaLargura() {
  _pelaLargura = true;
  _compactarPara(width());
}

void Contadores::_compactarPara(int largura) {
  setCompacto(inicioDasLinhas(_larguras(), espaco, largura).size() > linhasMaximas);
}

QList<int> Contadores::_larguras() const {
  QList<int> larguras{_pendentes->sizeHint().width()};
  for (const Medidor* m : _faixas)
    larguras << m->sizeHint().width();
  return larguras;
}

int Contadores::larguraCompleta() const {
  int largura = -espaco;
  for (const int l : _larguras())
    largura += l + espaco;
  return largura;
}

void Contadores::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (_pelaLargura)
    _compactarPara(e->size().width());
}
