#include "ui/treino/aviso_node.h"

#include "ui/componentes/rotulo.h"
#include "ui/tema/tema.h"

#include <QVBoxLayout>

const QString AvisoNode::texto = QStringLiteral(
    "Node.js não encontrado no PATH. O app usa o Node 22 ou superior para executar o código. Instale em "
    "https://nodejs.org e reabra o Lumora.");

AvisoNode::AvisoNode(QWidget* pai) : Caixa(pai) {
  setFundo(Tinta(&Paleta::falhaFundo), 8);
  auto* mensagem = new Rotulo(texto, fonteInterface(13), &Paleta::falha, this);
  mensagem->setWordWrap(true);
  mensagem->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(14, 10, 14, 10);
  coluna->addWidget(mensagem);
}
