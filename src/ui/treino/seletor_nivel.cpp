/*
 * Builds a fixed-size row of level options, counting each option's concepts once, in the
 * constructor, and keeps one option marked. A click only passes the level to the controller. The
 * mark moves when atualizar() next runs and compares the options with the controller's level.
 */
#include "ui/treino/seletor_nivel.h"

#include "state/treino_controller.h"
#include "ui/tema/paleta.h"
#include "ui/treino/opcao_nivel.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

SeletorNivel::SeletorNivel(TreinoController& controlador, QWidget* pai)
    : QWidget(pai), _controlador(controlador) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(2, 2, 2, 2);
  linha->setSpacing(0);
  const auto& catalogo = _controlador.catalogo();
  const std::optional<Nivel> niveis[] = {std::nullopt, Nivel::iniciante, Nivel::intermediario,
                                         Nivel::avancado};
  for (const std::optional<Nivel> nivel : niveis) {
    // An empty level means no filter, so it takes the size of the whole catalogue; the others
    // count their own concepts.
    const qint64 quantos = nivel ? std::count_if(catalogo.begin(), catalogo.end(),
                                                 [&](const Conceito& c) { return c.nivel == *nivel; })
                                 : static_cast<qint64>(catalogo.size());
    auto* opcao = new OpcaoNivel(
        nivel, quantos, [this, nivel] { TreinoController::semEsperar(_controlador.definirNivel(nivel)); },
        this);
    _opcoes.push_back(opcao);
    linha->addWidget(opcao);
  }
  atualizar();
}

void SeletorNivel::atualizar() {
  for (OpcaoNivel* o : _opcoes)
    o->setSelecionada(o->nivel() == _controlador.nivel());
}

OpcaoNivel* SeletorNivel::opcao(std::optional<Nivel> nivel) const {
  for (OpcaoNivel* o : _opcoes)
    if (o->nivel() == nivel)
      return o;
  return nullptr;
}

void SeletorNivel::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(p.borda, 1));
  pintor.setBrush(p.superficie);
  // A pen 1 wide is centred on its path; the half-point inset keeps the whole stroke inside the
  // widget.
  pintor.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
}
