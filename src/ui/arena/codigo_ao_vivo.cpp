/*
 * Shows code as numbered rows inside a scroll area, with one row lit and enlarged. The outer class
 * forwards each update to an inner widget, which lays the text out only when the code or the
 * palette changes and otherwise just repaints. Two animations drive the repaints: one swaps the
 * scale between the old and the new lit row, the other fades the remaining rows. The scroll area
 * moves only when the lit line changes.
 */
#include "ui/arena/codigo_ao_vivo.h"

#include "ui/componentes/barra_rolagem.h"
#include "ui/editor/realce.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

namespace {

constexpr qreal recuo = 8;
constexpr qreal larguraBarra = 3;
constexpr qreal larguraNumero = 34;
constexpr qreal espacoTexto = 14;
constexpr qreal margemVertical = 10;

// Multiplies the colour's own alpha instead of replacing it, so an already translucent colour
// becomes fainter still.
QColor comAlfa(QColor c, qreal alfa) {
  c.setAlphaF(c.alphaF() * alfa);
  return c;
}

} // namespace

// The painted rows, as tall as the code; the scroll area around it moves them.
class CodigoAoVivo::Linhas : public QWidget {
public:
  explicit Linhas(QWidget* pai)
      : QWidget(pai), _escala(new QVariantAnimation(this)), _apagar(new QVariantAnimation(this)) {
    _escala->setDuration(msEscala);
    _escala->setStartValue(0.0);
    _escala->setEndValue(1.0);
    _escala->setEasingCurve(QEasingCurve::OutBack);
    _apagar->setDuration(msApagar);
    connect(_escala, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(_apagar, &QVariantAnimation::valueChanged, this, [this] { update(); });
  }

  QString codigo;
  qint64 linha = 0;
  bool erro = false;

  void definir(const QString& texto, qint64 acesa, bool comErro) {
    // Layouts are costly to build, so a step that only moves the lit line keeps them.
    if (texto != codigo) {
      codigo = texto;
      _montar();
    }
    erro = comErro;
    if (acesa != linha) {
      // Must be read before `linha` changes, because the result depends on it. During a fade it is
      // the value reached so far, so a new fade goes on from there without a jump.
      const qreal antes = opacidadeDasOutras();
      _anterior = linha;
      linha = acesa;
      // Starting a running animation does nothing, so it is stopped first to begin again from 0.
      _escala->stop();
      _escala->start();
      const qreal alvo = linha > 0 ? opacidadeApagada : 1.0;
      // Moving from one lit line to another leaves both values at 0.4, so no fade starts unless
      // one is still running and needs a new starting point.
      if (alvo != antes || _apagar->state() == QAbstractAnimation::Running) {
        _apagar->stop();
        _apagar->setStartValue(antes);
        _apagar->setEndValue(alvo);
        _apagar->start();
      }
    }
    update();
  }

  // The lit row grows while the previous one shrinks by the same progress: at t = 0.5 both stand
  // at 1.04. The easing overshoots, so the lit row briefly passes 1.08. Without a running
  // animation the lit row has its full scale and the others have 1. The n > 0 tests keep 0, which
  // means no line, from matching.
  qreal escalaDa(qint64 n) const {
    const bool animando = _escala->state() == QAbstractAnimation::Running;
    const qreal t = animando ? _escala->currentValue().toDouble() : 1.0;
    if (n > 0 && n == linha)
      return 1 + (escalaAcesa - 1) * t;
    if (n > 0 && n == _anterior && animando)
      return 1 + (escalaAcesa - 1) * (1 - t);
    return 1;
  }

  qreal opacidadeDasOutras() const {
    if (_apagar->state() == QAbstractAnimation::Running)
      return _apagar->currentValue().toDouble();
    return linha > 0 ? opacidadeApagada : 1.0;
  }

  // The row of line n (from 1), in this widget's coordinates.
  QRect linhaRect(qint64 n) const {
    return QRect(0, qRound(margemVertical + (n - 1) * alturaLinha), width(), alturaLinha);
  }

  void aoMudarPaleta() { _montar(); }

  QSize sizeHint() const override { return _tamanho; }

protected:
  void paintEvent(QPaintEvent* e) override {
    const Paleta& p = Paleta::de(this);
    const QColor realce = erro ? p.falha : p.destaque;
    QPainter pintor(this);
    pintor.fillRect(e->rect(), p.superficieAlt);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    const qreal outras = opacidadeDasOutras();
    const int primeira = std::max(0, (e->rect().top() - qRound(margemVertical)) / alturaLinha - 1);
    const int ultima = std::min(static_cast<int>(_layouts.size()), e->rect().bottom() / alturaLinha + 2);
    for (int i = primeira; i < ultima; ++i) {
      const qint64 n = i + 1;
      const bool acesa = n == linha;
      const QRectF r = linhaRect(n);
      const qreal escala = escalaDa(n);
      pintor.save();
      pintor.setOpacity(linha > 0 && !acesa ? outras : 1.0);
      if (acesa) {
        // The background and the side bar are painted before the transform, so they keep the row's
        // exact size while the text grows.
        pintor.fillRect(r, comAlfa(realce, 0.16));
        pintor.fillRect(QRectF(r.left(), r.top(), larguraBarra, r.height()), realce);
      }
      // Anchored at its left edge, the row grows towards the right.
      pintor.translate(r.left(), r.center().y());
      pintor.scale(escala, escala);
      pintor.setFont(_fonteNumero);
      pintor.setPen(acesa ? realce : p.textoSuave);
      // The origin is now the row's vertical centre, hence the box from −11 to 11.
      pintor.drawText(QRectF(recuo, -alturaLinha / 2.0, larguraNumero, alturaLinha),
                      Qt::AlignRight | Qt::AlignVCenter, QString::number(n));
      pintor.setPen(p.texto);
      const QTextLayout& layout = *_layouts[static_cast<size_t>(i)];
      layout.draw(&pintor, QPointF(recuo + larguraNumero + espacoTexto, -layout.boundingRect().height() / 2));
      pintor.restore();
    }
  }

private:
  void _montar() {
    // The highlight colours are stored in the layouts, so a palette change has to come through
    // here as well; a repaint alone would keep the old ones.
    const Paleta& p = Paleta::de(this);
    _fonteNumero = estiloMono(QColor(), 13).fonte;
    const QFont fonte = estiloMono(QColor(), 14.5).fonte;
    _layouts.clear();
    qreal largura = 0;
    for (const QString& texto : codigo.split(u'\n')) {
      auto layout = std::make_unique<QTextLayout>(texto, fonte);
      layout->setFormats(realcar(texto, p));
      layout->beginLayout();
      QTextLine l = layout->createLine();
      if (l.isValid())
        l.setLineWidth(1e6);
      layout->endLayout();
      largura = std::max(largura, l.isValid() ? l.naturalTextWidth() : 0.0);
      _layouts.push_back(std::move(layout));
    }
    // Leaves room for the widest row when enlarged: 400 pixels of text give (8 + 34 + 14 + 400) ×
    // 1.08 + 24 = 516.48, rounded up to 517.
    const qreal total = (recuo + larguraNumero + espacoTexto + largura) * escalaAcesa + 24;
    _tamanho = QSize(qCeil(total), qCeil(2 * margemVertical + _layouts.size() * alturaLinha));
    // The scroll area resizes this widget to its viewport but not below the minimum, and that is
    // what makes long code scroll.
    setMinimumSize(_tamanho);
    updateGeometry();
    update();
  }

  std::vector<std::unique_ptr<QTextLayout>> _layouts;
  QFont _fonteNumero;
  QSize _tamanho;
  qint64 _anterior = 0;
  QVariantAnimation* _escala;
  QVariantAnimation* _apagar;
};

CodigoAoVivo::CodigoAoVivo(QWidget* pai) : QScrollArea(pai), _linhas(new Linhas(this)) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setWidget(_linhas);
  BarraRolagem::aplicar(*this, Tinta(&Paleta::borda));
  viewport()->setAutoFillBackground(false);
}

CodigoAoVivo::~CodigoAoVivo() = default;

void CodigoAoVivo::definir(const QString& codigo, qint64 linha, bool erro) {
  // Compared before the call below overwrites the old line.
  const bool novaLinha = linha != _linhas->linha;
  _linhas->definir(codigo, linha, erro);
  if (novaLinha && linha > 0) {
    const QRect r = _linhas->linhaRect(linha);
    // Keeps three rows of context above and below. Since this runs only for a new line, repeated
    // updates leave the user's own scrolling alone.
    ensureVisible(0, r.center().y(), 0, alturaLinha * 3);
  }
}

const QString& CodigoAoVivo::codigo() const {
  return _linhas->codigo;
}

qint64 CodigoAoVivo::linhaAcesa() const {
  return _linhas->linha;
}

bool CodigoAoVivo::erro() const {
  return _linhas->erro;
}

qreal CodigoAoVivo::escalaDa(qint64 linha) const {
  return _linhas->escalaDa(linha);
}

qreal CodigoAoVivo::opacidadeDasOutras() const {
  return _linhas->opacidadeDasOutras();
}

void CodigoAoVivo::changeEvent(QEvent* e) {
  QScrollArea::changeEvent(e);
  if (e->type() == QEvent::PaletteChange)
    _linhas->aoMudarPaleta();
}
