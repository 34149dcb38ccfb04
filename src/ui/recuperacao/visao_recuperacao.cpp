/*
 * Builds the widget tree once, in the constructor, and afterwards only rewrites texts, styles and
 * visibility. The two ways forward share one pending choice, _escolha: a first click records it
 * and opens the confirmation box, and a second click clears it and hands it to the controller.
 * atualizar is the one place that turns the controller's state and _escolha into what is shown, so
 * code that changes the choice must call it afterwards. The controller is held by reference and
 * has to outlive the view.
 */
#include "ui/recuperacao/visao_recuperacao.h"

#include "state/treino_controller.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/caixa.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int larguraMaxima = 720;

// The pattern is fixed, so the day comes first whatever the system's locale is.
QString textoData(const Backup& b) {
  return b.data.toString(QStringLiteral("dd/MM/yyyy"));
}

// The text wraps, and it can be selected so that an error or a file path can be copied out of it.
Rotulo* paragrafo(const QString& texto, const QFont& fonte, Tinta tinta, QWidget* pai) {
  auto* r = new Rotulo(texto, fonte, std::move(tinta), pai);
  r->setWordWrap(true);
  r->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return r;
}

// The row joins the column while still empty: the column then owns it, and widgets added later get
// the column's widget as their parent.
QHBoxLayout* fileira(QVBoxLayout* coluna) {
  auto* l = new QHBoxLayout;
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(10);
  coluna->addLayout(l);
  return l;
}

} // namespace

VisaoRecuperacao::VisaoRecuperacao(TreinoController& controlador, QWidget* pai)
    : QWidget(pai), _controlador(controlador) {
  setObjectName(QStringLiteral("visaoRecuperacao"));
  auto* coluna = new QWidget(this);
  coluna->setMaximumWidth(larguraMaxima);
  _mensagem = paragrafo(QString(), fonteInterface(15), &Paleta::texto, coluna);
  _mensagem->setAlignment(Qt::AlignCenter);
  _dica = paragrafo(
      QStringLiteral("O arquivo do progresso não foi alterado. Resolva o problema acima (por exemplo, "
                     "libere espaço no disco ou devolva a permissão de gravação) e tente de novo."),
      fonteInterface(13), &Paleta::textoSuave, coluna);
  _dica->setAlignment(Qt::AlignCenter);
  _tentar = new Botao(
      QStringLiteral("Tentar de novo"), [this] { TreinoController::semEsperar(_controlador.tentarDeNovo()); },
      EstiloBotao::primario, coluna);

  // The title, the buttons and the confirmation are all inside this box, so hiding it hides them
  // together.
  _opcoes = new Caixa(coluna);
  _opcoes->setFundo(Tinta(&Paleta::superficie), 12);
  auto* titulo =
      new Rotulo(QStringLiteral("Recuperar o progresso"), fonteInterface(15, 600), &Paleta::texto, _opcoes);
  _explicacao = paragrafo(QString(), fonteInterface(13), &Paleta::textoSuave, _opcoes);
  // The label stays empty here because it carries the backup's date, which atualizar fills in.
  _restaurar = new Botao(
      QString(), [this] { _escolher(Escolha::restaurar); }, EstiloBotao::primario, _opcoes);
  _recomecar = new Botao(
      QStringLiteral("Começar do zero"), [this] { _escolher(Escolha::recomecar); }, EstiloBotao::perigo,
      _opcoes);

  auto* confirmacao = new Caixa(_opcoes);
  confirmacao->setFundo(Tinta(&Paleta::superficieAlt), 8);
  _confirmacao = confirmacao;
  _pergunta = paragrafo(QString(), fonteInterface(13), &Paleta::texto, _confirmacao);
  // One button confirms both choices; atualizar gives it the label and style of the pending one.
  _confirmar = new Botao(
      QString(), [this] { _confirmarEscolha(); }, EstiloBotao::primario, _confirmacao);
  _cancelar = new Botao(
      QStringLiteral("Cancelar"), [this] { _escolher(Escolha::nenhuma); }, EstiloBotao::contorno,
      _confirmacao);
  auto* colunaConfirmacao = new QVBoxLayout(_confirmacao);
  colunaConfirmacao->setContentsMargins(16, 14, 16, 14);
  colunaConfirmacao->setSpacing(12);
  colunaConfirmacao->addWidget(_pergunta);
  QHBoxLayout* botoesConfirmacao = fileira(colunaConfirmacao);
  botoesConfirmacao->addWidget(_confirmar);
  botoesConfirmacao->addWidget(_cancelar);
  botoesConfirmacao->addStretch(1);

  auto* colunaOpcoes = new QVBoxLayout(_opcoes);
  colunaOpcoes->setContentsMargins(22, 18, 22, 20);
  colunaOpcoes->setSpacing(10);
  colunaOpcoes->addWidget(titulo);
  colunaOpcoes->addWidget(_explicacao);
  colunaOpcoes->addSpacing(4);
  QHBoxLayout* botoes = fileira(colunaOpcoes);
  botoes->addWidget(_restaurar);
  botoes->addWidget(_recomecar);
  botoes->addStretch(1);
  colunaOpcoes->addSpacing(4);
  colunaOpcoes->addWidget(_confirmacao);

  auto* conteudo = new QVBoxLayout(coluna);
  conteudo->setContentsMargins(0, 0, 0, 0);
  conteudo->setSpacing(22);
  conteudo->addWidget(_mensagem);
  conteudo->addWidget(_dica);
  conteudo->addWidget(_tentar, 0, Qt::AlignHCenter);
  conteudo->addWidget(_opcoes);

  // Centred by stretches rather than an alignment, which would hold the column to its one-line
  // size hint and squeeze the wrapped texts.
  auto* centro = new QHBoxLayout;
  centro->addStretch(1);
  // The factor 100 gives the column nearly all the width until it reaches its maximum: of 510
  // pixels it gets 510 × 100 / 102 = 500. Past the maximum the two side stretches share the rest
  // equally, which keeps it centred.
  centro->addWidget(coluna, 100);
  centro->addStretch(1);
  auto* margem = new QVBoxLayout(this);
  margem->setContentsMargins(24, 24, 24, 24);
  margem->addStretch(1);
  margem->addLayout(centro);
  margem->addStretch(1);
  // Has to come last, since it uses the widgets created above; it also gives the empty labels
  // their first text.
  atualizar();
}

void VisaoRecuperacao::atualizar() {
  _mensagem->setText(_controlador.erro().value_or(QString()));
  _dica->setVisible(_controlador.podeTentarDeNovo());
  _tentar->setVisible(_controlador.podeTentarDeNovo());
  const std::optional<Recuperacao>& r = _controlador.recuperacao();
  _opcoes->setVisible(r.has_value());
  // With nothing to recover, the pending choice is dropped as well. Otherwise a later failure
  // would open with a confirmation nobody had just asked for.
  if (!r) {
    _escolha = Escolha::nenhuma;
    _confirmacao->hide();
    return;
  }
  // A restore waiting for confirmation lapses when its backup is gone. Further down, the question
  // dereferences r->backup whenever the choice is restaurar, so this reset must come before it.
  if (_escolha == Escolha::restaurar && !r->backup)
    _escolha = Escolha::nenhuma;
  // Ends in a space because another sentence always follows it; empty when there is no destination
  // for the current file.
  const QString guardado =
      r->destino ? QStringLiteral("O arquivo atual não será apagado: ele fica guardado na mesma pasta, com "
                                  "outro nome. ")
                 : QString();
  _explicacao->setText(
      r->backup
          ? guardado + QStringLiteral("Você pode voltar ao backup mais recente em bom estado ou começar do "
                                      "zero.")
          : QStringLiteral("Nenhum backup em bom estado foi encontrado. ") + guardado +
                QStringLiteral("Você pode começar do zero."));
  _restaurar->setVisible(r->backup.has_value());
  if (r->backup)
    _restaurar->setText(QStringLiteral("Restaurar o backup de ") + textoData(*r->backup));

  _confirmacao->setVisible(_escolha != Escolha::nenhuma);
  // Starts with a space because it is appended to a question. It is joined on after the date has
  // been filled in, so a "%1" inside the path would stay as it is instead of being taken for a
  // placeholder.
  const QString onde =
      r->destino
          ? QStringLiteral(" O arquivo atual será guardado em %1.").arg(QDir::toNativeSeparators(*r->destino))
          : QString();
  // With no choice pending neither branch runs: the old question stays in the label, but the box
  // around it is hidden.
  if (_escolha == Escolha::restaurar) {
    _pergunta->setText(
        QStringLiteral("Restaurar o backup de %1? O progresso feito depois desse dia não volta.")
            .arg(textoData(*r->backup)) +
        onde);
    _confirmar->setText(QStringLiteral("Sim, restaurar"));
    _confirmar->setEstilo(EstiloBotao::primario);
  } else if (_escolha == Escolha::recomecar) {
    _pergunta->setText(QStringLiteral("Começar do zero? Todo o progresso recomeça do início.") + onde);
    _confirmar->setText(QStringLiteral("Sim, começar do zero"));
    _confirmar->setEstilo(EstiloBotao::perigo);
  }
}

// Also serves Cancel, which passes nenhuma. A second choice simply replaces the first. The refresh
// comes before the focus, so the button is already labelled for the new choice when it receives
// it.
void VisaoRecuperacao::_escolher(Escolha escolha) {
  _escolha = escolha;
  atualizar();
  if (escolha != Escolha::nenhuma)
    _confirmar->setFocus(Qt::OtherFocusReason);
}

// The choice is copied and cleared before the controller is called. The box is closed by then, and
// a repeated click finds nenhuma and starts nothing, even if the controller's call refreshes this
// view at once.
void VisaoRecuperacao::_confirmarEscolha() {
  const Escolha escolha = _escolha;
  _escolha = Escolha::nenhuma;
  atualizar();
  if (escolha == Escolha::restaurar)
    TreinoController::semEsperar(_controlador.restaurarBackup());
  else if (escolha == Escolha::recomecar)
    TreinoController::semEsperar(_controlador.comecarDoZero());
}
