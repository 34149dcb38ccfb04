/*
 * Shows one session as a column of chips, title, statement and hint box. The constructor lays out
 * empty widgets, and atualizar() fills them from the session's concept and variation and from the
 * controller's memory states. The clock is the exception: it exists only while a started session
 * is still open, and is built and deleted as sessions change.
 */
#include "ui/treino/tarefa.h"

#include "state/treino_controller.h"
#include "ui/componentes/caixa.h"
#include "ui/componentes/chip.h"
#include "ui/componentes/fluxo.h"
#include "ui/componentes/rotulo.h"
#include "ui/componentes/texto_rico.h"
#include "ui/tema/tema.h"
#include "ui/treino/cronometro.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr qint64 msPorDia = 86'400'000;

} // namespace

Tarefa::Tarefa(TreinoController& controlador, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _linguagem(new Chip(QString())), _nivel(new Chip(QString())),
      _categoria(new Chip(QString())), _faixa(new Chip(QString())), _revisao(new Chip(QString())),
      _linhaChips(new QHBoxLayout), _titulo(new Rotulo(QString(), fonteInterface(19, 700), &Paleta::texto)),
      _enunciado(new TextoRico(QString(), 14.5, &Paleta::texto, 1.5)), _caixaDica(new Caixa),
      _dica(new TextoRico(QString(), 13.5, &Paleta::texto, 1.5)) {
  auto* chips = new QWidget;
  auto* fluxo = new Fluxo(chips, 6, Qt::AlignLeft);
  for (Chip* c : {_linguagem, _nivel, _categoria, _faixa, _revisao})
    fluxo->addWidget(c);
  _linhaChips->setContentsMargins(0, 0, 0, 0);
  _linhaChips->setSpacing(10);
  // The stretch gives the chips the spare width, which pushes the clock, added later, to the right
  // end.
  _linhaChips->addWidget(chips, 1);

  _titulo->setWordWrap(true);
  _caixaDica->setFundo(Tinta(&Paleta::superficieAlt), 0);
  _caixaDica->setBordas(Qt::LeftEdge, &Paleta::aviso, 3);
  auto* dentroDica = new QVBoxLayout(_caixaDica);
  // The text's 1.5 line height puts all its leading under each line; the margins even it out.
  dentroDica->setContentsMargins(14, 14, 12, 6);
  dentroDica->addWidget(_dica);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(16, 14, 16, 14);
  coluna->setSpacing(10);
  coluna->addLayout(_linhaChips);
  coluna->addWidget(_titulo);
  coluna->addWidget(_enunciado);
  coluna->addWidget(_caixaDica);
}

void Tarefa::atualizar(const Sessao& sessao) {
  const Conceito& c = sessao.conceito;
  const auto& estados = _controlador.estados();
  const auto achado = estados.find(c.id);
  // A concept without a stored state gets a fresh one made from its id, so the chips below need no
  // special case.
  const EstadoMemoria estado = achado != estados.end() ? achado->second : EstadoMemoria(c.id);
  const Faixa f = faixa(estado);
  _linguagem->setTexto(rotulo(c.linguagem));
  _nivel->setTexto(barras(c.nivel) + QLatin1Char(' ') + rotulo(c.nivel));
  _categoria->setTexto(c.categoria);
  _faixa->setTexto(rotulo(f));
  _faixa->setTinta(Tinta::daFaixa(f));
  _revisao->setVisible(estado.repeticoes > 0);
  // Numbers the review under way, not those done: repeticoes 2 gives "revisão 3". At 0 the chip is
  // hidden, whatever its text.
  _revisao->setTexto(QStringLiteral("revisão %1").arg(estado.repeticoes + 1));
  _atualizarCronometro(sessao);

  _titulo->setText(c.titulo);
  _enunciado->setTexto(sessao.variacao.enunciado);
  _caixaDica->setVisible(sessao.usouDica || sessao.viuSolucao);
  _dica->setTexto(sessao.variacao.dica);
}

void Tarefa::_atualizarCronometro(const Sessao& sessao) {
  const bool mostrar = !sessao.fechamento && sessao.inicio;
  // A running clock survives updates of the same session and is replaced only when the start
  // differs. `inicio` is dereferenced only when `mostrar` is true, which guarantees it holds a
  // value.
  if (_cronometro && (!mostrar || _cronometro->inicio() != *sessao.inicio)) {
    delete _cronometro;
    _cronometro = nullptr;
  }
  if (mostrar && !_cronometro) {
    TreinoController& c = _controlador;
    // Takes the simulated days back out of agora(): an offset of 3 subtracts 259,200,000 ms. The
    // capture refers to the controller itself, not to the local name, so the controller must
    // outlive the clock.
    _cronometro = new Cronometro(
        *sessao.inicio, [&c] { return c.agora() - c.offsetDias() * msPorDia; }, this);
    _linhaChips->addWidget(_cronometro, 0, Qt::AlignTop);
  }
}
