/*
 * Shows how a closed exercise went: the grade, the rating, when the concept comes back, five named
 * values and a closing line. The constructor builds fixed labels once, and mostrar fills them from
 * the session. The sentence about the return is rich text with colours written into it, so its
 * ingredients are kept in fields and it is composed again when the palette changes.
 */
#include "ui/treino/resultado.h"

#include "domain/agendador.h"
#include "state/treino_controller.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/fluxo.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/tema.h"
#include "ui/treino/textos_treino.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The order is shared with the array of values in mostrar, which fills the pairs by position. A
// name added here needs a value at the same place there, or the loop would read past the end of
// that array.
const QStringList nomesDosPares = {QStringLiteral("tempo"), QStringLiteral("validações falhas"),
                                   QStringLiteral("dica"), QStringLiteral("estabilidade"),
                                   QStringLiteral("dificuldade")};

// Ratings of 1 or less take the failure colour, 2 the warning colour, and 3 or more the success
// colour.
Tinta tintaDoRating(qint64 rating) {
  if (rating <= 1)
    return &Paleta::falha;
  if (rating == 2)
    return &Paleta::aviso;
  return &Paleta::ok;
}

// The text is escaped because the label reads HTML: a "<" in it would otherwise start a tag. The
// three arguments are replaced in a single call, so a "%2" inside the text stays as written.
QString span(const QString& texto, const QColor& cor, bool negrito = false) {
  return QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
      .arg(cor.name(), negrito ? QStringLiteral(" font-weight:600;") : QString(), texto.toHtmlEscaped());
}

} // namespace

Resultado::Resultado(TreinoController& controlador, QWidget* pai)
    : Caixa(pai), _controlador(controlador),
      _nota(new Rotulo(QString(), fonteInterface(40, 700), &Paleta::ok)),
      _rating(new Rotulo(QString(), fonteInterface(14, 600), &Paleta::texto)), _volta(new QLabel),
      _proximo(new Botao(
          QStringLiteral("Próximo"), [this] { _controlador.irParaProximo(); }, EstiloBotao::primario)),
      _rodape(new Rotulo(QString(), fonteInterface(12.5), &Paleta::textoSuave)) {
  setBordas(Qt::TopEdge);
  auto* cem = new Rotulo(QStringLiteral("/100"), fonteInterface(14), &Paleta::textoSuave);
  _volta->setTextFormat(Qt::RichText);
  _volta->setFont(fonteInterface(13));
  _volta->setWordWrap(true);
  _rodape->setWordWrap(true);

  // "/100" sits on the grade's baseline.
  cem->setContentsMargins(0, 0, 0,
                          QFontMetrics(_nota->font()).descent() - QFontMetrics(cem->font()).descent());
  auto* nota = new QHBoxLayout;
  nota->setSpacing(2);
  nota->addWidget(_nota, 0, Qt::AlignBottom);
  nota->addWidget(cem, 0, Qt::AlignBottom);
  auto* textos = new QVBoxLayout;
  textos->setSpacing(2);
  textos->addStretch(1);
  textos->addWidget(_rating);
  textos->addWidget(_volta);
  textos->addStretch(1);
  auto* topo = new QHBoxLayout;
  topo->setSpacing(14);
  topo->addLayout(nota);
  topo->addLayout(textos, 1);
  topo->addWidget(_proximo, 0, Qt::AlignVCenter);

  auto* pares = new QWidget;
  auto* fluxo = new Fluxo(pares, 18, Qt::AlignLeft, 4);
  for (const QString& nome : nomesDosPares) {
    auto* par = new QWidget(pares);
    auto* linha = new QHBoxLayout(par);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    auto* rotulo = new Rotulo(nome + QLatin1Char(' '), fonteInterface(12.5), &Paleta::textoSuave, par);
    auto* valor = new Rotulo(QString(), estiloMono(QColor(), 12.5, 600).fonte, &Paleta::texto, par);
    linha->addWidget(rotulo);
    linha->addWidget(valor);
    fluxo->addWidget(par);
    _pares.emplace_back(rotulo, valor);
  }

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(16, 12, 16, 14);
  coluna->setSpacing(8);
  coluna->addLayout(topo);
  coluna->addWidget(pares);
  coluna->addWidget(_rodape);
}

// The session must already have its closing data, which is read here without a check; a caller has
// to test for it first.
void Resultado::mostrar(const Sessao& sessao) {
  const Fechamento& f = *sessao.fechamento;
  _nota->setText(QString::number(f.pontuacao.nota));
  _nota->setTinta(tintaDoRating(f.pontuacao.rating));
  _rating->setText(QString::number(f.pontuacao.rating) + QStringLiteral(" · ") +
                   rotuloRating(f.pontuacao.rating));
  // Kept in fields because changeEvent has no session at hand when it needs to write the sentence
  // again.
  _quando = quando(f.proximaRevisao, _controlador.agora());
  _faixaAntes = f.faixaAntes;
  _faixaDepois = f.faixaDepois;
  _escreverVolta();

  const QString valores[] = {mmss(f.segundos), QString::number(sessao.falhas),
                             sessao.usouDica ? QStringLiteral("sim") : QStringLiteral("não"),
                             formatarEstabilidade(f.estabilidade), umaDecimal(f.dificuldade)};
  for (std::size_t i = 0; i < _pares.size(); ++i)
    _pares[i].second->setText(valores[i]);

  if (sessao.viuSolucao) {
    _rodape->setText(QStringLiteral("Leia a solução no editor e clique em Executar para ver funcionando."));
  } else {
    // The lookup can yield null, in which case the line says that no card is pending now.
    const Conceito* proximo = _controlador.proximo(sessao.conceito.id);
    _rodape->setText(QStringLiteral("Próximo card pendente: ") +
                     (proximo ? proximo->titulo : QStringLiteral("nenhum agora")));
  }
}

// Resolves the colours from the palette in force at this moment and fixes them in the markup.
// Without a new call after a theme change, the sentence would keep the old colours.
void Resultado::_escreverVolta() {
  const Paleta& p = Paleta::de(this);
  _volta->setText(span(QStringLiteral("Volta ") + _quando + QStringLiteral(" · "), p.textoSuave) +
                  span(rotulo(_faixaDepois), p.daFaixa(_faixaDepois), true) +
                  span(notaDaFaixa(_faixaAntes, _faixaDepois).value_or(QString()), p.textoSuave));
}

void Resultado::changeEvent(QEvent* e) {
  Caixa::changeEvent(e);
  if (e->type() == QEvent::PaletteChange)
    _escreverVolta();
}

// The name label already ends in a blank, so plain joining gives texts such as "dica sim".
QStringList Resultado::pares() const {
  QStringList t;
  for (const auto& [rotulo, valor] : _pares)
    t << rotulo->text() + valor->text();
  return t;
}
