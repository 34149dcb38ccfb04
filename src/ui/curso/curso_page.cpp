/*
 * Sets the lesson trail beside a scroll area that holds one lesson page at a time. Requests from
 * the trail and from the page's own buttons meet in `_abrir`, which replaces the page and
 * reconnects its example. Controller changes reach both sides through `_atualizar`, and viewport
 * resizes reach the page through the event filter and `_ajustar`.
 */
#include "ui/curso/curso_page.h"

#include "curso/licoes.h"
#include "state/treino_controller.h"
#include "ui/componentes/caixa.h"
#include "ui/curso/conteudo_licao.h"
#include "ui/curso/rolagem.h"
#include "ui/curso/trilha.h"
#include "ui/curso/visualizador.h"
#include "ui/navegacao.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

CursoPage::CursoPage(TreinoController& controlador, std::optional<QString> licao, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _atual(licaoInicial(licao, controlador.licoesConcluidas())),
      _trilha(new Trilha(controlador, [this](int i) { _abrir(i); })), _rolagem(new QScrollArea) {
  setObjectName(QStringLiteral("cursoPage"));
  auto* divisor = new Caixa;
  divisor->setFixedWidth(1);
  divisor->setFundo(Tinta(&Paleta::borda));

  auto* pagina = new QWidget;
  _coluna = new QVBoxLayout(pagina);
  _coluna->setContentsMargins(0, 0, 0, 0);
  montarRolagem(*_rolagem, pagina);
  // The viewport is watched rather than this widget, because the page must fit the area left
  // beside the trail.
  _rolagem->viewport()->installEventFilter(this);

  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(0);
  linha->addWidget(_trilha);
  linha->addWidget(divisor);
  linha->addWidget(_rolagem, 1);

  _conteudo = new ConteudoLicao(_controlador, _atual, [this](int i) { _abrir(i); });
  _coluna->addWidget(_conteudo);
  _seguirVisualizador();
  connect(&_controlador, &TreinoController::mudou, this, &CursoPage::_atualizar);
  _atualizar();
}

int CursoPage::licaoInicial(const std::optional<QString>& licao, const QStringList& concluidas) {
  // An unknown name falls back to index 0. The clamp needs a non-empty `licoes()`, as its upper
  // bound is the count minus one: 9 for ten lessons.
  if (licao)
    return std::clamp(indiceLicao(*licao).value_or(0), 0, static_cast<int>(licoes().size()) - 1);
  return primeiraPendente(concluidas).value_or(0);
}

// Asking for the lesson already shown keeps its page and only scrolls back to the top.
void CursoPage::_abrir(int i) {
  if (i != _atual) {
    _atual = i;
    // Deleted later: the request often comes from a button of the page being replaced. Hidden now,
    // its visualiser stops playing at once.
    _conteudo->hide();
    _coluna->removeWidget(_conteudo);
    _conteudo->deleteLater();
    _conteudo = new ConteudoLicao(_controlador, _atual, [this](int j) { _abrir(j); });
    _coluna->addWidget(_conteudo);
    // A swap need not resize the viewport, so the new page is fitted here rather than left to the
    // event filter, and it needs its own focus connection and completion mark.
    _seguirVisualizador();
    _ajustar();
    _atualizar();
  }
  _rolagem->verticalScrollBar()->setValue(0);
}

void CursoPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // A width of 1399 gives the compact trail, 1400 the full one.
  _trilha->setCompacta(width() < larguraTrilhaCompacta);
}

bool CursoPage::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == _rolagem->viewport() && e->type() == QEvent::Resize)
    _ajustar();
  // The base filter lets the event through, so the viewport still handles its own resize.
  return QWidget::eventFilter(alvo, e);
}

void CursoPage::_ajustar() {
  _conteudo->ajustar(_rolagem->viewport()->size());
}

void CursoPage::_seguirVisualizador() {
  // A lesson without an example has nothing to follow. The connection ends when the visualiser is
  // deleted with its page, so each new page needs this call.
  if (Visualizador* v = _conteudo->visualizador())
    connect(v, &Visualizador::focoRecebido, this,
            [this, v] { _rolagem->ensureWidgetVisible(v, 0, ConteudoLicao::margemVisualizador); });
}

void CursoPage::_atualizar() {
  _trilha->atualizar(_atual);
  _conteudo->atualizar();
}

CursoPage* abrirCurso(QWidget* lugar, TreinoController& controlador, std::optional<QString> licao) {
  // `lugar` may itself be the stack, so it is tried before searching from it.
  auto* navegador = qobject_cast<Navegador*>(lugar);
  if (!navegador)
    navegador = Navegador::de(lugar);
  if (!navegador)
    return nullptr;
  // Created only once a stack is found, so the null return leaves no page behind.
  auto* pagina = new CursoPage(controlador, std::move(licao));
  navegador->empilhar(pagina);
  return pagina;
}
