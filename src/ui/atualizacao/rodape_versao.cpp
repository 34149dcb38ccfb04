/*
 * Mirrors the shared update state into two labels and a button. A click asks that state to check;
 * its change signal then makes the footer read the stage again and rewrite the status text and the
 * button's enabled flag, so no result of a check is stored here. Colours are applied separately
 * from the texts, which lets a palette change restyle the footer without touching what it says.
 * The state is held by reference and must outlive the widget.
 */
#include "ui/atualizacao/rodape_versao.h"

#include "atualizacao/estado_atualizacao.h"
#include "ui/atualizacao/botoes.h"
#include "ui/componentes/fluxo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// A label that asks for the width of its text on one line and wraps only when given less.
class RotuloFluido : public QLabel {
public:
  using QLabel::QLabel;

  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    // The spare pixel keeps the text from wrapping at exactly its measured width. The height is
    // then asked for that same width, so the two halves of the hint agree.
    const int largura = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin() + 1;
    return QSize(largura, heightForWidth(largura));
  }
};

// An empty result means there is nothing to say, and the caller hides the label. An error is
// reported only in the stopped stage, and a stopped state without one stays silent.
QString status(const EstadoAtualizacao& e) {
  switch (e.etapa()) {
  case EtapaAtualizacao::verificando: return QStringLiteral("verificando atualizações…");
  case EtapaAtualizacao::emDia: return QStringLiteral("você está na versão mais recente");
  case EtapaAtualizacao::parado:
    return e.erro() ? QStringLiteral("não foi possível verificar: ") + *e.erro() : QString();
  default: return QString();
  }
}

} // namespace

RodapeVersao::RodapeVersao(EstadoAtualizacao& estado, QWidget* pai)
    : QWidget(pai), _estado(estado), _versao(new QLabel(this)), _status(new RotuloFluido(this)),
      _verificar(new QPushButton(QStringLiteral("Verificar atualizações"), this)) {
  _versao->setObjectName(QStringLiteral("versao"));
  _versao->setTextFormat(Qt::PlainText);
  _versao->setText(QStringLiteral("Lumora ") + _estado.versaoAtual());
  _status->setObjectName(QStringLiteral("status"));
  _status->setTextFormat(Qt::PlainText);
  _status->setWordWrap(true);
  _status->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  _status->setFont(fonteInterface(12));
  _verificar->setObjectName(QStringLiteral("verificar"));
  _verificar->setFont(fonteInterface(12, 600));

  auto* linha = new Fluxo(this, 0, Qt::AlignHCenter);
  linha->setContentsMargins(0, 6, 0, 6);
  linha->addWidget(_versao);
  linha->addWidget(_status);
  linha->addWidget(_verificar);

  connect(_verificar, &QPushButton::clicked, this, [this] { _estado.verificar(false); });
  connect(&_estado, &EstadoAtualizacao::mudou, this, &RodapeVersao::_atualizar);
  _estilizar();
  _atualizar();
}

void RodapeVersao::_estilizar() {
  const Paleta& p = Paleta::de(this);
  const EstiloTexto mono = estiloMono(p.textoSuave, 12);
  _versao->setFont(mono.fonte);
  const QString cor = QStringLiteral("color: %1; background: transparent;").arg(p.textoSuave.name());
  _versao->setStyleSheet(cor);
  _status->setStyleSheet(cor);
  estilizarBotaoTexto(*_verificar, p);
}

void RodapeVersao::_atualizar() {
  const QString s = status(_estado);
  _status->setVisible(!s.isEmpty());
  // The separator belongs to the status text, so it disappears together with it.
  _status->setText(s.isEmpty() ? QString() : QStringLiteral("  ·  ") + s);
  const EtapaAtualizacao e = _estado.etapa();
  // Disabled while a check or a download runs, so a second check cannot be started from here in
  // the middle of one.
  _verificar->setEnabled(e != EtapaAtualizacao::verificando && e != EtapaAtualizacao::baixando);
  updateGeometry();
}

void RodapeVersao::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  if (evento->type() == QEvent::PaletteChange)
    _estilizar();
}
