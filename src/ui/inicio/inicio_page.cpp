#include "ui/inicio/inicio_page.h"

#include "arena/fases.h"
#include "curso/licoes.h"
#include "state/treino_controller.h"
#include "ui/arena/arena_page.h"
#include "ui/atualizacao/aviso_atualizacao.h"
#include "ui/atualizacao/rodape_versao.h"
#include "ui/componentes/fluxo.h"
#include "ui/componentes/girador.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/curso_page.h"
#include "ui/curso/rolagem.h"
#include "ui/inicio/caminho.h"
#include "ui/inicio/passo_trilha.h"
#include "ui/inicio/progresso.h"
#include "ui/inicio/textos_inicio.h"
#include "ui/recuperacao/visao_recuperacao.h"
#include "ui/recursos.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/treino/contadores.h"
#include "ui/treino/treino_page.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int tamanhoIcone = 72;

// The row of the three cards, which stacks them where it is narrower than the page allows a row.
class FilaCaminhos : public QWidget {
public:
  explicit FilaCaminhos(QWidget* pai) : QWidget(pai), _caixa(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    _caixa->setContentsMargins(0, 0, 0, 0);
    _caixa->setSpacing(8);
  }

  QBoxLayout* caixa() const { return _caixa; }

protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    _caixa->setDirection(e->size().width() < InicioPage::larguraEmFila ? QBoxLayout::TopToBottom
                                                                       : QBoxLayout::LeftToRight);
  }

private:
  QBoxLayout* _caixa;
};

// The application's icon with rounded corners, drawn for the screen's scale.
QLabel* iconeDoAplicativo(QWidget* pai) {
  auto* rotulo = new QLabel(pai);
  rotulo->setFixedSize(tamanhoIcone, tamanhoIcone);
  const QImage original(QDir(pastaDosRecursos()).filePath(QStringLiteral("icone/lumora-256.png")));
  if (original.isNull())
    return rotulo;
  const qreal escala = pai->devicePixelRatioF();
  QPixmap imagem(QSize(tamanhoIcone, tamanhoIcone) * escala);
  imagem.setDevicePixelRatio(escala);
  imagem.fill(Qt::transparent);
  QPainter pintor(&imagem);
  pintor.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath cantos;
  cantos.addRoundedRect(QRectF(0, 0, tamanhoIcone, tamanhoIcone), 16, 16);
  pintor.setClipPath(cantos);
  pintor.drawImage(QRectF(0, 0, tamanhoIcone, tamanhoIcone), original);
  pintor.end();
  rotulo->setPixmap(imagem);
  return rotulo;
}

} // namespace

InicioPage::InicioPage(TreinoController& controlador, EstadoAtualizacao& atualizacao, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _atualizacao(atualizacao), _estados(new QStackedLayout(this)),
      _carregando(new Girador(36, 4)), _erro(new VisaoRecuperacao(controlador)) {
  auto* espera = new QWidget;
  auto* centro = new QVBoxLayout(espera);
  centro->addWidget(_carregando, 0, Qt::AlignCenter);
  _estados->addWidget(espera);
  _estados->addWidget(_erro);
  connect(&_controlador, &TreinoController::mudou, this, &InicioPage::_atualizar);
  _atualizar();
}

bool InicioPage::event(QEvent* e) {
  // While the controller starts, the first frame shows only the progress indicator; the column is
  // built right after it, while the start-up goes on.
  if (e->type() == QEvent::Paint && !_conteudo && !_montagemPedida) {
    _montagemPedida = true;
    QTimer::singleShot(0, this, &InicioPage::_montarSeFalta);
  }
  return QWidget::event(e);
}

void InicioPage::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (_jaMostrada)
    return;
  _jaMostrada = true;
  // The page holds the keyboard itself until the first Tab: once the window is active, Qt would
  // otherwise hand it to the first card, where no ring shows it and Enter would open that card.
  if (QWidget* focado = window()->focusWidget(); !focado || focado == window() || isAncestorOf(focado))
    setFocus(Qt::OtherFocusReason);
}

void InicioPage::_montarSeFalta() {
  if (_conteudo)
    return;
  _estados->addWidget(_montarConteudo());
  _atualizar();
}

QWidget* InicioPage::_montarConteudo() {
  auto* rolagem = new QScrollArea(this);
  auto* faixa = new QWidget;
  _conteudo = new QWidget(faixa);
  _conteudo->setMaximumWidth(larguraMaxima);
  // The column takes the whole width up to its limit; beyond it, the margins share what is left.
  auto* centro = new QHBoxLayout(faixa);
  centro->setContentsMargins(28, 20, 28, 20);
  centro->setSpacing(0);
  centro->addStretch(1);
  centro->addWidget(_conteudo, 1000);
  centro->addStretch(1);

  auto* coluna = new QVBoxLayout(_conteudo);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(22);
  coluna->addWidget(new AvisoAtualizacao(_atualizacao, _conteudo));
  coluna->addWidget(_cabecalho());
  coluna->addWidget(_caminhos());
  coluna->addWidget(_trilha());
  coluna->addStretch(1);
  coluna->addWidget(new RodapeVersao(_atualizacao, _conteudo));
  // The scroll area sizes the column by its height for the width: the minimum heights of the cards'
  // wrapping texts, worked out for no width at all, must not count.
  faixa->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  montarRolagem(*rolagem, faixa);
  return rolagem;
}

QWidget* InicioPage::_cabecalho() {
  auto* cabecalho = new QWidget(_conteudo);
  auto* titulo = new Rotulo(QStringLiteral("Lumora"), fonteInterface(34, 800), &Paleta::texto, cabecalho);
  auto* lema = new Rotulo(QStringLiteral("Aprenda vendo o código rodar. Fixe praticando na hora certa."),
                          fonteInterface(15), &Paleta::textoSuave, cabecalho);
  lema->setWordWrap(true);
  auto* textos = new QVBoxLayout;
  textos->setSpacing(2);
  textos->addStretch(1);
  textos->addWidget(titulo);
  textos->addWidget(lema);
  textos->addStretch(1);
  auto* linha = new QHBoxLayout(cabecalho);
  linha->setContentsMargins(12, 8, 12, 0);
  linha->setSpacing(18);
  linha->addWidget(iconeDoAplicativo(cabecalho));
  linha->addLayout(textos, 1);
  return cabecalho;
}

QWidget* InicioPage::_caminhos() {
  auto* linha = new FilaCaminhos(_conteudo);
  _progressoCurso = new ProgressoCurso;
  _curso = new Caminho(
      {&Paleta::destaque, QStringLiteral("play_circle_outline"), QStringLiteral("APRENDER"),
       QStringLiteral("Curso"),
       QStringLiteral(
           "Lições com o código executando na sua frente: a linha que roda cresce na tela, as variáveis "
           "mudam, o acumulador cresce volta a volta. Você controla o ritmo e sorteia dados novos.")},
      _progressoCurso, [this] { _abrirCurso(std::nullopt); }, linha);
  _contadores = new Contadores(Contadores::Estilo::cartao);
  _contadores->setJuntarPelaLargura();
  _treino = new Caminho(
      {&Paleta::ok, QStringLiteral("style"), QStringLiteral("FIXAR"), QStringLiteral("Treino"),
       QStringLiteral("Cards de repetição espaçada com exercícios de verdade: cada revisão é uma "
                      "variação nova, e a sua nota decide quando o conceito volta.")},
      _contadores, [this] { abrirTreino(this, _controlador); }, linha);
  _estrelas = new EstrelasArena;
  _arena = new Caminho(
      {&Paleta::aviso, QStringLiteral("sports_martial_arts"), QStringLiteral("JOGAR"),
       QStringLiteral("Arena"),
       QStringLiteral(
           "Programe o guerreiro com JavaScript de verdade: while para atacar até o golem cair, if para "
           "curar na hora certa, arrays para escolher o alvo. A linha que roda acende a cada golpe.")},
      _estrelas, [this] { abrirArena(this, _controlador); }, linha);
  // In a row, equally wide; the row is as tall as the tallest card and every card fills it.
  for (Caminho* c : {_curso, _treino, _arena})
    linha->caixa()->addWidget(c, 1);
  return linha;
}

QWidget* InicioPage::_trilha() {
  auto* bloco = new QWidget(_conteudo);
  auto* titulo = new Rotulo(QStringLiteral("TRILHA DO CURSO"), comEspacamento(fonteInterface(11.5, 600), 1.2),
                            &Paleta::textoSuave, bloco);
  auto* passos = new QWidget(bloco);
  auto* fluxo = new Fluxo(passos, 8, Qt::AlignLeft, 8);
  int numero = 0;
  for (const Licao& licao : licoes()) {
    auto* passo = new PassoTrilha(
        ++numero, licao, [this, id = licao.id] { _abrirCurso(id); }, passos);
    fluxo->addWidget(passo);
    _passos.push_back(passo);
  }
  auto* coluna = new QVBoxLayout(bloco);
  coluna->setContentsMargins(12, 6, 12, 0);
  coluna->setSpacing(10);
  coluna->addWidget(titulo);
  coluna->addWidget(passos);
  return bloco;
}

void InicioPage::_atualizar() {
  if (_controlador.carregando()) {
    _estados->setCurrentIndex(0);
    return;
  }
  if (_controlador.erro()) {
    _erro->atualizar();
    _estados->setCurrentWidget(_erro);
    return;
  }
  _montarSeFalta();
  const bool chegando = _estados->currentIndex() != 2;
  _estados->setCurrentIndex(2);
  // Shown for the first time, the column may have pulled the focus onto its first card, where
  // nothing shows it (the window's focus, active or not); the page keeps it, so the first Tab
  // lands on that card with its ring.
  if (QWidget* focado = window()->focusWidget(); chegando && focado && _conteudo->isAncestorOf(focado))
    setFocus(Qt::OtherFocusReason);
  const QStringList& concluidas = _controlador.licoesConcluidas();
  _progressoCurso->atualizar(_controlador);
  _curso->setBotao(textos_inicio::botaoCurso(licoes(), concluidas));
  _contadores->atualizar(_controlador);
  _treino->setBotao(textos_inicio::botaoTreino(static_cast<qsizetype>(_controlador.pendentes().size()),
                                               _controlador.nivel()));
  _estrelas->atualizar(_controlador);
  _arena->setBotao(textos_inicio::botaoArena(fases(), _controlador.fasesVencidas()));
  for (PassoTrilha* passo : _passos)
    passo->setConcluida(concluidas.contains(passo->licao().id));
}

void InicioPage::_abrirCurso(std::optional<QString> licao) {
  abrirCurso(this, _controlador, std::move(licao));
}
