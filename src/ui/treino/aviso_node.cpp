/*
 * A box with one label whose text mostrar picks from two fixed messages, or which it hides when
 * the Node.js found can run TypeScript.
 */
#include "ui/treino/aviso_node.h"

#include "runner/node_runner.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/tema.h"

#include <QVBoxLayout>

const QString AvisoNode::texto = QStringLiteral(
    "Node.js não encontrado no PATH. O app usa o Node 22 ou superior para executar o código. Rode "
    "scripts/setup.sh e abra o Lumora com scripts/rodar.sh, ou instale em https://nodejs.org e reabra o "
    "Lumora.");

const QString AvisoNode::textoAntigo = QStringLiteral(
    "O Node.js encontrado (%1) é antigo para TypeScript: os exercícios de TypeScript precisam do Node "
    "22.6 ou mais novo. Rode scripts/setup.sh e abra o Lumora com scripts/rodar.sh (eles instalam e "
    "usam o Node 22 do projeto), ou instale uma versão nova em https://nodejs.org e reabra o Lumora. Os "
    "exercícios de JavaScript continuam funcionando.");

// Starts with the not-found text and leaves visibility alone; mostrar settles both.
AvisoNode::AvisoNode(QWidget* pai) : Caixa(pai) {
  setFundo(Tinta(&Paleta::falhaFundo), 8);
  auto* mensagem = new Rotulo(texto, fonteInterface(13), &Paleta::falha, this);
  mensagem->setWordWrap(true);
  mensagem->setTextInteractionFlags(Qt::TextSelectableByMouse);
  _mensagem = mensagem;
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(14, 10, 14, 10);
  coluna->addWidget(mensagem);
}

// There are three outcomes: no version shows texto, a version that rodaTypeScript rejects shows
// textoAntigo with that version filled in, and an accepted one hides the box. The label keeps its
// old text while hidden, so the text is set again before each showing.
void AvisoNode::mostrar(const std::optional<QString>& versaoNode) {
  if (versaoNode && NodeRunner::rodaTypeScript(*versaoNode)) {
    setVisible(false);
    return;
  }
  _mensagem->setText(versaoNode ? textoAntigo.arg(*versaoNode) : texto);
  // Without a parent this would open the box as a window of its own.
  setVisible(true);
}
