/*
 * Builds an editing page around a private copy of a lesson's example and sends the edited text off
 * to be stepped through. The code controller holds the text: the editor works on it, the restore
 * button overwrites it with the kept example, and the step-by-step request reads from it. The
 * button, F6 and the editor's own run request all end in _visualizar.
 */
#include "ui/passos/tela_editar_exemplo.h"

#include "ui/componentes/botao.h"
#include "ui/componentes/rotulo.h"
#include "ui/editor/code_editor.h"
#include "ui/navegacao.h"
#include "ui/passos/tela_passos.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

// The parameters are moved into members first, so the title must read `_licao`, not `licao`.
// `_codigo` is declared before `_editor` because the editor is built on it.
TelaEditarExemplo::TelaEditarExemplo(ServicoDiagnosticos& servico, QString licao, QString exemplo,
                                     QWidget* pai)
    : QWidget(pai), _servico(servico), _licao(std::move(licao)), _exemplo(std::move(exemplo)),
      _titulo(new Rotulo(QStringLiteral("Editar e visualizar · ") + _licao, fonteInterface(20, 700),
                         &Paleta::texto)),
      _editor(new CodeEditor(_codigo)),
      _passoAPasso(new Botao(
          QStringLiteral("Passo a passo"), [this] { _visualizar(); }, EstiloBotao::primario)),
      _restaurar(new Botao(
          QStringLiteral("Restaurar o exemplo"), [this] { _codigo.setTexto(_exemplo); },
          EstiloBotao::contorno)) {
  setObjectName(QStringLiteral("telaEditarExemplo"));
  _codigo.setLinguagem(Linguagem::js);
  _codigo.setTexto(_exemplo);
  _titulo->setWordWrap(true);
  // The navigator is looked up at click time, since the screen is built before it is pushed and
  // has no such ancestor yet.
  auto* voltar = new BotaoIcone(QStringLiteral("arrow_back"), QStringLiteral("Voltar à lição (Esc)"), [this] {
    if (Navegador* n = Navegador::de(this))
      n->voltar();
  });
  voltar->setObjectName(QStringLiteral("voltar"));
  auto* topo = new QHBoxLayout;
  topo->setSpacing(12);
  topo->addWidget(voltar);
  topo->addWidget(_titulo, 1);

  auto* explicacao =
      new Rotulo(QStringLiteral("Mude o exemplo como quiser e veja o seu programa rodar passo a passo."),
                 fonteInterface(14), &Paleta::textoSuave);
  explicacao->setWordWrap(true);

  _passoAPasso->setToolTip(QStringLiteral("F6"));
  auto* rodape = new QHBoxLayout;
  rodape->setSpacing(8);
  rodape->addWidget(_passoAPasso);
  rodape->addWidget(_restaurar);
  rodape->addStretch(1);
  rodape->addWidget(new Rotulo(QStringLiteral("F6 passo a passo · Esc duas vezes volta à lição"),
                               estiloMono(QColor(), 11.5).fonte, &Paleta::textoSuave));

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(24, 16, 24, 20);
  coluna->setSpacing(12);
  coluna->addLayout(topo);
  coluna->addWidget(explicacao);
  coluna->addWidget(_editor, 1);
  coluna->addLayout(rodape);

  connect(_editor, &CodeEditor::executarPedido, this, &TelaEditarExemplo::_visualizar);
  auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
  connect(f6, &QShortcut::activated, this, &TelaEditarExemplo::_visualizar);
  // When the screen is pushed, Navegador::empilhar leaves the focus here only if foco::ehLugar
  // accepts the editor; otherwise the screen itself takes it.
  _editor->setFocus(Qt::OtherFocusReason);
}

// Takes the text as it is now, so later edits do not reach a step-by-step screen already opened.
void TelaEditarExemplo::_visualizar() {
  PedidoGravacao pedido;
  pedido.codigo = _codigo.texto();
  pedido.linguagem = Linguagem::js;
  abrirPassos(this, _servico, std::move(pedido), QStringLiteral("Passo a passo · ") + _licao);
}

TelaEditarExemplo* abrirEditarExemplo(QWidget* lugar, ServicoDiagnosticos& servico, QString licao,
                                      QString exemplo) {
  // Looked up before the screen is created, so nothing is left without an owner when there is no
  // stack.
  Navegador* navegador = pilhaDeTelas(lugar);
  if (!navegador)
    return nullptr;
  auto* tela = new TelaEditarExemplo(servico, std::move(licao), std::move(exemplo));
  navegador->empilhar(tela);
  return tela;
}
