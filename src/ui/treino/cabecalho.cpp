#include "ui/treino/cabecalho.h"

#include "state/treino_controller.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/fluxo.h"
#include "ui/componentes/medidor.h"
#include "ui/componentes/rotulo.h"
#include "ui/estatisticas/estatisticas_page.h"
#include "ui/navegacao.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/treino/seletor_nivel.h"
#include "ui/treino/textos_treino.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr Faixa faixas[] = {Faixa::novo, Faixa::curto, Faixa::medio, Faixa::longo};

QString textoSom(bool ligado) {
  return ligado ? QStringLiteral("♪ Som ligado") : QStringLiteral("♪ Som desligado");
}

QHBoxLayout* linha(QWidget* w, int espaco) {
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(espaco);
  return l;
}

} // namespace

Cabecalho::Cabecalho(TreinoController& controlador, QWidget* pai) : QWidget(pai), _controlador(controlador) {
  auto* fluxo = new Fluxo(this, 22, Qt::AlignLeft, 10);
  fluxo->addWidget(_titulo());
  fluxo->addWidget(_contadores());
  _seletor = new SeletorNivel(_controlador, this);
  fluxo->addWidget(_seletor);
  fluxo->addWidget(_controles());
  atualizar();
}

QWidget* Cabecalho::_titulo() {
  auto* grupo = new QWidget(this);
  auto* voltar = new BotaoIcone(QStringLiteral("arrow_back"), QStringLiteral("Início"), [this] {
    if (Navegador* n = Navegador::de(this))
      n->voltar();
  });
  voltar->setObjectName(QStringLiteral("voltar"));
  auto* titulo = new Rotulo(QStringLiteral("Treino"), fonteInterface(24, 700), &Paleta::texto);
  auto* subtitulo = new Rotulo(
      QStringLiteral("Cada revisão é uma variação nova do mesmo conceito. A nota decide quando ele volta."),
      fonteInterface(13), &Paleta::textoSuave);
  subtitulo->setWordWrap(true);
  auto* textos = new QVBoxLayout;
  textos->setContentsMargins(0, 0, 0, 0);
  textos->setSpacing(2);
  textos->addWidget(titulo);
  textos->addWidget(subtitulo);
  QHBoxLayout* l = linha(grupo, 8);
  l->addWidget(voltar, 0, Qt::AlignVCenter);
  l->addLayout(textos, 1);
  return grupo;
}

QWidget* Cabecalho::_contadores() {
  auto* grupo = new QWidget(this);
  QHBoxLayout* l = linha(grupo, 8);
  _pendentes = new Medidor(QStringLiteral("para revisar"), 0, std::nullopt, grupo);
  l->addWidget(_pendentes);
  for (std::size_t i = 0; i < _faixas.size(); ++i) {
    _faixas[i] = new Medidor(rotulo(faixas[i]), 0, Tinta::daFaixa(faixas[i]), grupo);
    l->addWidget(_faixas[i]);
  }
  return grupo;
}

QWidget* Cabecalho::_controles() {
  auto* grupo = new QWidget(this);
  QHBoxLayout* l = linha(grupo, 8);
  _som = new BotaoFantasma(
      textoSom(true), QStringLiteral("Efeitos sonoros 8-bit"),
      [this] { TreinoController::semEsperar(_controlador.alternarSom()); }, grupo);
  auto* rotuloRelogio =
      new Rotulo(QStringLiteral("Relógio: "), fonteInterface(12.5), &Paleta::textoSuave, grupo);
  _relogio = new Rotulo(QString(), estiloMono(QColor(), 12.5, 600).fonte, &Paleta::texto, grupo);
  _avancar = new BotaoFantasma(
      QStringLiteral("Avançar 1 dia"), QStringLiteral("Simula a passagem do tempo para testar o agendamento"),
      [this] { TreinoController::semEsperar(_controlador.avancarDia()); }, grupo);
  _zerar = new BotaoConfirmar(QStringLiteral("Zerar progresso"), QStringLiteral("Clique de novo para zerar"),
                              {}, false, grupo);
  _zerar->setCompacto();
  l->addWidget(_som);
  auto* relogio = new QHBoxLayout;
  relogio->setSpacing(0);
  relogio->addWidget(rotuloRelogio);
  relogio->addWidget(_relogio);
  l->addSpacing(4);
  l->addLayout(relogio);
  l->addSpacing(4);
  l->addWidget(_avancar);
  l->addWidget(_zerar);
  _estatisticas = new BotaoFantasma(
      QStringLiteral("Estatísticas"), QStringLiteral("O que você lembra, o que vem por aí e o calendário"),
      [this] { abrirEstatisticas(this, _controlador); }, grupo);
  l->addWidget(_estatisticas);
  return grupo;
}

void Cabecalho::atualizar() {
  _pendentes->setNumero(static_cast<qint64>(_controlador.pendentes().size()));
  for (std::size_t i = 0; i < _faixas.size(); ++i)
    _faixas[i]->setNumero(_controlador.contarFaixa(faixas[i]));
  _seletor->atualizar();
  _som->setText(textoSom(_controlador.somLigado()));
  _relogio->setText(textoRelogio(_controlador.offsetDias()));
  // A reset would wait for the running validation; the button says so instead of waiting.
  const bool validando = _controlador.validando();
  _zerar->setAcao(validando ? std::function<void()>()
                            : [this] { TreinoController::semEsperar(_controlador.zerarProgresso()); });
  _zerar->setToolTip(validando ? QStringLiteral("Espere a validação terminar para zerar o progresso.")
                               : QString());
}
