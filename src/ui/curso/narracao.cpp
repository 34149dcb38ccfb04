#include "ui/curso/narracao.h"

#include "curso/roteiro.h"
#include "ui/componentes/pastilha.h"
#include "ui/componentes/texto_rico.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr qreal tamanhoTexto = 14;

} // namespace

Narracao::Narracao(QWidget* pai)
    : QWidget(pai), _contador(new Pastilha(QString(), estiloMono(QColor(), 12).fonte, &Paleta::textoSuave,
                                           &Paleta::superficieAlt, this)),
      _volta(new Pastilha(QString(), estiloMono(QColor(), 12, 700).fonte, &Paleta::aviso,
                          Tinta(&Paleta::aviso).comOpacidade(0.18), this)),
      _area(new QWidget(this)), _texto(new TextoRico(QString(), tamanhoTexto, &Paleta::texto, 1.55, _area)),
      _anterior(new TextoRico(QString(), tamanhoTexto, &Paleta::texto, 1.55, _area)),
      _opacidadeTexto(new QGraphicsOpacityEffect(_texto)),
      _opacidadeAnterior(new QGraphicsOpacityEffect(_anterior)), _troca(new QVariantAnimation(this)) {
  _texto->setGraphicsEffect(_opacidadeTexto);
  _anterior->setGraphicsEffect(_opacidadeAnterior);
  _anterior->hide();
  auto* coluna = new QVBoxLayout(_area);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->addWidget(_texto);

  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(16, 11, 16, 12);
  linha->setSpacing(10);
  linha->addWidget(_contador, 0, Qt::AlignTop);
  linha->addWidget(_volta, 0, Qt::AlignTop);
  linha->addWidget(_area, 1);
  _volta->hide();

  _troca->setStartValue(0.0);
  _troca->setEndValue(1.0);
  _troca->setDuration(duracaoMs);
  connect(_troca, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    const qreal t = v.toReal();
    _opacidadeTexto->setOpacity(t);
    _opacidadeAnterior->setOpacity(1 - t);
  });
  connect(_troca, &QVariantAnimation::finished, _anterior, &QWidget::hide);
}

void Narracao::mostrar(const Passo& passo, int indice, int total, std::pair<int, int> identidade) {
  _contador->setTexto(QStringLiteral("%1/%2").arg(indice + 1).arg(total));
  _volta->setVisible(passo.volta.has_value());
  if (passo.volta)
    _volta->setTexto(QStringLiteral("↻ ") + *passo.volta);
  if (identidade == _identidade)
    return;
  const bool primeira = _identidade.first < 0;
  _identidade = identidade;
  if (primeira) {
    _texto->setTexto(passo.texto);
    return;
  }
  _anterior->setTexto(_texto->texto());
  _texto->setTexto(passo.texto);
  _opacidadeTexto->setOpacity(0);
  _opacidadeAnterior->setOpacity(1);
  _cobrir();
  _anterior->show();
  _anterior->raise();
  _troca->stop();
  _troca->start();
}

void Narracao::_cobrir() {
  _anterior->setGeometry(0, 0, _area->width(), _anterior->heightForWidth(_area->width()));
}

void Narracao::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  _cobrir();
}

void Narracao::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(QRect(0, height() - 1, width(), 1), Paleta::de(this).borda);
}
