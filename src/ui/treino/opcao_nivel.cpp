/*
 * Draws one option of a level selector by hand: optional marks in tiny type, then the button's
 * text, centred together in a rounded body. The constructor composes the text once, and both the
 * size hint and the painting start from the same measuring method. Selection changes the weight of
 * the text and the colours, so each real change of it asks for a layout pass and a repaint.
 */
#include "ui/treino/opcao_nivel.h"

#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int recuo = 11;
constexpr int espacoBarras = 5;

QFont fonteBarras() {
  return fonteInterface(8);
}

} // namespace

// The width of the marks already includes the gap after them and stays 0 without a level, so it
// can be added without asking whether there is one.
struct OpcaoNivel::Medidas {
  QString barras;
  int larguraBarras = 0;
  int larguraTexto = 0;
  QFont fonteTexto;
};

OpcaoNivel::OpcaoNivel(std::optional<Nivel> nivel, qint64 quantos, std::function<void()> acao, QWidget* pai)
    : Botao((nivel ? rotulo(*nivel) : rotuloTodos) + QLatin1Char(' ') + QString::number(quantos),
            std::move(acao), EstiloBotao::contorno, pai),
      _nivel(nivel) {
  _alturaCorpo = 28;
  _raio = 7;
  setFont(fonteInterface(12.5, 500));
}

void OpcaoNivel::setSelecionada(bool selecionada) {
  if (selecionada == _selecionada)
    return;
  _selecionada = selecionada;
  updateGeometry();
  update();
}

OpcaoNivel::Medidas OpcaoNivel::_medir() const {
  Medidas m;
  m.fonteTexto = fonteInterface(12.5, _selecionada ? 600 : 500);
  if (_nivel) {
    m.barras = barras(*_nivel);
    m.larguraBarras = QFontMetrics(fonteBarras()).horizontalAdvance(m.barras) + espacoBarras;
  }
  m.larguraTexto = qCeil(TextoExato(m.fonteTexto).largura(text()));
  return m;
}

QSize OpcaoNivel::sizeHint() const {
  // Measured in the semi-bold face, so selecting an option never changes the selector's width.
  Medidas m = _medir();
  m.larguraTexto = qCeil(TextoExato(fonteInterface(12.5, 600)).largura(text()));
  return QSize(m.larguraBarras + m.larguraTexto + 2 * recuo + 2 * margemFoco, _alturaCorpo + 2 * margemFoco);
}

void OpcaoNivel::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  const Medidas m = _medir();
  const QRectF corpo = _corpo();
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  QColor fundo = Qt::transparent;
  // Selection wins over hover, so the pointer never dims a selected option.
  if (_selecionada)
    fundo = p.destaque;
  else if (underMouse())
    fundo = p.superficieAlt;
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(fundo);
  pintor.drawRoundedRect(corpo, _raio, _raio);
  _pintarFoco(pintor, p, corpo);

  const QColor cor = _selecionada ? p.sobreDestaque : p.texto;
  // Marks and text are centred as one group: in a body 100 wide, 20 of marks and 50 of text start
  // 15 from its left edge.
  qreal x = corpo.left() + (corpo.width() - m.larguraBarras - m.larguraTexto) / 2;
  if (_nivel) {
    pintor.setFont(fonteBarras());
    pintor.setPen(_selecionada ? p.sobreDestaque : p.textoSuave);
    pintor.drawText(QRectF(x, corpo.top(), m.larguraBarras, corpo.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    m.barras);
    x += m.larguraBarras;
  }
  pintor.setPen(cor);
  TextoExato(m.fonteTexto)
      .desenhar(pintor, QRectF(x, corpo.top(), m.larguraTexto + 1, corpo.height()),
                Qt::AlignVCenter | Qt::AlignLeft, text());
}
