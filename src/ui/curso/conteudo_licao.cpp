/*
 * Builds a lesson's page in the constructor, walking the lesson's blocks and adding the widgets
 * each one needs. The example's callbacks go to the controller, while the navigation buttons hand
 * a lesson index to `abrir` and leave the change of page to the owner. Once the page exists, the
 * owner calls `ajustar` when the visible size changes and `atualizar` when the completed lessons
 * may have changed.
 */
#include "ui/curso/conteudo_licao.h"

#include "curso/licoes.h"
#include "state/treino_controller.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/icone.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/pratica.h"
#include "ui/curso/texto_licao.h"
#include "ui/curso/visualizador.h"
#include "ui/passos/tela_editar_exemplo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Gathers the call operators of several lambdas in one object, so `std::visit` picks one by the
// block's type. A block type that no lambda accepts fails to compile.
template <typename... F> struct Visitante : F... { using F::operator()...; };

// Below this visible width the page's side margins shrink.
constexpr int larguraEstreita = 960;

} // namespace

// `indice` must lie within `licoes()`, since `at` throws otherwise. The lesson and the controller
// are held by reference, so both have to outlive the page. Index 0 is shown as lesson 1.
ConteudoLicao::ConteudoLicao(TreinoController& controlador, int indice, std::function<void(int)> abrir,
                             QWidget* pai)
    : QWidget(pai), _controlador(controlador), _licao(licoes().at(static_cast<size_t>(indice))),
      _indice(indice),
      _rotulo(new Rotulo(_licao.modulo.toUpper() + QStringLiteral(" · LIÇÃO ") + QString::number(indice + 1),
                         comEspacamento(fonteInterface(12, 700), 1.4), &Paleta::destaque)),
      _titulo(new Rotulo(_licao.titulo, fonteInterface(30, 700), &Paleta::texto)),
      _marca(new Icone(QStringLiteral("check_circle"), &Paleta::ok, 28)) {
  setObjectName(QStringLiteral("licao-") + _licao.id);
  auto* coluna = new QVBoxLayout(this);
  _coluna = coluna;
  coluna->setContentsMargins(32, 30, 32, 48);
  coluna->setSpacing(0);
  coluna->addWidget(_rotulo);
  coluna->addSpacing(8);
  auto* cabeca = new QHBoxLayout;
  cabeca->setSpacing(12);
  cabeca->addWidget(_titulo);
  cabeca->addWidget(_marca, 0, Qt::AlignVCenter);
  cabeca->addStretch(1);
  coluna->addLayout(cabeca);
  coluna->addSpacing(6);
  coluna->addWidget(new Rotulo(_licao.resumo, fonteInterface(16), &Paleta::textoSuave));
  coluna->addSpacing(26);

  // Copied into the completion callback, which can run long after this constructor has returned.
  const QString id = _licao.id;
  // Widgets join the column in the lesson's order, with 24 pixels after each block.
  // `_visualizador`, `_editarVisualizar` and `_pratica` stay null when the lesson has no such
  // block, so callers must check them.
  for (const Bloco& bloco : _licao.blocos) {
    std::visit(
        Visitante{[&](const BlocoTexto& b) { coluna->addWidget(new TextoLicao(b.texto)); },
                  [&](const BlocoAnimacao& b) {
                    _visualizador = new Visualizador(
                        b.gerador, [&controlador] { controlador.somBoot(); },
                        [&controlador, id] { TreinoController::semEsperar(controlador.concluirLicao(id)); });
                    coluna->addWidget(_visualizador);
                    coluna->addSpacing(10);
                    coluna->addWidget(_editarVisualizar = new Botao(
                                          QStringLiteral("Editar e visualizar"),
                                          [this] {
                                            // The code is read from the visualiser at the click,
                                            // so the editor opens with the steps it holds then,
                                            // not those it was built with.
                                            abrirEditarExemplo(this, _controlador.diagnosticos(),
                                                               _licao.titulo,
                                                               _visualizador->estado().roteiro().codigo);
                                          },
                                          EstiloBotao::contorno),
                                      0, Qt::AlignLeft);
                    _editarVisualizar->setIcone(QStringLiteral("edit"));
                    _editarVisualizar->setToolTip(
                        QStringLiteral("Mudar este exemplo e ver a sua versão passo a passo"));
                  },
                  [&](const BlocoPratica& b) {
                    _pratica = new Pratica(controlador, b.idsConceitos);
                    coluna->addWidget(_pratica);
                  }},
        bloco);
    coluna->addSpacing(24);
  }
  coluna->addSpacing(8);
  coluna->addWidget(_navegacao(abrir));
  // Takes up spare height, so the blocks stay together at the top of a tall page.
  coluna->addStretch(1);
  atualizar();
}

// The ends of the list leave a pointer null: with ten lessons, index 0 gets no previous button and
// index 9 no next one.
QWidget* ConteudoLicao::_navegacao(const std::function<void(int)>& abrir) {
  auto* linha = new QWidget;
  auto* l = new QHBoxLayout(linha);
  l->setContentsMargins(0, 0, 0, 0);
  const auto& todas = licoes();
  if (_indice > 0) {
    // The callback copies `abrir` and the target index, because the reference passed in may not
    // last until a click.
    _anterior = new Botao(
        todas.at(static_cast<size_t>(_indice - 1)).titulo, [abrir, i = _indice - 1] { abrir(i); },
        EstiloBotao::contorno, linha);
    _anterior->setIcone(QStringLiteral("chevron_left"));
    l->addWidget(_anterior);
  }
  // The stretch sits between the two buttons, so a lone one still keeps to its own side.
  l->addStretch(1);
  if (_indice < static_cast<int>(todas.size()) - 1) {
    _proxima = new Botao(
        QStringLiteral("Próxima: ") + todas.at(static_cast<size_t>(_indice + 1)).titulo,
        [abrir, i = _indice + 1] { abrir(i); }, EstiloBotao::primario, linha);
    _proxima->setIcone(QStringLiteral("chevron_right"), LadoIcone::depois);
    l->addWidget(_proxima);
  }
  return linha;
}

void ConteudoLicao::ajustar(QSize visivel) {
  // A width of 959 gets 20-pixel sides, one of 960 gets 32.
  const int lado = visivel.width() < larguraEstreita ? 20 : 32;
  _coluna->setContentsMargins(lado, 30, lado, 48);
  // A visible height of 700 leaves the example 700 - 2 * 12 = 676.
  if (_visualizador)
    _visualizador->ajustarAltura(visivel.height() - 2 * margemVisualizador);
}

void ConteudoLicao::atualizar() {
  _marca->setVisible(_controlador.licoesConcluidas().contains(_licao.id));
}
