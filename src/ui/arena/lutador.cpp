/*
 * Animates and paints one fighter, without being a widget itself. definir compares new data with
 * the old and starts the animations that the differences call for; each animation emits mudou so
 * that the owner repaints. The query methods return an animation's value while it runs and the
 * resting value otherwise, and the painting is built on them. pintar draws the column upwards from
 * its bottom-left corner. pintarPopup is a separate pass, so that the owner can draw popups after
 * neighbouring columns.
 */
#include "ui/arena/lutador.h"

#include "ui/arena/sprites.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVariantAnimation>

#include <cmath>

namespace {

// tamanho adds up these heights and pintar steps through them, so a change in the layout must be
// made in both.
constexpr qreal alturaNome = 17;
constexpr qreal alturaCarga = 15;
constexpr qreal alturaBarra = 9;
constexpr qreal espacoBarra = 5;
constexpr qreal espacoNome = 3;
constexpr qreal alcanceGolpe = 26;
constexpr qreal amplitudeTremor = 7;
constexpr qreal subidaPopup = 46;
// Where a popup starts, from the bottom of the sprite box: over the figure, below the labels.
constexpr qreal alturaPopup = 0.72;

bool rodando(const QVariantAnimation* a) {
  return a->state() == QAbstractAnimation::Running;
}

qreal valor(const QVariantAnimation* a) {
  return a->currentValue().toDouble();
}

// The fonts are built on first use and kept, since painting asks for them on each repaint.
const QFont& fonteNome() {
  static const QFont f = fonteInterface(12, 600);
  return f;
}

const QFont& fonteCarga() {
  static const QFont f = estiloMono(QColor(), 11, 800).fonte;
  return f;
}

const QFont& fonteBarra() {
  static const QFont f = estiloMono(QColor(), 9, 700).fonte;
  return f;
}

const QFont& fontePopup() {
  static const QFont f = estiloMono(QColor(), 26, 900).fonte;
  return f;
}

} // namespace

// _d is declared first because the two targets are computed from it. The bar and opacity start at
// their targets, so a new fighter appears without sliding or fading.
Lutador::Lutador(const DadosLutador& dados, CacheSprites& cache, QObject* pai)
    : QObject(pai), _d(dados), _cache(cache), _golpe(_animacao(msGolpe)), _tremor(_animacao(msTremor)),
      _barra(_animacao(msBarra)), _queda(_animacao(msQueda)), _popup(_animacao(msPopup)),
      _fracao(_fracaoAlvo()), _opacidade(_opacidadeAlvo()) {
  _barra->setEasingCurve(QEasingCurve::OutCubic);
  _queda->setEasingCurve(QEasingCurve::OutCubic);
  // A fighter that arrives with a popup (a recruit joining) shows it.
  if (_d.popup)
    _popup->start();
  _carregar();
}

Lutador::~Lutador() = default;

QVariantAnimation* Lutador::_animacao(int ms) {
  auto* a = new QVariantAnimation(this);
  a->setDuration(ms);
  a->setStartValue(0.0);
  a->setEndValue(1.0);
  connect(a, &QVariantAnimation::valueChanged, this, &Lutador::mudou);
  // The last value arrives while the animation still counts as running. finished brings one more
  // repaint, in which the queries return their resting values.
  connect(a, &QVariantAnimation::finished, this, &Lutador::mudou);
  return a;
}

void Lutador::definir(const DadosLutador& d) {
  // From here _d holds the new data, which the target methods read, and antes the old.
  const DadosLutador antes = std::exchange(_d, d);
  // A counter that grows starts its animation again; a counter that was reset just stops it.
  if (d.golpes > antes.golpes) {
    // start() does nothing on a running animation, so it is stopped first to play again from the
    // beginning.
    _golpe->stop();
    _golpe->start();
  } else if (d.golpes < antes.golpes) {
    _golpe->stop();
  }
  if (d.tremores > antes.tremores) {
    _tremor->stop();
    _tremor->start();
  } else if (d.tremores < antes.tremores) {
    _tremor->stop();
  }
  // No popup counts as serial 0, so a popup following none needs another serial to play. The same
  // serial sent again does not restart it.
  const qint64 serial = antes.popup ? antes.popup->serial : 0;
  if (d.popup && d.popup->serial != serial) {
    _popup->stop();
    _popup->start();
  } else if (!d.popup) {
    _popup->stop();
  }
  const qreal fracao = _fracaoAlvo();
  if (fracao != _fracao) {
    _barra->stop();
    _barra->setStartValue(barra());
    _barra->setEndValue(fracao);
    // Stored after barra() was read, since at rest barra() returns this field. Going from 80 to 50
    // of 100, the slide runs from 0.8 to 0.5; stored earlier, both ends would be 0.5.
    _fracao = fracao;
    _barra->start();
  }
  const qreal opacidade = _opacidadeAlvo();
  if (opacidade != _opacidade) {
    _queda->stop();
    _queda->setStartValue(opacidadeSprite());
    _queda->setEndValue(opacidade);
    _opacidade = opacidade;
    _queda->start();
  }
  if (d.sprite != antes.sprite)
    _carregar();
  // No real width is negative, so -1 makes the next pintar cut the name again.
  if (d.nome != antes.nome)
    _larguraDoNome = -1;
  Q_EMIT mudou();
}

void Lutador::_carregar() {
  // A load left behind by a change of sprite must no longer trigger repaints here.
  if (_carga)
    disconnect(_carga.get(), nullptr, this, nullptr);
  _carga = _cache.carregar(_d.sprite);
  // A load that is no longer pending has its outcome already, so there is nothing to wait for.
  if (_carga->situacao() == CargaSprite::Situacao::pendente)
    connect(_carga.get(), &CargaSprite::concluida, this, &Lutador::mudou);
}

qreal Lutador::_fracaoAlvo() const {
  if (!_d.hp)
    return 0;
  // A missing or non-positive maximum becomes 1, which avoids dividing by zero. The clamp turns
  // 120 of 100 into a full bar and -5 into an empty one.
  const qreal maximo = static_cast<qreal>(std::max<qint64>(1, _d.hpMax.value_or(1)));
  return std::clamp(static_cast<qreal>(*_d.hp) / maximo, 0.0, 1.0);
}

qreal Lutador::_opacidadeAlvo() const {
  // A fighter without hit points is not treated as fallen; that takes a known value of 0 or less.
  return _d.hp && *_d.hp <= 0 ? opacidadeCaido : 1.0;
}

bool Lutador::golpeando() const {
  return rodando(_golpe);
}

bool Lutador::tremendo() const {
  return rodando(_tremor);
}

int Lutador::quadro() const {
  if (!golpeando())
    return 0;
  // At progress 1.0 the product equals the number of frames, one past the last index, so it is
  // clamped.
  return std::clamp(static_cast<int>(std::floor(QuadroSprite::quadros * valor(_golpe))), 0,
                    QuadroSprite::quadros - 1);
}

qreal Lutador::deslocamento() const {
  const qreal golpe = golpeando() ? valor(_golpe) : 0;
  // Half a sine wave goes out and back: 0 at the start, 26 pixels at the middle, 0 at the end,
  // with direcao giving the side.
  qreal x = std::sin(M_PI * golpe) * alcanceGolpe * _d.direcao;
  if (tremendo()) {
    const qreal t = valor(_tremor);
    // Three full swings that die away: at t = 0.25 the sine is -1 and the offset -7 × 0.75 =
    // -5.25.
    x += std::sin(6 * M_PI * t) * amplitudeTremor * (1 - t);
  }
  return x;
}

std::optional<QColor> Lutador::tinta() const {
  return tremendo() ? std::optional<QColor>(QColor::fromRgba(corTinta)) : std::nullopt;
}

qreal Lutador::opacidadeSprite() const {
  return rodando(_queda) ? valor(_queda) : _opacidade;
}

qreal Lutador::barra() const {
  return rodando(_barra) ? valor(_barra) : _fracao;
}

std::optional<qreal> Lutador::progressoPopup() const {
  return _d.popup && rodando(_popup) ? std::optional<qreal>(valor(_popup)) : std::nullopt;
}

const QImage& Lutador::imagem() const {
  return _carga->imagem();
}

QColor Lutador::corDaBarra(qreal fracao) {
  // The limits are strict: exactly 0.5 takes the second colour and exactly 0.25 the third.
  if (fracao > 0.5)
    return QColor::fromRgba(0xFF5CC48C);
  if (fracao > 0.25)
    return QColor::fromRgba(0xFFE0B452);
  return QColor::fromRgba(0xFFF08A7E);
}

QColor Lutador::corDoPopup(const Popup& popup) {
  return popup.tinta.em(Paleta::escura());
}

QSizeF Lutador::tamanho() const {
  qreal altura = _d.tamanho + espacoNome + alturaNome;
  if (_d.hp)
    altura += alturaBarra + espacoBarra;
  if (_d.carregando)
    altura += alturaCarga;
  return QSizeF(_d.tamanho, altura);
}

void Lutador::pintar(QPainter& p, const QPointF& base) {
  const qreal lado = _d.tamanho;
  const QRectF caixa(base.x(), base.y() - lado, lado, lado);
  p.save();
  // Opacities are multiplied into the painter's own, so a fade set by the caller still counts.
  p.setOpacity(p.opacity() * _d.opacidade);

  if (_d.escudo) {
    QColor brilho = QColor::fromRgba(corEscudo);
    brilho.setAlphaF(0.55);
    // The radius of 0.55 reaches a little past the box, whose edges lie at 0.5; drawn first, the
    // glow stays behind the sprite.
    QRadialGradient g(caixa.center(), lado * 0.55);
    g.setColorAt(0, brilho);
    g.setColorAt(0.6, QColor(brilho.red(), brilho.green(), brilho.blue(), 60));
    g.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(caixa.center(), lado * 0.55, lado * 0.55);
  }
  if (!imagem().isNull()) {
    p.save();
    // The fallen fade covers the sprite alone; bar and name keep the column's opacity.
    p.setOpacity(p.opacity() * opacidadeSprite());
    _quadro.pintar(p, caixa.translated(deslocamento(), 0), imagem(), quadro(), tinta());
    p.restore();
  }

  qreal y = caixa.top() - espacoNome;
  if (_d.hp) {
    // With a side of 100 and base y 200, the box starts at 100, the bar spans 86 to 95, the name
    // 66 to 83 and the charge label 51 to 66. That makes 149 in all, as tamanho returns.
    y -= espacoBarra - espacoNome + alturaBarra;
    const QRectF trilho(base.x() + lado * 0.15, y, lado * 0.7, alturaBarra);
    const qreal fracao = barra();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, qRound(255 * 0.54)));
    p.drawRoundedRect(trilho, alturaBarra / 2, alturaBarra / 2);
    if (fracao > 0) {
      p.setBrush(corDaBarra(fracao));
      // The fill is never narrower than it is high, so its rounded ends keep their shape: 5% of a
      // 70-pixel track is drawn 9 wide, not 3.5.
      p.drawRoundedRect(
          QRectF(trilho.topLeft(), QSizeF(std::max(trilho.width() * fracao, alturaBarra), alturaBarra)),
          alturaBarra / 2, alturaBarra / 2);
    }
    p.setFont(fonteBarra());
    p.setPen(Qt::white);
    // The text is taller than the bar, so its area gets 3 more pixels above and below.
    p.drawText(trilho.adjusted(0, -3, 0, 3), Qt::AlignCenter,
               QStringLiteral("%1/%2").arg(*_d.hp).arg(_d.hpMax.value_or(1)));
    y -= espacoNome;
  }
  const QRectF nome(base.x() - 6, y - alturaNome, lado + 12, alturaNome);
  if (_larguraDoNome != nome.width()) {
    _nomeCortado = QFontMetrics(fonteNome()).elidedText(_d.nome, Qt::ElideRight, qRound(nome.width()));
    _larguraDoNome = nome.width();
  }
  p.setFont(fonteNome());
  p.setPen(Qt::white);
  p.drawText(nome, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, _nomeCortado);
  y = nome.top();
  if (_d.carregando) {
    p.setFont(fonteCarga());
    p.setPen(QColor::fromRgba(corCarga));
    p.drawText(QRectF(base.x() - 20, y - alturaCarga, lado + 40, alturaCarga),
               Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, QStringLiteral("⚡ CARREGANDO"));
  }
  p.restore();
}

void Lutador::pintarPopup(QPainter& p, const QPointF& base) const {
  const auto t = progressoPopup();
  if (!t)
    return;
  constexpr qreal maior = 1.35;
  const Popup& popup = *_d.popup;
  const QColor cor = corDoPopup(popup);
  const QTransform& m = p.worldTransform();
  // Pixels per unit at the popup's largest size: on a screen of ratio 2 with an unscaled painter,
  // 2.7. hypot takes the horizontal scale even under rotation.
  const qreal escala =
      (p.device() ? p.device()->devicePixelRatioF() : 1.0) * std::hypot(m.m11(), m.m12()) * maior;
  const QString chave = QStringLiteral("%1|%2|%3").arg(popup.texto).arg(cor.rgba()).arg(escala);
  // The pixmap is drawn again when text, colour or scale changes; other frames reuse it.
  if (chave != _chavePopup) {
    const QFontMetricsF medidas(fontePopup());
    // The extra 8 and 6 leave room for the halo and shadow offsets.
    const QSizeF tamanho(medidas.horizontalAdvance(popup.texto) + 8, medidas.height() + 6);
    QPixmap pronto((tamanho * escala).toSize());
    // Set before the painter opens, so that the drawing below works in logical units.
    pronto.setDevicePixelRatio(escala);
    pronto.fill(Qt::transparent);
    QPainter q(&pronto);
    q.setRenderHint(QPainter::TextAntialiasing);
    q.setFont(fontePopup());
    const QRectF area(QPointF(), tamanho);
    // A dark halo all round and a drop shadow below: the text reads over the sky and over a
    // sprite tinted by its hit alike.
    q.setPen(QColor(0, 0, 0, 190));
    for (const QPointF d : {QPointF(-1.5, 0), QPointF(1.5, 0), QPointF(0, -1.5), QPointF(0, 1.5),
                            QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1), QPointF(0, 2.5)})
      q.drawText(area.translated(d), Qt::AlignCenter, popup.texto);
    q.setPen(cor);
    q.drawText(area, Qt::AlignCenter, popup.texto);
    q.end();
    _popupPronto = pronto;
    _chavePopup = chave;
  }
  const QSizeF tamanho = _popupPronto.deviceIndependentSize();
  // With a size of 100 and base y 200, the centre rises from 128 to 82.
  const QPointF centro(base.x() + _d.tamanho / 2, base.y() - _d.tamanho * alturaPopup - subidaPopup * *t);
  // Shrinks from 1.35, the value of maior, to 1, so the pixmap is not enlarged beyond what it was
  // drawn for.
  const qreal crescimento = 1 + 0.35 * (1 - *t);
  p.save();
  p.setOpacity(p.opacity() * _d.opacidade * (1 - *t));
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The origin moves to the popup's centre, so the scaling leaves that point in place.
  p.translate(centro);
  p.scale(crescimento, crescimento);
  p.drawPixmap(QPointF(-tamanho.width() / 2, -tamanho.height() / 2), _popupPronto);
  p.restore();
}
