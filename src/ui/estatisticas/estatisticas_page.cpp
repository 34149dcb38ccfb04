/*
 * Shows the statistics screen as a stack of three states (a wait, an error message, the page of
 * figures) and keeps it in step with the training controller. A change in the controller leads to
 * _atualizar, which picks the state; with neither loading nor error, _recarregar reads the store
 * by its path, computes the figures and hands each widget its share. The CSV button goes through a
 * file dialog to the exporter, whose signals change the button and the notice. Opening a concept
 * leaves this screen for the training one.
 */
#include "ui/estatisticas/estatisticas_page.h"

#include "data/banco.h"
#include "data/erro_banco.h"
#include "data/leitura_estatisticas.h"
#include "state/treino_controller.h"
#include "ui/componentes/aviso_dispensavel.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/girador.h"
#include "ui/componentes/painel.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/rolagem.h"
#include "ui/estatisticas/calendario_anual.h"
#include "ui/estatisticas/exportador_csv.h"
#include "ui/estatisticas/grafico_evolucao.h"
#include "ui/estatisticas/grafico_previsao.h"
#include "ui/estatisticas/modelo_conceitos.h"
#include "ui/estatisticas/painel_calibracao.h"
#include "ui/estatisticas/resumo_estatisticas.h"
#include "ui/estatisticas/tabela_conceitos.h"
#include "ui/estatisticas/tabela_retencao.h"
#include "ui/navegacao.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/treino/treino_page.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Used for the button, for its label once an export ends, and for the title of the file dialog.
const QString textoExportar = QStringLiteral("Exportar revisões (CSV)");
// The concept table shows this many rows and scrolls the rest.
constexpr int linhasVisiveis = 12;

} // namespace

// The order matters: _montarCabecalho needs _pagina, _montarConteudo creates _conteudo and
// _conceitos, and the connections below use them. Widgets made without a parent get one when a
// layout, the stack or the scroll area takes them.
EstatisticasPage::EstatisticasPage(TreinoController& controlador, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _estados(new QStackedLayout(this)),
      _carregando(new Girador(36, 4)), _erro(new Rotulo(QString(), fonteInterface(15), &Paleta::texto)),
      _exportador(new ExportadorCsv(this)) {
  auto* espera = new QWidget;
  auto* centro = new QVBoxLayout(espera);
  centro->addWidget(_carregando, 0, Qt::AlignCenter);
  _erro->setWordWrap(true);
  _erro->setAlignment(Qt::AlignCenter);
  _erro->setMargin(24);
  // Added first, so the wait has index 0, which _atualizar selects by number.
  _estados->addWidget(espera);
  _estados->addWidget(_erro);

  _pagina = new QWidget;
  auto* coluna = new QVBoxLayout(_pagina);
  coluna->setContentsMargins(20, 16, 20, 0);
  coluna->setSpacing(12);
  coluna->addWidget(_montarCabecalho());
  _aviso = new AvisoDispensavel(_pagina);
  coluna->addWidget(_aviso);
  _rolagem = new QScrollArea(_pagina);
  montarRolagem(*_rolagem, _montarConteudo());
  coluna->addWidget(_rolagem, 1);
  _estados->addWidget(_pagina);

  // An empty text stands for "no notice", here and in exportarPara.
  connect(_aviso, &AvisoDispensavel::dispensado, this, [this] { _aviso->mostrar(TomAviso::informacao, {}); });
  connect(_exportador, &ExportadorCsv::progresso, this, [this](int porcento) {
    _exportar->setText(QStringLiteral("Exportando… %1\u00a0%").arg(porcento));
  });
  // Gives back the label and the action that exportarPara took from the button, after a failure
  // too; otherwise no second export could be started from it.
  connect(_exportador, &ExportadorCsv::terminou, this, [this](bool ok, const QString& mensagem) {
    _exportar->setText(textoExportar);
    _exportar->setAcao([this] { _escolherArquivo(); });
    _aviso->mostrar(ok ? TomAviso::informacao : TomAviso::falha, mensagem);
  });
  connect(_conceitos, &TabelaConceitos::abrir, this, &EstatisticasPage::_abrirConceito);
  // Whatever brings the focus to a chart or the table, it scrolls into view.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focado) {
    // `focado` is null when the focus leaves the application, and the header's controls lie
    // outside _conteudo, so neither case scrolls.
    if (focado && _conteudo->isAncestorOf(focado))
      _rolagem->ensureWidgetVisible(focado, 0, 16);
  });
  // The figures follow the controller; several changes in one turn read the store once.
  connect(&_controlador, &TreinoController::mudou, this, [this] {
    if (_recargaPedida)
      return;
    // Set until _atualizar runs: three changes in one turn queue one timer. The zero delay runs it
    // once control is back in the event loop, and `this` as context drops the call if the page is
    // gone by then.
    _recargaPedida = true;
    QTimer::singleShot(0, this, &EstatisticasPage::_atualizar);
  });
  // The first reading can't wait for `mudou`, which reports later changes.
  _atualizar();
}

QWidget* EstatisticasPage::_montarCabecalho() {
  auto* cabecalho = new QWidget(_pagina);
  // The screen stack is looked up at the click, because abrirEstatisticas pushes the page onto it
  // after this constructor has run.
  _voltar = new BotaoIcone(QStringLiteral("arrow_back"), QStringLiteral("Voltar"), [this] {
    if (Navegador* n = Navegador::de(this))
      n->voltar();
  });
  _voltar->setObjectName(QStringLiteral("voltar"));
  auto* titulo = new Rotulo(QStringLiteral("Estatísticas"), fonteInterface(24, 700), &Paleta::texto);
  auto* subtitulo =
      new Rotulo(QStringLiteral("O que você lembra, o que vem por aí e se o agendamento funciona para você."),
                 fonteInterface(13), &Paleta::textoSuave);
  subtitulo->setWordWrap(true);
  _relogio = new Rotulo(QString(), fonteInterface(12.5), &Paleta::aviso);
  auto* textos = new QVBoxLayout;
  textos->setContentsMargins(0, 0, 0, 0);
  textos->setSpacing(2);
  textos->addWidget(titulo);
  textos->addWidget(subtitulo);
  textos->addWidget(_relogio);
  _exportar = new Botao(textoExportar, [this] { _escolherArquivo(); });
  _exportar->setIcone(QStringLiteral("download"));
  _exportar->setToolTip(QStringLiteral("Grava todas as revisões, com todas as colunas, num arquivo CSV."));
  auto* linha = new QHBoxLayout(cabecalho);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(10);
  linha->addWidget(_voltar, 0, Qt::AlignVCenter);
  linha->addLayout(textos, 1);
  linha->addWidget(_exportar, 0, Qt::AlignVCenter);
  return cabecalho;
}

// Gives `corpo` a titled panel as parent and lets it fill the panel's body. _conteudo must exist
// already, since it becomes the panel's parent.
Painel* EstatisticasPage::_painel(const QString& titulo, QWidget* corpo) {
  auto* painel = new Painel(titulo, _conteudo);
  corpo->setParent(painel);
  painel->corpo()->addWidget(corpo, 1);
  return painel;
}

QWidget* EstatisticasPage::_montarConteudo() {
  _conteudo = new QWidget;
  // Created in reading order, which is the order Tab follows.
  _resumo = new ResumoEstatisticas(_conteudo);
  _retencao = new TabelaRetencao;
  _calibracao = new PainelCalibracao;
  Painel* retencao = _painel(QStringLiteral("Retenção"), _retencao);
  Painel* calibracao = _painel(QStringLiteral("Previsto × medido"), _calibracao);
  _evolucao = new GraficoEvolucao;
  _previsao = new GraficoPrevisao;
  auto* evolucao = new QWidget;
  auto* previsao = new QWidget;
  // Each chart gets a plain box around it, so that the margins belong to the box and the chart
  // itself can use its whole rectangle.
  for (auto [caixa, grafico] : {std::pair<QWidget*, QWidget*>(evolucao, _evolucao), {previsao, _previsao}}) {
    auto* margens = new QVBoxLayout(caixa);
    margens->setContentsMargins(10, 8, 12, 8);
    grafico->setParent(caixa);
    margens->addWidget(grafico);
  }
  Painel* painelEvolucao = _painel(QStringLiteral("Lembrou, nos 7 dias até cada dia"), evolucao);
  Painel* painelPrevisao = _painel(QStringLiteral("Revisões dos próximos 30 dias"), previsao);
  _calendario = new CalendarioAnual;
  auto* calendario = new QWidget;
  auto* margens = new QVBoxLayout(calendario);
  margens->setContentsMargins(12, 8, 12, 8);
  _calendario->setParent(calendario);
  margens->addWidget(_calendario);
  Painel* painelCalendario = _painel(QStringLiteral("Revisões por dia, no último ano"), calendario);
  _conceitos = new TabelaConceitos;
  Painel* conceitos = _painel(QStringLiteral("Conceitos"), _conceitos);
  auto* dica =
      new Rotulo(QStringLiteral("Ordene clicando no título de uma coluna (ou com Espaço); Enter abre o "
                                "conceito no treino."),
                 fonteInterface(12), &Paleta::textoSuave, conceitos);
  dica->setElidir(true);
  conceitos->final()->addWidget(dica);
  // Comes to 442 pixels, 360 of them for the twelve rows of 30. With the height fixed, a longer
  // list scrolls inside the table instead of stretching the column.
  conceitos->setFixedHeight(42 + 36 + linhasVisiveis * 30 + 4);

  // Both pairs start side by side to agree with _emPares, which starts true; _arrumar changes
  // nothing while the flag matches the width.
  _primeiroPar = new QBoxLayout(QBoxLayout::LeftToRight);
  _primeiroPar->setSpacing(14);
  _primeiroPar->addWidget(retencao, 1);
  _primeiroPar->addWidget(calibracao, 1);
  _segundoPar = new QBoxLayout(QBoxLayout::LeftToRight);
  _segundoPar->setSpacing(14);
  _segundoPar->addWidget(painelEvolucao, 1);
  _segundoPar->addWidget(painelPrevisao, 1);

  auto* coluna = new QVBoxLayout(_conteudo);
  coluna->setContentsMargins(0, 4, 0, 20);
  coluna->setSpacing(14);
  coluna->addWidget(_resumo);
  coluna->addLayout(_primeiroPar);
  coluna->addLayout(_segundoPar);
  coluna->addWidget(painelCalendario);
  coluna->addWidget(conceitos);
  coluna->addStretch(1);
  // The scroll area sizes the column by its height for the width: the minimum heights of the
  // wrapping texts, worked out for no width at all, must not count.
  _conteudo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  return _conteudo;
}

void EstatisticasPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  _arrumar();
}

// Switches both pairs together, and only when the width crosses the limit: 1100 gives pairs, 1099
// stacks them. The early return spares the layouts during the many resize events of a drag.
void EstatisticasPage::_arrumar() {
  const bool pares = width() >= larguraParaPares;
  if (pares == _emPares)
    return;
  _emPares = pares;
  const auto direcao = pares ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  _primeiroPar->setDirection(direcao);
  _segundoPar->setDirection(direcao);
}

void EstatisticasPage::_atualizar() {
  // Cleared before anything else, so that a change arriving from here on can queue another
  // reading.
  _recargaPedida = false;
  // Loading is tested before the error, so the wait wins if both hold. Neither path touches the
  // store.
  if (_controlador.carregando()) {
    _estados->setCurrentIndex(0);
    return;
  }
  if (_controlador.erro()) {
    _erro->setText(*_controlador.erro());
    _estados->setCurrentWidget(_erro);
    return;
  }
  _recarregar();
}

// Runs on the interface's thread from reading to display. Either all the widgets get figures from
// the same reading, or none is updated and the error takes the page's place.
void EstatisticasPage::_recarregar() {
  try {
    LeituraEstatisticas leitura = lerEstatisticas(_controlador.banco().caminho());
    // The time comes from the controller, not the system, so the figures follow the training
    // clock, simulated days included. `leitura.dados` is moved from and must not be used
    // afterwards.
    _estatisticas =
        calcularEstatisticas(_controlador.catalogo(), std::move(leitura.dados), _controlador.agora());
  } catch (const ErroBanco& e) {
    // Drops the earlier figures, so that estatisticas() doesn't offer old ones while the error is
    // on screen.
    _estatisticas.reset();
    _erro->setText(QStringLiteral("Não foi possível ler as estatísticas: ") + e.texto());
    _estados->setCurrentWidget(_erro);
    return;
  }
  const Estatisticas& e = *_estatisticas;
  _resumo->atualizar(e);
  _retencao->atualizar(e.retencao);
  _calibracao->atualizar(e.calibracao);
  _evolucao->definir(e.evolucao);
  _previsao->definir(e.previsao, e.hoje);
  _calendario->definir(e.calendario);
  _conceitos->modelo()->definir(e.conceitos, e.agora);
  // The line shows only when the training clock is shifted: an offset of 3 reads "(+3 d
  // simulados)". The date goes in before the number and holds no percent sign, so the second arg
  // finds just its own marker.
  const qint64 offset = _controlador.offsetDias();
  _relogio->setVisible(offset != 0);
  _relogio->setText(QStringLiteral("No relógio do treino: hoje é %1 (+%2 d simulados).")
                        .arg(e.hoje.toString(QStringLiteral("dd/MM/yyyy")))
                        .arg(offset));
  // Comes last, once the widgets hold the new figures, and also brings the page back after a wait
  // or an error.
  _estados->setCurrentWidget(_pagina);
}

void EstatisticasPage::_escolherArquivo() {
  // writableLocation gives an empty path when there is no such folder, and the home folder steps
  // in. The suggested name carries the system's date as yyyy-MM-dd, not that of the training
  // clock.
  const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString sugestao = QDir(pasta.isEmpty() ? QDir::homePath() : pasta)
                               .filePath(QStringLiteral("lumora-revisoes-") +
                                         QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".csv"));
  const QString destino = QFileDialog::getSaveFileName(
      this, textoExportar, sugestao, QStringLiteral("Planilha CSV (*.csv);;Todos os arquivos (*)"));
  // The dialog returns an empty name when it is cancelled.
  if (!destino.isEmpty())
    exportarPara(destino);
}

void EstatisticasPage::exportarPara(const QString& destino) {
  // Checked before the button and notice change, since the exporter would ignore the second
  // request and the label would lose the running percentage.
  if (_exportador->exportando())
    return;
  _aviso->mostrar(TomAviso::informacao, {});
  // Without an action, clicks do nothing until `terminou` restores it. The old notice is cleared
  // first, so it isn't taken for the result of this export.
  _exportar->setAcao({});
  _exportar->setText(QStringLiteral("Exportando…"));
  // The worker gets the store's path, not the controller's store object.
  _exportador->exportar(_controlador.banco().caminho(), destino);
}

// The concept and the screen stack are both found before anything moves, so an id that is not in
// the catalogue leaves the learner on this screen.
void EstatisticasPage::_abrirConceito(const QString& id) {
  const auto& catalogo = _controlador.catalogo();
  const auto conceito =
      std::find_if(catalogo.begin(), catalogo.end(), [&](const Conceito& c) { return c.id == id; });
  Navegador* navegador = Navegador::de(this);
  if (conceito == catalogo.end() || !navegador)
    return;
  // Taken as a local because voltar() removes this page from the top of the stack: from there on
  // the code uses locals and no member, and so doesn't depend on the page still existing.
  TreinoController& controlador = _controlador;
  // Back to the training screen when it is the one below; otherwise it opens in this one's place.
  navegador->voltar();
  if (qobject_cast<TreinoPage*>(navegador->currentWidget()))
    controlador.abrir(&*conceito);
  else
    abrirTreino(navegador, controlador, &*conceito);
}

EstatisticasPage* abrirEstatisticas(QWidget* lugar, TreinoController& controlador) {
  // `lugar` may be the stack itself, which the cast finds, or a widget inside one, which
  // Navegador::de looks for. The page is created after both tests, so the null result leaves
  // nothing behind.
  auto* navegador = qobject_cast<Navegador*>(lugar);
  if (!navegador)
    navegador = Navegador::de(lugar);
  if (!navegador)
    return nullptr;
  auto* pagina = new EstatisticasPage(controlador);
  navegador->empilhar(pagina);
  return pagina;
}
