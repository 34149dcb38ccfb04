#include "ui/componentes/texto_rico.h"

#include "ui/componentes/marcacao.h"
#include "ui/tema/paleta.h"

#include <QEvent>

TextoRico::TextoRico(const QString& texto, qreal tamanho, Tinta tinta, qreal alturaLinha, QWidget* pai)
    : QLabel(pai), _texto(texto), _tamanho(tamanho), _tinta(std::move(tinta)), _alturaLinha(alturaLinha) {
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  setTextInteractionFlags(Qt::NoTextInteraction);
  _montar();
}

void TextoRico::setTexto(const QString& texto) {
  if (texto == _texto)
    return;
  _texto = texto;
  _montar();
}

void TextoRico::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::PaletteChange)
    _montar();
}

void TextoRico::_montar() {
  const Paleta& p = Paleta::de(this);
  setText(htmlMarcado(_texto, EstiloMarcado{_tamanho, _tinta.em(p), p.superficieAlt, _alturaLinha}));
}
