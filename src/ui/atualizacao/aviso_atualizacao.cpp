/*
 * Shows a banner that offers a new version, follows its download and lets the user install it. The
 * widgets are built once; _atualizar then derives their texts and visibility from the update
 * state, the open-notes flag and the last browser failure. Clicks either call the state, whose
 * mudou signal leads back to _atualizar, or change a flag and call it directly. Colours are
 * applied by _estilizar, except those written inside the rich texts, which _atualizar sets.
 */
#include "ui/atualizacao/aviso_atualizacao.h"

#include "atualizacao/estado_atualizacao.h"
#include "ui/atualizacao/botoes.h"
#include "ui/icones.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int tamanhoIcone = 26;
constexpr int tamanhoIconeBotao = 18;
// Finer than percent, so the bar moves in steps of 0.1%.
constexpr int passosBarra = 1000;

// The stages with something to tell the user; in the others the banner hides.
bool mostraAviso(EtapaAtualizacao e) {
  return e == EtapaAtualizacao::disponivel || e == EtapaAtualizacao::baixando ||
         e == EtapaAtualizacao::pronto || e == EtapaAtualizacao::erro;
}

QLabel* rotulo(QWidget* pai, const char* nome, qreal tamanho, int peso = 400) {
  auto* r = new QLabel(pai);
  r->setObjectName(QLatin1String(nome));
  r->setFont(fonteInterface(tamanho, peso));
  // Plain text keeps error messages and addresses from being read as markup.
  r->setTextFormat(Qt::PlainText);
  r->setWordWrap(true);
  return r;
}

QPushButton* botao(QWidget* pai, const char* nome, qreal tamanho, int peso) {
  auto* b = new QPushButton(pai);
  b->setObjectName(QLatin1String(nome));
  b->setFont(fonteInterface(tamanho, peso));
  b->setIconSize(QSize(tamanhoIconeBotao, tamanhoIconeBotao));
  return b;
}

// name() gives #rrggbb, so an alpha in the colour is dropped. The transparent background lets the
// banner's own tint show behind the label.
QString cor(const QColor& c) {
  return QStringLiteral("color: %1; background: transparent;").arg(c.name());
}

} // namespace

// _blocoProgresso and _caixaNotas are parents of other members. Members are initialised in the
// order the class declares them, so these two must be declared before their children. The state is
// kept by reference and must outlive the widget.
AvisoAtualizacao::AvisoAtualizacao(EstadoAtualizacao& estado, QWidget* pai)
    : QWidget(pai), _estado(estado), _icone(new QLabel(this)), _titulo(new QLabel(this)),
      _novidades(botao(this, "novidades", 13, 600)), _blocoProgresso(new QWidget(this)),
      _textoProgresso(rotulo(_blocoProgresso, "textoProgresso", 12)),
      _barra(new QProgressBar(_blocoProgresso)), _instalar(botao(this, "instalar", 13.5, 600)),
      _baixar(botao(this, "baixar", 13.5, 600)), _erro(rotulo(this, "erro", 13)),
      _aviso(rotulo(this, "aviso", 13)), _caixaNotas(new QWidget(this)), _notas(new QLabel(_caixaNotas)) {
  _icone->setFixedSize(tamanhoIcone, tamanhoIcone);
  _titulo->setObjectName(QStringLiteral("titulo"));
  _titulo->setTextFormat(Qt::RichText);
  _titulo->setWordWrap(true);
  _titulo->setFont(fonteInterface(15));
  _titulo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  _blocoProgresso->setFixedWidth(220);
  _textoProgresso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  _barra->setObjectName(QStringLiteral("barra"));
  _barra->setRange(0, passosBarra);
  _barra->setTextVisible(false);
  _barra->setFixedHeight(6);
  auto* progresso = new QVBoxLayout(_blocoProgresso);
  progresso->setContentsMargins(0, 0, 0, 0);
  progresso->setSpacing(6);
  progresso->addWidget(_textoProgresso);
  progresso->addWidget(_barra);

  _instalar->setText(QStringLiteral("Instalar e reiniciar"));
  // The page's address is copied from here when no browser opens it.
  _aviso->setTextInteractionFlags(Qt::TextSelectableByMouse);

  _caixaNotas->setObjectName(QStringLiteral("caixaNotas"));
  _caixaNotas->setAttribute(Qt::WA_StyledBackground);
  _notas->setObjectName(QStringLiteral("notas"));
  _notas->setTextFormat(Qt::RichText);
  _notas->setWordWrap(true);
  _notas->setFont(fonteInterface(13));
  _notas->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* notas = new QVBoxLayout(_caixaNotas);
  notas->setContentsMargins(14, 10, 14, 10);
  notas->addWidget(_notas);

  auto* linha = new QHBoxLayout;
  // The spacing is read back further down: the error and notice lines are indented by 26 + 12 = 38
  // pixels.
  linha->setSpacing(12);
  linha->addWidget(_icone, 0, Qt::AlignVCenter);
  linha->addWidget(_titulo, 1, Qt::AlignVCenter);
  linha->addWidget(_novidades, 0, Qt::AlignVCenter);
  linha->addWidget(_blocoProgresso, 0, Qt::AlignVCenter);
  linha->addWidget(_instalar, 0, Qt::AlignVCenter);
  linha->addWidget(_baixar, 0, Qt::AlignVCenter);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(18, 14, 18, 14);
  coluna->setSpacing(10);
  coluna->addLayout(linha);
  // The lines under the row start where the title does.
  for (QLabel* l : {_erro, _aviso})
    l->setContentsMargins(tamanhoIcone + linha->spacing(), 0, 0, 0);
  coluna->addWidget(_erro);
  coluna->addWidget(_aviso);
  coluna->addWidget(_caixaNotas);

  // The click only flips the flag; _atualizar changes the button's text and the visibility of the
  // notes.
  connect(_novidades, &QPushButton::clicked, this, [this] {
    _novidadesAbertas = !_novidadesAbertas;
    _atualizar();
  });
  // The state's operations catch their own failures, so nothing escapes into the event loop.
  connect(_baixar, &QPushButton::clicked, this, &AvisoAtualizacao::_baixarOuAbrir);
  connect(_instalar, &QPushButton::clicked, this, [this] { _estado.instalar(); });
  connect(&_estado, &EstadoAtualizacao::mudou, this, &AvisoAtualizacao::_atualizar);

  // The handlers cover later changes only, so the first colours and contents are set here.
  _estilizar();
  _atualizar();
}

void AvisoAtualizacao::_baixarOuAbrir() {
  // With the installer, progress and failures come back through the state's signal, so nothing is
  // refreshed here.
  if (_estado.forma() == FormaDeAtualizar::instalador) {
    _estado.baixar();
    return;
  }
  // The flag keeps the result of the latest attempt, so a later success replaces the failure
  // notice with the usual one. No signal from the state covers this, hence the direct refresh
  // below.
  if (const auto& release = _estado.atualizacao())
    _navegadorFalhou = !QDesktopServices::openUrl(QUrl(release->pagina));
  _atualizar();
}

void AvisoAtualizacao::_estilizar() {
  const Paleta& p = Paleta::de(this);
  // The icon is rendered for the palette and pixel ratio of this moment, so it has to be made
  // again when the palette changes.
  _icone->setPixmap(
      icones::pixmap(QStringLiteral("system_update"), p.destaque, tamanhoIcone, devicePixelRatioF()));
  _textoProgresso->setStyleSheet(cor(p.textoSuave));
  _barra->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                       "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                            .arg(p.superficieAlt.name(), p.destaque.name()));
  estilizarBotaoTexto(*_novidades, p);
  estilizarBotaoCheio(*_instalar, p.ok, p.fundo);
  _instalar->setIcon(icones::icone(QStringLiteral("restart_alt"), p.fundo));
  estilizarBotaoCheio(*_baixar, p.destaque, p.sobreDestaque);
  _baixar->setIcon(icones::icone(QStringLiteral("download"), p.sobreDestaque));
  _erro->setStyleSheet(cor(p.falha));
  _aviso->setStyleSheet(cor(p.textoSuave));
  _caixaNotas->setStyleSheet(
      QStringLiteral("#caixaNotas { background: %1; border-radius: 8px; }").arg(p.superficieAlt.name()));
}

void AvisoAtualizacao::_atualizar() {
  const EtapaAtualizacao etapa = _estado.etapa();
  const auto& release = _estado.atualizacao();
  // The release is dereferenced all through the rest of this method; requiring it here, with the
  // return below, is what makes that valid.
  const bool mostrar = release && mostraAviso(etapa);
  // Without a parent, showing would open a window of its own; whoever places it shows it.
  if (!mostrar || parentWidget())
    setVisible(mostrar);
  if (!mostrar)
    return;

  const Paleta& p = Paleta::de(this);
  // The title is rich text, so the version strings are escaped. Passing the four values in one
  // arg() call replaces them in a single pass: a "%1" inside a version is not taken for a
  // placeholder.
  _titulo->setText(QStringLiteral("<span style=\"font-size:15px; font-weight:700; color:%1;\">%2</span>"
                                  "<span style=\"font-size:13px; color:%3; white-space:pre;\">%4</span>")
                       .arg(p.texto.name(),
                            (QStringLiteral("Nova versão disponível: ") + release->versao).toHtmlEscaped(),
                            p.textoSuave.name(),
                            (QStringLiteral("   você está na ") + _estado.versaoAtual()).toHtmlEscaped()));

  const bool temNotas = !release->notas.isEmpty();
  _novidades->setVisible(temNotas);
  _novidades->setText(_novidadesAbertas ? QStringLiteral("Esconder novidades")
                                        : QStringLiteral("Ver novidades"));

  _blocoProgresso->setVisible(etapa == EtapaAtualizacao::baixando);
  // Clamping keeps the label within 0 to 100% and the bar within its range. A progress of 0.374
  // shows 37% and sets the bar to 374.
  const double progresso = std::clamp(_estado.progresso(), 0.0, 1.0);
  // The size is in bytes and 1048576 is 1024 × 1024: 52428800 bytes read as "50.0 MB".
  _textoProgresso->setText(
      QStringLiteral("Baixando %1% de %2 MB")
          .arg(qRound(progresso * 100))
          .arg(QString::number(static_cast<double>(release->tamanho) / 1048576.0, 'f', 1)));
  _barra->setValue(qRound(progresso * passosBarra));

  // A system package is updated by hand: the button opens the release's page instead.
  const bool pagina = _estado.forma() == FormaDeAtualizar::paginaDaVersao;
  // Installing from here needs a finished download and an installation that does not go through
  // the release's page.
  _instalar->setVisible(etapa == EtapaAtualizacao::pronto && !pagina);
  const bool oferece = etapa == EtapaAtualizacao::disponivel || etapa == EtapaAtualizacao::erro;
  _baixar->setVisible(oferece);
  // The page form is tested first, so its button says "Baixar" even after an error, when the
  // installer form offers another try.
  _baixar->setText(pagina                            ? QStringLiteral("Baixar")
                   : etapa == EtapaAtualizacao::erro ? QStringLiteral("Tentar de novo")
                                                     : QStringLiteral("Baixar atualização"));

  // The message is optional: the error stage without one hides the line instead of reading an
  // empty value.
  const bool comErro = etapa == EtapaAtualizacao::erro && _estado.erro();
  _erro->setVisible(comErro);
  _erro->setText(comErro ? *_estado.erro() : QString());

  // With the page form the notice already accompanies the offer; with the installer it appears
  // only once the download is ready to install. The text is set even while hidden.
  _aviso->setVisible(etapa == EtapaAtualizacao::pronto || (pagina && oferece));
  if (!pagina)
    _aviso->setText(
        QStringLiteral("O Lumora vai fechar, instalar a versão %1 e abrir de novo. Seu progresso fica salvo.")
            .arg(release->versao));
  else if (_navegadorFalhou)
    _aviso->setText(QStringLiteral("Não foi possível abrir o navegador. Baixe a versão %1 em %2")
                        .arg(release->versao, release->pagina));
  else
    _aviso->setText(
        QStringLiteral("Este Lumora foi instalado pelo sistema: baixe a versão %1 na página dela e "
                       "instale-a do mesmo jeito. Seu progresso fica salvo.")
            .arg(release->versao));

  // The flag survives refreshes, so open notes stay open while the download progresses; a release
  // without notes hides the box whatever the flag says.
  _caixaNotas->setVisible(temNotas && _novidadesAbertas);
  // Escaping shows any markup in the notes as typed, and pre-wrap keeps their line breaks.
  _notas->setText(QStringLiteral("<div style=\"line-height:150%; white-space:pre-wrap; color:%1;\">%2</div>")
                      .arg(p.texto.name(), release->notas.toHtmlEscaped()));
}

void AvisoAtualizacao::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QColor tinta = p.destaque;
  tinta.setAlphaF(0.12);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(p.destaque, 1));
  pintor.setBrush(tinta);
  // The half-pixel inset centres the 1-pixel outline inside the widget's edge; drawn on the edge
  // itself, half of it would be cut off.
  pintor.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void AvisoAtualizacao::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  // Both are needed: the title and the notes carry palette colours inside their HTML, which
  // _estilizar does not touch.
  if (evento->type() == QEvent::PaletteChange) {
    _estilizar();
    _atualizar();
  }
}
