/*
 * Builds the root widget and changes its theme while it runs. The constructor installs the theme,
 * puts the notice strip above the screen stack, pushes the start page and connects the signals. A
 * preference change then passes through _seguirPreferencia, which pictures the old look, rebuilds
 * the theme and hands the picture to dissolver. A controller change passes through _mostrarAviso,
 * which reads the notice afresh.
 */
#include "app/lumora_app.h"

#include "app/preferencia_tema.h"
#include "state/treino_controller.h"
#include "ui/componentes/aviso_dispensavel.h"
#include "ui/inicio/inicio_page.h"
#include "ui/navegacao.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int duracaoDaTroca = 200;

// The cast is unchecked, so the running instance must be a QApplication; lumora_entrada tests that
// before it creates the frame.
QApplication& aplicacao() {
  return *static_cast<QApplication*>(QCoreApplication::instance());
}

// Lays a picture of the old theme over `alvo` and fades it out, so the new theme appears gradually.
void dissolver(QWidget& alvo, const QPixmap& antes) {
  auto* quadro = new QLabel(&alvo);
  quadro->setPixmap(antes);
  quadro->setGeometry(alvo.rect());
  // The picture covers the whole frame and would otherwise swallow clicks during the fade.
  quadro->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* opacidade = new QGraphicsOpacityEffect(quadro);
  quadro->setGraphicsEffect(opacidade);
  quadro->show();
  quadro->raise();
  auto* animacao = new QVariantAnimation(quadro);
  animacao->setStartValue(1.0);
  animacao->setEndValue(0.0);
  animacao->setDuration(duracaoDaTroca);
  QObject::connect(animacao, &QVariantAnimation::valueChanged, opacidade,
                   [opacidade](const QVariant& v) { opacidade->setOpacity(v.toReal()); });
  // The effect and the animation belong to the label, so deleting it frees all three.
  QObject::connect(animacao, &QVariantAnimation::finished, quadro, &QObject::deleteLater);
  animacao->start();
}

} // namespace

// Members initialise in the order the header declares them: _preferencia must stay before _brilho,
// and _faixaAviso before _aviso.
LumoraApp::LumoraApp(TreinoController& controlador, EstadoAtualizacao& atualizacao,
                     const QDBusConnection& barramento, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _atualizacao(atualizacao),
      // Taken before this frame installs a theme: until then the application has the platform's.
      _preferencia(new PreferenciaTema(QApplication::palette(), barramento, this)),
      _faixaAviso(new QWidget(this)), _aviso(new AvisoDispensavel(_faixaAviso)),
      _navegador(new Navegador(this)), _brilho(_preferencia->brilho()) {
  setObjectName(QStringLiteral("lumoraApp"));
  setWindowTitle(QStringLiteral("Lumora"));
  construirTema(aplicacao(), _brilho);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* margemAviso = new QVBoxLayout(_faixaAviso);
  margemAviso->setContentsMargins(20, 12, 20, 0);
  margemAviso->addWidget(_aviso);
  layout->addWidget(_faixaAviso);
  layout->addWidget(_navegador, 1);
  _navegador->empilhar(new InicioPage(_controlador, _atualizacao));
  connect(_preferencia, &PreferenciaTema::mudou, this, &LumoraApp::_seguirPreferencia);
  connect(&_controlador, &TreinoController::mudou, this, &LumoraApp::_mostrarAviso);
  connect(_aviso, &AvisoDispensavel::dispensado, &_controlador, &TreinoController::dispensarAviso);
  // Shows a notice the controller already holds, and hides the strip when there is none.
  _mostrarAviso();
}

void LumoraApp::_mostrarAviso() {
  const std::optional<AvisoAoUsuario>& aviso = _controlador.aviso();
  const bool informacao = aviso && aviso->tipo == AvisoAoUsuario::Tipo::informacao;
  _aviso->mostrar(informacao ? TomAviso::informacao : TomAviso::falha, aviso ? aviso->texto : QString());
  _faixaAviso->setVisible(aviso.has_value());
}

void LumoraApp::_seguirPreferencia() {
  const Brilho desejado = _preferencia->brilho();
  if (desejado == _brilho)
    return;
  const bool visivel = isVisible() && !size().isEmpty();
  // Must come before construirTema, since grab() renders the widget with the theme installed at
  // that moment.
  const QPixmap antes = visivel ? grab() : QPixmap();
  _brilho = desejado;
  construirTema(aplicacao(), _brilho);
  if (visivel)
    dissolver(*this, antes);
}
