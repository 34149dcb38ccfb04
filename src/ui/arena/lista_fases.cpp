/*
 * Builds the arena's column of phases and paints its rows by hand. The constructor makes one
 * LinhaFase per entry of fases(), and a click on a row asks EstadoArena to open that position.
 * State comes back through atualizar, which reads EstadoArena and hands each row its flags with
 * definir; nothing here subscribes to changes, so it has to be called after them. The same index
 * addresses fases(), _linhas and the state's positions, so their order must match. setCompacta
 * switches the column and passes the form on to the rows.
 */
#include "ui/arena/lista_fases.h"

#include "arena/fases.h"
#include "state/treino_controller.h"
#include "ui/arena/estado_arena.h"
#include "ui/componentes/barra_rolagem.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/foco.h"
#include "ui/componentes/rotulo.h"
#include "ui/icones.h"
#include "ui/navegacao.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int alturaLinha = 54;
// A compact row holds only its icon: ten of them fit a low window.
constexpr int alturaCompacta = 44;
constexpr qreal ladoIcone = 22;
constexpr qreal xIcone = 12;
constexpr qreal entreIconeTexto = 12;
constexpr qreal margemDireita = 10;

QFont fonteNome(bool aberta) {
  return fonteInterface(14, aberta ? 700 : 500);
}

// Where the texts of a row of the full list go.
constexpr qreal larguraTextos() {
  // 260 − 16 for the list's side margins − 12 − 22 − 12 − 10 leaves 188 pixels.
  return ListaFases::largura - 16 - xIcone - ladoIcone - entreIconeTexto - margemDireita;
}

} // namespace

LinhaFase::LinhaFase(qsizetype posicao, std::function<void()> aoClicar, QWidget* pai)
    : Controle(std::move(aoClicar), pai), _posicao(posicao) {
  // Matches the initial _liberada = false. definir returns early when no flag changes, so a phase
  // locked from the start would otherwise stay enabled.
  setEnabled(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Gives the row its first height; the list's own setCompacta does nothing while the form stays
  // the same.
  setCompacta(false);
}

QString LinhaFase::_titulo() const {
  // Positions count from 0 and the shown numbers from 1. The number is filled in before the name
  // is appended, so a percent sign in a name is left alone.
  return QStringLiteral("%1. ").arg(_posicao + 1) + fases()[static_cast<size_t>(_posicao)].nome;
}

int LinhaFase::linhasDoNome() const {
  const QFontMetrics m(fonteNome(true));
  // The 10000 is just ample height, so the width alone decides the wrapping. With a line spacing
  // of 19, a height of 38 gives two lines; the result is at least 1.
  const QRect r =
      m.boundingRect(QRect(0, 0, static_cast<int>(larguraTextos()), 10000), Qt::TextWordWrap, _titulo());
  return std::max(1, r.height() / m.lineSpacing());
}

void LinhaFase::setCompacta(bool compacta) {
  _compacta = compacta;
  // As tall as the name needs in bold, so the row keeps its height when it is opened.
  setFixedHeight(compacta ? alturaCompacta
                          : alturaLinha + (linhasDoNome() - 1) * QFontMetrics(fonteNome(true)).lineSpacing());
  const Fase& fase = fases()[static_cast<size_t>(_posicao)];
  // The full row already shows name and topic, so an empty string removes the tooltip.
  setToolTip(compacta ? _titulo() + QStringLiteral(" — ") + fase.assunto : QString());
  update();
}

QSize LinhaFase::sizeHint() const {
  // height() is the fixed height from setCompacta, so the hint follows the form; 16 is the list's
  // two side margins.
  return QSize(_compacta ? ListaFases::larguraCompacta - 16 : ListaFases::largura - 16, height());
}

void LinhaFase::definir(bool liberada, bool vencida, bool aberta) {
  if (liberada == _liberada && vencida == _vencida && aberta == _aberta)
    return;
  _liberada = liberada;
  _vencida = vencida;
  _aberta = aberta;
  setCursor(liberada ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Disabling is what blocks the mouse and keyboard; the half opacity in paintEvent is just its
  // look.
  setEnabled(liberada);
  update();
}

QString LinhaFase::icone() const {
  // Winning takes precedence over locking: a won phase shows the star whatever _liberada says.
  if (_vencida)
    return QStringLiteral("star");
  return _liberada ? QStringLiteral("sports_martial_arts") : QStringLiteral("lock_outline");
}

void LinhaFase::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  const Fase& fase = fases()[static_cast<size_t>(_posicao)];
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  const bool bloqueada = !_liberada;
  if (bloqueada)
    pintor.setOpacity(0.5);
  // The 2 pixels cut above and below, plus the layout's spacing of 2, leave 6 between the
  // backgrounds of neighbouring rows.
  const QRectF corpo = QRectF(rect()).adjusted(0, 2, 0, -2);
  QColor fundo = Qt::transparent;
  // The open tint takes precedence over the hover tint, and a locked row gets no hover tint.
  if (_aberta) {
    fundo = p.destaque;
    fundo.setAlphaF(0.14);
  } else if (!bloqueada && underMouse()) {
    fundo = p.texto;
    fundo.setAlphaF(0.05);
  }
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(fundo);
  pintor.drawRoundedRect(corpo, 8, 8);
  if (foco::anelVisivel(*this))
    foco::pintarAnel(pintor, p, corpo.adjusted(2, 1, -2, -1), 7);

  const QColor corIcone = _vencida ? p.aviso : _liberada ? p.destaque : p.textoSuave;
  // Compact, the icon is centred: a row 47 wide puts it at 12.5.
  const qreal xArea = _compacta ? (width() - ladoIcone) / 2 : xIcone;
  const QRectF areaIcone(xArea, corpo.center().y() - ladoIcone / 2, ladoIcone, ladoIcone);
  icones::desenhar(pintor, areaIcone, icone(), corIcone);
  if (_compacta)
    return;

  const qreal x = areaIcone.right() + entreIconeTexto;
  const qreal largura = width() - x - margemDireita;
  const QFont titulo = fonteNome(_aberta);
  const QFont assunto = estiloMono(QColor(), 11.5).fonte;
  const QFontMetricsF mt(titulo);
  const QFontMetricsF ma(assunto);
  const QRectF nome = mt.boundingRect(QRectF(0, 0, largura, 10000), Qt::TextWordWrap, _titulo());
  // Name and topic are centred as one block. With the centre at 27, a name 19 high and a topic 15
  // high, the name starts at 10 and the topic at 29.
  const qreal y = corpo.center().y() - (nome.height() + ma.height()) / 2;
  pintor.setFont(titulo);
  pintor.setPen(p.texto);
  pintor.drawText(QRectF(x, y, largura, nome.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                  _titulo());
  pintor.setFont(assunto);
  pintor.setPen(p.textoSuave);
  pintor.drawText(QRectF(x, y + nome.height(), largura, ma.height()),
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                  ma.elidedText(fase.assunto, Qt::ElideRight, largura));
}

void LinhaFase::enterEvent(QEnterEvent* e) {
  Controle::enterEvent(e);
  // The hover tint depends on underMouse(), so entering and leaving each need a repaint.
  update();
}

void LinhaFase::leaveEvent(QEvent* e) {
  Controle::leaveEvent(e);
  update();
}

ListaFases::ListaFases(EstadoArena& estado, QWidget* pai)
    : QWidget(pai), _estado(estado),
      _voltar(new BotaoIcone(QStringLiteral("arrow_back"), QStringLiteral("Início"),
                             [this] {
                               // The navigator is looked up at the click, and without one the
                               // button does nothing.
                               if (Navegador* n = Navegador::de(this))
                                 n->voltar();
                             })),
      _contador(new Rotulo(QString(), estiloMono(QColor(), 13).fonte, &Paleta::textoSuave)) {
  setFixedWidth(largura);
  _voltar->setObjectName(QStringLiteral("voltar"));
  _titulo = new Rotulo(QStringLiteral("Arena"), fonteInterface(22, 700), &Paleta::texto);
  _cabecalho = new QHBoxLayout;
  _cabecalho->setContentsMargins(8, 0, 12, 0);
  _cabecalho->setSpacing(6);
  _cabecalho->addWidget(_voltar, 0, Qt::AlignCenter);
  _cabecalho->addWidget(_titulo);
  _cabecalho->addStretch(1);
  _cabecalho->addWidget(_contador, 0, Qt::AlignCenter);

  auto* lista = new QWidget;
  auto* linhas = new QVBoxLayout(lista);
  linhas->setContentsMargins(8, 0, 8, 8);
  linhas->setSpacing(2);
  for (size_t i = 0; i < fases().size(); ++i) {
    const auto posicao = static_cast<qsizetype>(i);
    // The lambda copies posicao, so each row keeps its own phase after the loop moves on.
    auto* l = new LinhaFase(
        posicao, [this, posicao] { _estado.abrirFase(posicao); }, lista);
    _linhas.push_back(l);
    linhas->addWidget(l);
  }
  // Takes the spare height, so a short list stays at the top.
  linhas->addStretch(1);
  auto* rolagem = new QScrollArea;
  rolagem->setFrameShape(QFrame::NoFrame);
  // The inner widget follows the viewport's width, which lets the rows narrow in the compact form.
  rolagem->setWidgetResizable(true);
  rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rolagem->setWidget(lista);
  rolagem->viewport()->setAutoFillBackground(false);
  BarraRolagem::aplicar(*rolagem, Tinta(&Paleta::borda));
  // Has to come after setWidget, which turns the filling on; without it the surface painted in
  // paintEvent would be covered.
  lista->setAutoFillBackground(false);

  auto* coluna = new QVBoxLayout(this);
  // The right margin of 1 keeps the children off the border line drawn by paintEvent.
  coluna->setContentsMargins(0, 14, 1, 0);
  coluna->setSpacing(12);
  coluna->addLayout(_cabecalho);
  coluna->addWidget(rolagem, 1);
  atualizar();
}

void ListaFases::setCompacta(bool compacta) {
  if (compacta == _compacta)
    return;
  _compacta = compacta;
  setFixedWidth(compacta ? larguraCompacta : largura);
  // The same layout is turned, so the button and the count keep their places in it and none is
  // rebuilt.
  _cabecalho->setDirection(compacta ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  _cabecalho->setContentsMargins(compacta ? 0 : 8, 0, compacta ? 1 : 12, 0);
  _titulo->setVisible(!compacta);
  for (LinhaFase* l : _linhas)
    l->setCompacta(compacta);
}

void ListaFases::atualizar() {
  _contador->setText(QStringLiteral("%1/%2").arg(_estado.vencidas()).arg(fases().size()));
  const QStringList& vencidas = _estado.controlador().fasesVencidas();
  for (size_t i = 0; i < _linhas.size(); ++i) {
    const auto posicao = static_cast<qsizetype>(i);
    // Won phases are matched by id, while the unlocked and open ones go by position.
    _linhas[i]->definir(_estado.liberada(posicao), vencidas.contains(fases()[i].id),
                        posicao == _estado.posicao());
  }
}

void ListaFases::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.fillRect(rect(), p.superficie);
  pintor.fillRect(QRect(width() - 1, 0, 1, height()), p.borda);
}
