/*
 * Builds the dialog shown when another copy holds the data folder but does not answer, and lets
 * the user close or open anyway. The choice is reported through the dialog's result code. The
 * texts and buttons are created first, then laid out, and the size is fixed last because it
 * depends on the finished layout.
 */
#include "host/dialogo_sem_resposta.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* paragrafo(const QString& texto, QWidget* pai) {
  auto* rotulo = new QLabel(texto, pai);
  rotulo->setWordWrap(true);
  // The texts include a folder path and an owner's name, so plain text keeps characters such as <
  // from being read as markup.
  rotulo->setTextFormat(Qt::PlainText);
  rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return rotulo;
}

} // namespace

DialogoSemResposta::DialogoSemResposta(const QString& pastaDados, const std::optional<QString>& dono,
                                       QWidget* pai)
    : QDialog(pai), _abrir(new QPushButton(QStringLiteral("Abrir mesmo assim"), this)),
      _fechar(new QPushButton(QStringLiteral("Fechar"), this)) {
  setWindowTitle(QStringLiteral("Lumora"));
  setObjectName(QStringLiteral("dialogoSemResposta"));
  auto* titulo = paragrafo(QStringLiteral("O Lumora já está aberto, mas não respondeu"), this);
  QFont grande = titulo->font();
  grande.setPointSizeF(grande.pointSizeF() * 1.25);
  grande.setBold(true);
  titulo->setFont(grande);
  // Carries its own leading space, so the sentence reads correctly with or without an owner.
  const QString quem = dono ? QStringLiteral(" (%1)").arg(*dono) : QString();
  // Both values go in with one arg call; chained calls would replace a %1 or %2 that happened to
  // occur in the first value.
  auto* explicacao = paragrafo(
      QStringLiteral("Outra cópia do Lumora%1 usa a pasta de dados %2 e não atendeu ao pedido para mostrar "
                     "a janela. Ela pode estar travada ou aberta em outro computador.")
          .arg(quem, QDir::toNativeSeparators(pastaDados)),
      this);
  auto* aviso =
      paragrafo(QStringLiteral("Se você abrir mesmo assim, as duas cópias podem gravar o progresso ao "
                               "mesmo tempo. Este aviso se fecha sozinho se a outra cópia responder "
                               "ou for encerrada."),
                this);
  // Closing is the safe answer: Enter closes unless the focus was moved to opening anyway.
  _fechar->setDefault(true);
  // Has its own result code, while _fechar, Escape and the window's close button all end as
  // rejected.
  connect(_abrir, &QPushButton::clicked, this, [this] { done(abrirMesmoAssim); });
  connect(_fechar, &QPushButton::clicked, this, &QDialog::reject);

  auto* botoes = new QHBoxLayout;
  botoes->setSpacing(10);
  botoes->addStretch(1);
  botoes->addWidget(_abrir);
  botoes->addWidget(_fechar);
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(24, 22, 24, 20);
  coluna->setSpacing(12);
  coluna->addWidget(titulo);
  coluna->addWidget(explicacao);
  coluna->addWidget(aviso);
  coluna->addSpacing(6);
  coluna->addLayout(botoes);
  // The wrapped texts take the height they need at this width, no more.
  setFixedWidth(560);
  // Needs the layout filled and the width set, since the wrapped lines decide the height.
  setFixedHeight(heightForWidth(width()));
  // A focused push button in a dialog takes over Enter, so the initial focus has to match the
  // default button.
  _fechar->setFocus(Qt::OtherFocusReason);
}
