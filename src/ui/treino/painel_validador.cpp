#include "ui/treino/painel_validador.h"

#include "domain/agendador.h"
#include "state/treino_controller.h"
#include "ui/componentes/barra_rolagem.h"
#include "ui/componentes/rotulo.h"
#include "ui/passos/passos_treino.h"
#include "ui/tema/tema.h"
#include "ui/treino/linha_teste.h"
#include "ui/treino/resultado.h"
#include "ui/treino/tarefa.h"
#include "ui/treino/terminal.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The scrolling list of the task and the tests. It asks only for its minimum, so that the terminal
// and the result always get their height first and the list takes whatever is left.
class ListaRolavel : public QScrollArea {
public:
  using QScrollArea::QScrollArea;

  QSize sizeHint() const override {
    return QSize(QScrollArea::sizeHint().width(), PainelValidador::alturaMinimaLista);
  }
};

// A vertical scroll area on the panel's surface, holding `conteudo` at its full width.
void rolagemVertical(QScrollArea& area, QWidget* conteudo) {
  area.setFrameShape(QFrame::NoFrame);
  area.setWidgetResizable(true);
  area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area.viewport()->setAutoFillBackground(false);
  BarraRolagem::aplicar(area, &Paleta::textoSuave);
  area.setWidget(conteudo);
  // The panel's surface shows through (a scroll area fills its widget by default).
  conteudo->setAutoFillBackground(false);
}

} // namespace

PainelValidador::PainelValidador(TreinoController& controlador, QWidget* pai)
    : Painel(QStringLiteral("Validador"), pai), _controlador(controlador),
      _contagem(new Rotulo(QString(), estiloMono(QColor(), 12).fonte, &Paleta::textoSuave)),
      _telas(new QStackedLayout) {
  final()->addWidget(_contagem);
  // The pages have this panel as parent before the stacked layout shows one, or it would be shown
  // as a window of its own.
  _telas->addWidget(_montarVazio());
  _telas->addWidget(_montarExercicio());
  corpo()->addLayout(_telas, 1);
  atualizar();
}

QWidget* PainelValidador::_montarVazio() {
  _vazio = new QWidget(this);
  auto* titulo = new Rotulo(QStringLiteral("Tudo revisado"), fonteInterface(20, 700), &Paleta::texto, _vazio);
  titulo->setAlignment(Qt::AlignHCenter);
  _proximaRevisao = new Rotulo(QString(), fonteInterface(13.5), &Paleta::textoSuave, _vazio);
  _proximaRevisao->setAlignment(Qt::AlignHCenter);
  _proximaRevisao->setWordWrap(true);
  _proximaRevisao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* coluna = new QVBoxLayout(_vazio);
  coluna->setContentsMargins(32, 24, 32, 24);
  coluna->setSpacing(8);
  coluna->addStretch(1);
  coluna->addWidget(titulo);
  coluna->addWidget(_proximaRevisao);
  coluna->addStretch(1);
  return _vazio;
}

QWidget* PainelValidador::_montarExercicio() {
  _exercicio = new QWidget(this);
  auto* rolagem = new ListaRolavel(_exercicio);
  _lista = rolagem;
  rolagem->setMinimumHeight(alturaMinimaLista);
  // Scrolled by the learner, the list stays where they leave it.
  connect(rolagem->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { _nosTestes = false; });
  auto* lista = new QWidget;
  _colunaLista = new QVBoxLayout(lista);
  _colunaLista->setContentsMargins(0, 0, 0, 0);
  _colunaLista->setSpacing(0);
  _tarefa = new Tarefa(_controlador, lista);
  _colunaLista->addWidget(_tarefa);
  _colunaLista->addStretch(1);
  rolagemVertical(*rolagem, lista);

  _terminal = new Terminal(_controlador, _exercicio);
  _resultado = new Resultado(_controlador, _exercicio);
  auto* coluna = new QVBoxLayout(_exercicio);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(0);
  coluna->addWidget(rolagem, 1);
  coluna->addWidget(_terminal);
  coluna->addWidget(_resultado);

  // In a short window the list, the terminal and the result scroll together instead of being
  // squeezed over one another; with room enough this frame shows no bar.
  _moldura = new QScrollArea;
  rolagemVertical(*_moldura, _exercicio);
  return _moldura;
}

void PainelValidador::resizeEvent(QResizeEvent* e) {
  Painel::resizeEvent(e);
  _dimensionarTerminal();
  // The lines wrap anew for the new width: the tests stay where the learner was brought to them.
  if (_nosTestes)
    QTimer::singleShot(0, this, &PainelValidador::_rolarParaOsTestes);
}

void PainelValidador::_dimensionarTerminal() {
  const int cabecalho = _moldura->mapTo(this, QPoint()).y();
  const int largura = width() - 2;
  const int resultado = !_resultado->isVisibleTo(this)    ? 0
                        : _resultado->hasHeightForWidth() ? _resultado->heightForWidth(largura)
                                                          : _resultado->sizeHint().height();
  // Room for the first three tests as they are drawn now, once the learner is looking at them.
  int lista = alturaDesejadaLista;
  if (_nosTestes) {
    int tres = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, _linhas.size()); ++i)
      tres += _linhas[i]->height();
    lista = std::max(lista, tres);
  }
  _terminal->setAltura(std::min(Terminal::altura, height() - cabecalho - resultado - lista));
}

void PainelValidador::_rolarParaOsTestes() {
  if (_linhas.empty())
    return;
  _nosTestes = true;
  // Laid out for the outcome first: the lines that failed have grown, the task lost its timer.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  _dimensionarTerminal();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // As little as brings every test into view, or the first test to the top when they do not fit.
  _lista->ensureWidgetVisible(_linhas.back(), 0, 0);
  _lista->ensureWidgetVisible(_linhas.front(), 0, 0);
  // The first failure, too, when it lies further down.
  const auto falha = std::find(_estadosMostrados.begin(), _estadosMostrados.end(), EstadoTeste::falha);
  const auto indice = static_cast<std::size_t>(falha - _estadosMostrados.begin());
  if (indice < _linhas.size())
    _lista->ensureWidgetVisible(_linhas[indice], 0, 0);
}

void PainelValidador::atualizar() {
  const auto sessao = _controlador.sessao();
  _contagem->setVisible(static_cast<bool>(sessao));
  if (!sessao) {
    _sessaoMostrada = nullptr;
    _nosTestes = false;
    _telas->setCurrentWidget(_vazio);
    _atualizarVazio();
    return;
  }
  _telas->setCurrentWidget(_moldura);
  _atualizarExercicio(sessao);
}

void PainelValidador::_atualizarVazio() {
  const auto proxima = _controlador.proximaRevisaoGeral();
  _proximaRevisao->setText(
      QStringLiteral("Próxima revisão ") +
      (proxima ? quando(*proxima, _controlador.agora()) : QStringLiteral("—")) +
      QStringLiteral(". Use “Avançar 1 dia” para simular o tempo passando, ou escolha um "
                     "conceito no baralho."));
}

void PainelValidador::_atualizarExercicio(const std::shared_ptr<const Sessao>& atual) {
  const Sessao& sessao = *atual;
  const bool novaSessao = atual != _sessaoMostrada;
  const bool fechada = static_cast<bool>(sessao.fechamento);
  const auto passaram = std::count_if(sessao.testes.begin(), sessao.testes.end(),
                                      [](const TesteNaTela& t) { return t.estado == EstadoTeste::ok; });
  _contagem->setText(QStringLiteral("%1/%2 testes").arg(passaram).arg(sessao.testes.size()));
  _tarefa->atualizar(sessao);

  // The lines are made again only for another session; otherwise each one updates itself.
  if (novaSessao) {
    // A new exercise is read from its statement.
    _nosTestes = false;
    _lista->verticalScrollBar()->setValue(0);
  }
  if (novaSessao || _linhas.size() != sessao.testes.size()) {
    for (LinhaTeste* l : _linhas)
      delete l;
    _linhas.clear();
    for (std::size_t i = 0; i < sessao.testes.size(); ++i) {
      auto* linha = new LinhaTeste;
      linha->setPassoAPasso([this, i] {
        if (const auto s = _controlador.sessao(); s && i < s->testes.size())
          abrirPassosDoTreino(this, _controlador, s->testes[i].teste.chamada);
      });
      _colunaLista->insertWidget(static_cast<int>(i) + 1, linha);
      _linhas.push_back(linha);
    }
  }
  for (std::size_t i = 0; i < _linhas.size(); ++i)
    _linhas[i]->mostrar(static_cast<int>(i), sessao.testes[i], fechada);
  std::vector<EstadoTeste> estados;
  for (const TesteNaTela& t : sessao.testes)
    estados.push_back(t.estado);
  // A validation just gave the tests their outcome: once the list is laid out anew, its tests come
  // into view.
  if (!novaSessao && estados != _estadosMostrados)
    QTimer::singleShot(0, this, &PainelValidador::_rolarParaOsTestes);
  _estadosMostrados = std::move(estados);

  // A run or a validation that just ended always brings a fresh list, even one equal to the last.
  const bool ocupado = _controlador.ocupado();
  _terminal->mostrar(_controlador.terminal(), novaSessao || (_estavaOcupado && !ocupado));
  _estavaOcupado = ocupado;
  _sessaoMostrada = atual;

  _resultado->setVisible(fechada);
  if (fechada)
    _resultado->mostrar(sessao);
  _terminal->setRaioInferior(fechada ? 0 : raio - 1);
  _dimensionarTerminal();
}
