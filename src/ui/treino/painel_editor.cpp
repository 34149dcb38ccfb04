/*
 * Assembles the editor panel and keeps its controls in step with the training controller. The
 * constructor builds the header, the body and the footer, then calls atualizar, which reads the
 * session and the busy state and hands each button an action or an empty one. Clicks, editor
 * requests and F6 go back to the controller or open the step-by-step screen. Two smaller paths run
 * beside that: diagnostics refresh the counts alone, and a resize rearranges the footer from
 * button widths measured once when it was built.
 */
#include "ui/treino/painel_editor.h"

#include "editor/codigo_controller.h"
#include "runner/servico_diagnosticos.h"
#include "state/treino_controller.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/caixa.h"
#include "ui/componentes/fluxo.h"
#include "ui/componentes/girador.h"
#include "ui/componentes/rotulo.h"
#include "ui/editor/barra_status.h"
#include "ui/editor/code_editor.h"
#include "ui/editor/painel_problemas.h"
#include "ui/passos/passos_treino.h"
#include "ui/tema/tema.h"
#include "ui/treino/etiquetas.h"
#include "ui/treino/textos_treino.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int espacoRodape = 8;
constexpr int margemRodape = 12;

} // namespace

PainelEditor::PainelEditor(TreinoController& controlador, QWidget* pai)
    : Painel(QStringLiteral("Editor"), pai), _controlador(controlador), _erros(new Contagem(&Paleta::falha)),
      _avisos(new Contagem(&Paleta::aviso)), _linguagem(new IconeLinguagem),
      _arquivo(new Rotulo(QString(), estiloMono(QColor(), 12).fonte, &Paleta::textoSuave)),
      _editor(new CodeEditor(controlador.codigo())), _problemas(new PainelProblemas(controlador.codigo())),
      _status(new BarraStatus(controlador.codigo())) {
  final()->addWidget(_erros);
  final()->addWidget(_avisos);
  final()->addWidget(_linguagem);
  final()->addWidget(_arquivo);
  _passoAPassoIcone =
      new BotaoIcone(QStringLiteral("directions_walk"),
                     QStringLiteral("Passo a passo (F6): ver a execução do programa"), nullptr);
  // Starts hidden to match the footer button, which starts in the row: _arrumarRodape touches the
  // pair only when the footer button's state has to change, so the two must begin as opposites.
  _passoAPassoIcone->hide();
  final()->addWidget(_passoAPassoIcone);

  _editor->setLinhasMinimas(linhasMinimas);
  corpo()->addWidget(_editor, 1);
  corpo()->addWidget(_problemas);
  corpo()->addWidget(_status);
  corpo()->addWidget(_rodape());

  connect(_editor, &CodeEditor::validarPedido, this,
          [this] { TreinoController::semEsperar(_controlador.validar()); });
  connect(_editor, &CodeEditor::executarPedido, this,
          [this] { TreinoController::semEsperar(_controlador.rodar()); });
  // Wherever the focus is on the training screen, while it is the screen shown.
  auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
  // The shortcut asks the footer button for its action, so F6 obeys the same conditions as a
  // click, and it keeps working while that button is hidden and the header icon stands in for it.
  connect(f6, &QShortcut::activated, this, [this] {
    if (_passoAPasso->temAcao())
      abrirPassosDoTreino(this, _controlador);
  });
  // The counts follow the editor's diagnostics, which change also between the controller's notices.
  connect(&_controlador.codigo(), &CodigoController::mudou, this, &PainelEditor::_atualizarContagens);
  // Comes last because it uses the footer's buttons and spinner, which are null until _rodape has
  // run.
  atualizar();
}

// Creates the buttons without actions, since atualizar supplies them according to the session. It
// also measures the row at both sizes, which _arrumarRodape relies on at every resize.
QWidget* PainelEditor::_rodape() {
  auto* rodape = new Caixa(this);
  rodape->setBordas(Qt::TopEdge);
  auto* fluxo = new Fluxo(rodape, espacoRodape, Qt::AlignLeft);
  fluxo->setContentsMargins(margemRodape, 10, margemRodape, 10);
  _executar = new Botao(QStringLiteral("Executar"), nullptr, EstiloBotao::contorno, rodape);
  _executar->setToolTip(QStringLiteral("F5"));
  _passoAPasso = new Botao(QStringLiteral("Passo a passo"), nullptr, EstiloBotao::contorno, rodape);
  _passoAPasso->setToolTip(QStringLiteral("F6: ver a execução do programa passo a passo"));
  _validar = new Botao(QStringLiteral("Validar"), nullptr, EstiloBotao::primario, rodape);
  _validar->setToolTip(QStringLiteral("Ctrl + Enter"));
  _dica = new Botao(QStringLiteral("Dica (−20)"), nullptr, EstiloBotao::contorno, rodape);
  _solucao = new BotaoConfirmar(QStringLiteral("Ver solução"), QStringLiteral("Confirmar: conta como erro"),
                                nullptr, true, rodape);
  _girador = new Girador(16, 2, rodape);
  _nota = new Rotulo(QStringLiteral("Ctrl + Enter valida · F5 executa · F6 passo a passo"),
                     estiloMono(QColor(), 11.5).fonte, &Paleta::textoSuave, rodape);
  const std::initializer_list<Botao*> botoes{_executar, _passoAPasso, _validar, _dica, _solucao};
  // The usual size comes second so that the buttons are left in it. Starting at minus one gap
  // cancels the gap counted after the last button: widths of 50, 60 and 70 give -8 + 58 + 68 + 78
  // = 196, which is 180 plus two gaps.
  for (const bool compacto : {true, false}) {
    int largura = -espacoRodape;
    for (Botao* b : botoes) {
      b->setCompacto(compacto);
      largura += b->sizeHint().width() + espacoRodape;
    }
    (compacto ? _larguraBotoesCompactos : _larguraBotoes) = largura;
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{_executar, _passoAPasso, _validar, _dica, _solucao, _girador, _nota})
    fluxo->addWidget(w);
  return rodape;
}

void PainelEditor::setLinhasMinimas(int linhas) {
  _editor->setLinhasMinimas(linhas);
}

void PainelEditor::resizeEvent(QResizeEvent* e) {
  Painel::resizeEvent(e);
  _arrumarRodape(e->size().width());
}

// Picks the fullest arrangement that fits the given width. The decisions compare stored widths
// rather than current ones, so the arrangement already in place does not influence the next. With
// a panel 600 wide and a spinner asking for 16, the usable width is 600 - 2 - 24 - 8 - 16 = 550.
void PainelEditor::_arrumarRodape(int largura) {
  // Room kept for the spinner, so a run that starts never pushes anything onto a second row.
  const int util = largura - 2 - 2 * margemRodape - espacoRodape - _girador->sizeHint().width();
  const int nota = espacoRodape + _nota->sizeHint().width();
  const bool compacto = _larguraBotoes > util;
  for (Botao* b : {_executar, _passoAPasso, _validar, _dica, static_cast<Botao*>(_solucao)})
    b->setCompacto(compacto);
  // Narrower still, "Passo a passo" moves to the panel's header as an icon.
  const bool noCabecalho = compacto && _larguraBotoesCompactos > util;
  // isHidden tells the button's own state even while the whole panel is not on screen, where
  // isVisible would be false regardless.
  if (_passoAPasso->isHidden() != noCabecalho) {
    _passoAPasso->setVisible(!noCabecalho);
    _passoAPassoIcone->setVisible(noCabecalho);
    // The row is laid out again now, not after the size that asked for it has been looked at.
    _passoAPasso->parentWidget()->layout()->activate();
  }
  // In the header case one button and one gap leave the row: a compact total of 400 with a button
  // of 90 becomes 400 - 8 - 90 = 302. The button is already compact here, so its size hint matches
  // the total it is taken from.
  const int botoes = noCabecalho ? _larguraBotoesCompactos - espacoRodape - _passoAPasso->sizeHint().width()
                     : compacto  ? _larguraBotoesCompactos
                                 : _larguraBotoes;
  _nota->setVisible(botoes + nota <= util);
}

void PainelEditor::atualizar() {
  const auto sessao = _controlador.sessao();
  const bool ocupado = _controlador.ocupado();
  // Running and stepping need only a session that is not busy, so they stay available after the
  // exercise is closed. Validating, the hint and the solution also need it to be still open.
  const bool aberta = sessao && !sessao->fechamento && !ocupado;

  _linguagem->setVisible(static_cast<bool>(sessao));
  if (sessao)
    _linguagem->setLinguagem(sessao->conceito.linguagem);
  _arquivo->setText(sessao ? sessao->nomeArquivo() : QStringLiteral("—"));
  _editor->setSomenteLeitura(!sessao);
  _problemas->setIndisponivel(sessao ? _controlador.diagnosticos().indisponivel().value_or(QString())
                                     : QString());

  // Passing an empty function replaces the action set by an earlier call, so a button does not
  // keep one that is no longer allowed.
  auto acao = [](bool pode, std::function<void()> f) {
    return pode ? std::move(f) : std::function<void()>();
  };
  _executar->setAcao(
      acao(sessao && !ocupado, [this] { TreinoController::semEsperar(_controlador.rodar()); }));
  for (Botao* b : {_passoAPasso, static_cast<Botao*>(_passoAPassoIcone)})
    b->setAcao(acao(sessao && !ocupado, [this] { abrirPassosDoTreino(this, _controlador); }));
  _validar->setAcao(acao(aberta, [this] { TreinoController::semEsperar(_controlador.validar()); }));
  // The order of the test matters: aberta is false without a session, which keeps the null pointer
  // from being read. A hint already used removes the action.
  _dica->setAcao(acao(aberta && !sessao->usouDica, [this] { _controlador.pedirDica(); }));
  _solucao->setAcao(acao(aberta, [this] { TreinoController::semEsperar(_controlador.verSolucao()); }));
  _girador->setVisible(ocupado);
  _atualizarContagens();
}

void PainelEditor::_atualizarContagens() {
  qint64 erros = 0;
  qint64 avisos = 0;
  for (const Diagnostico& d : _controlador.codigo().diagnosticos())
    ++(d.erro ? erros : avisos);
  _erros->setVisible(erros > 0);
  _erros->setTexto(contagem(erros, QStringLiteral("erro"), QStringLiteral("erros")));
  _avisos->setVisible(avisos > 0);
  _avisos->setTexto(contagem(avisos, QStringLiteral("aviso"), QStringLiteral("avisos")));
}
