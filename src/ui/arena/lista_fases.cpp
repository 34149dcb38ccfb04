#include "ui/arena/lista_fases.h"

#include "arena/fases.h"
#include "state/treino_controller.h"
#include "ui/arena/estado_arena.h"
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
constexpr qreal ladoIcone = 22;

} // namespace

LinhaFase::LinhaFase(qsizetype posicao, std::function<void()> aoClicar, QWidget* pai)
    : Controle(std::move(aoClicar), pai), _posicao(posicao) {
  setEnabled(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(alturaLinha);
}

QSize LinhaFase::sizeHint() const {
  return QSize(ListaFases::largura - 16, alturaLinha);
}

void LinhaFase::definir(bool liberada, bool vencida, bool aberta) {
  if (liberada == _liberada && vencida == _vencida && aberta == _aberta)
    return;
  _liberada = liberada;
  _vencida = vencida;
  _aberta = aberta;
  setCursor(liberada ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setEnabled(liberada);
  update();
}

QString LinhaFase::icone() const {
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
  const QRectF corpo = QRectF(rect()).adjusted(0, 2, 0, -2);
  QColor fundo = Qt::transparent;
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
  const QRectF areaIcone(12, corpo.center().y() - ladoIcone / 2, ladoIcone, ladoIcone);
  icones::desenhar(pintor, areaIcone, icone(), corIcone);

  const qreal x = areaIcone.right() + 12;
  const qreal largura = width() - x - 10;
  const QFont titulo = fonteInterface(14, _aberta ? 700 : 500);
  const QFont assunto = estiloMono(QColor(), 11.5).fonte;
  const QFontMetricsF mt(titulo);
  const QFontMetricsF ma(assunto);
  const qreal y = corpo.center().y() - (mt.height() + ma.height()) / 2;
  pintor.setFont(titulo);
  pintor.setPen(p.texto);
  pintor.drawText(
      QRectF(x, y, largura, mt.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
      mt.elidedText(QStringLiteral("%1. ").arg(_posicao + 1) + fase.nome, Qt::ElideRight, largura));
  pintor.setFont(assunto);
  pintor.setPen(p.textoSuave);
  pintor.drawText(QRectF(x, y + mt.height(), largura, ma.height()),
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                  ma.elidedText(fase.assunto, Qt::ElideRight, largura));
}

void LinhaFase::enterEvent(QEnterEvent* e) {
  Controle::enterEvent(e);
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
                               if (Navegador* n = Navegador::de(this))
                                 n->voltar();
                             })),
      _contador(new Rotulo(QString(), estiloMono(QColor(), 13).fonte, &Paleta::textoSuave)) {
  setFixedWidth(largura);
  _voltar->setObjectName(QStringLiteral("voltar"));
  auto* titulo = new Rotulo(QStringLiteral("Arena"), fonteInterface(22, 700), &Paleta::texto);
  auto* cabecalho = new QHBoxLayout;
  cabecalho->setContentsMargins(8, 0, 12, 0);
  cabecalho->setSpacing(6);
  cabecalho->addWidget(_voltar);
  cabecalho->addWidget(titulo);
  cabecalho->addStretch(1);
  cabecalho->addWidget(_contador);

  auto* lista = new QWidget;
  auto* linhas = new QVBoxLayout(lista);
  linhas->setContentsMargins(8, 0, 8, 8);
  linhas->setSpacing(2);
  for (size_t i = 0; i < fases().size(); ++i) {
    const auto posicao = static_cast<qsizetype>(i);
    auto* l = new LinhaFase(
        posicao, [this, posicao] { _estado.abrirFase(posicao); }, lista);
    _linhas.push_back(l);
    linhas->addWidget(l);
  }
  linhas->addStretch(1);
  auto* rolagem = new QScrollArea;
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setWidgetResizable(true);
  rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rolagem->setWidget(lista);
  rolagem->viewport()->setAutoFillBackground(false);
  lista->setAutoFillBackground(false);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 14, 1, 0);
  coluna->setSpacing(12);
  coluna->addLayout(cabecalho);
  coluna->addWidget(rolagem, 1);
  atualizar();
}

void ListaFases::atualizar() {
  _contador->setText(QStringLiteral("%1/%2").arg(_estado.vencidas()).arg(fases().size()));
  const QStringList& vencidas = _estado.controlador().fasesVencidas();
  for (size_t i = 0; i < _linhas.size(); ++i) {
    const auto posicao = static_cast<qsizetype>(i);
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
