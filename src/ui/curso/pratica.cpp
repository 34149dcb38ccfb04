/*
 * Builds a box of buttons that open the training screen on given concepts. The constructor looks
 * up each id in the controller's catalogue and makes a button for those it finds, in the order of
 * the list. Buttons and their click actions refer to the catalogue's own entries and to the
 * controller, so both must outlive the box.
 */
#include "ui/curso/pratica.h"

#include "domain/modelo.h"
#include "state/treino_controller.h"
#include "ui/componentes/fluxo.h"
#include "ui/componentes/moldura.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/treino/treino_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr qreal raio = 12;

// Returns a pointer into the catalogue, or null for an unknown id. The buttons keep what it points
// to, so the entries must not move while they exist.
const Conceito* procurar(const TreinoController& controlador, const QString& id) {
  for (const Conceito& c : controlador.catalogo())
    if (c.id == id)
      return &c;
  return nullptr;
}

Rotulo* parte(const QString& texto, const QFont& fonte, Tinta tinta, QWidget* pai) {
  auto* r = new Rotulo(texto, fonte, std::move(tinta), pai);
  // The labels lie on top of the button and would otherwise take the mouse events meant for it.
  r->setAttribute(Qt::WA_TransparentForMouseEvents);
  return r;
}

} // namespace

BotaoPratica::BotaoPratica(const Conceito& conceito, std::function<void()> acao, QWidget* pai)
    : Botao(QString(), std::move(acao), EstiloBotao::contorno, pai), _conceito(conceito) {
  // The caption given to the base class is empty; the layout's three labels form the content
  // instead.
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(margemFoco + 14, margemFoco, margemFoco + 14, margemFoco);
  linha->setSpacing(8);
  linha->addWidget(parte(barras(conceito.nivel), fonteInterface(8), &Paleta::textoSuave, this));
  linha->addWidget(parte(conceito.titulo, fonteInterface(13.5, 600), &Paleta::texto, this));
  linha->addWidget(parte(extensao(conceito.linguagem).toUpper(), estiloMono(QColor(), 11).fonte,
                         &Paleta::textoSuave, this));
}

QSize BotaoPratica::sizeHint() const {
  // The width comes from the layout because the button has no caption of its own to measure. The
  // focus margin is added above and below the body.
  return QSize(layout()->sizeHint().width(), _alturaCorpo + 2 * margemFoco);
}

Pratica::Pratica(TreinoController& controlador, const QStringList& idsConceitos, QWidget* pai)
    : QWidget(pai) {
  setObjectName(QStringLiteral("pratica"));
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(20, 18, 20, 20);
  coluna->setSpacing(4);
  // Widgets created without a parent here get one when the layout, already installed on this box,
  // takes them in.
  coluna->addWidget(
      new Rotulo(QStringLiteral("Pratique no treino"), fonteInterface(16, 700), &Paleta::texto));
  auto* porque = new Rotulo(
      QStringLiteral(
          "Exercícios de verdade sobre este assunto, que voltam na hora certa para você não esquecer."),
      fonteInterface(13.5), &Paleta::textoSuave);
  porque->setWordWrap(true);
  coluna->addWidget(porque);
  coluna->addSpacing(10);
  auto* botoes = new QWidget;
  auto* fluxo = new Fluxo(botoes, 8, Qt::AlignLeft, 8);
  for (const QString& id : idsConceitos) {
    const Conceito* conceito = procurar(controlador, id);
    // An unknown id leaves no gap, so positions in _botoes may differ from those in the list. An
    // id given twice yields two buttons.
    if (!conceito)
      continue;
    auto* botao = new BotaoPratica(
        *conceito, [this, &controlador, conceito] { abrirTreino(this, controlador, conceito); }, botoes);
    fluxo->addWidget(botao);
    _botoes.push_back(botao);
  }
  coluna->addWidget(botoes);
}

void Pratica::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintarMoldura(pintor, *this, raio);
}
