#include "app/preferencia_tema.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QTimer>

namespace {

const QString servicoPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString caminhoPortal = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interfaceConfiguracoes = QStringLiteral("org.freedesktop.portal.Settings");
const QString espacoAparencia = QStringLiteral("org.freedesktop.appearance");
const QString chaveEsquema = QStringLiteral("color-scheme");
// A portal that is running answers at once; a slow one must not hold up the first frame.
constexpr int limiteDaLeitura = 250;

// "Read" wraps the value in one more variant than "ReadOne" and the signal do.
QVariant desembrulhar(QVariant v) {
  while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
    v = qvariant_cast<QDBusVariant>(v).variant();
  return v;
}

// color-scheme: 1 prefers dark, 2 prefers light, 0 (or anything else) states no preference.
std::optional<Brilho> brilhoDoEsquema(const QVariant& valor) {
  bool ok = false;
  const uint esquema = desembrulhar(valor).toUInt(&ok);
  if (!ok)
    return std::nullopt;
  if (esquema == 1)
    return Brilho::escuro;
  if (esquema == 2)
    return Brilho::claro;
  return std::nullopt;
}

} // namespace

PreferenciaTema::PreferenciaTema(const QPalette& plataforma, const QDBusConnection& barramento, QObject* pai)
    : QObject(pai), _barramento(barramento), _plataforma(brilhoDe(plataforma)) {
  qRegisterMetaType<QDBusVariant>();
  if (_barramento.isConnected()) {
    _barramento.connect(servicoPortal, caminhoPortal, interfaceConfiguracoes,
                        QStringLiteral("SettingChanged"), this,
                        SLOT(_configuracaoMudou(QString, QString, QDBusVariant)));
    _lerPortal();
  }
  qApp->installEventFilter(this);
}

Brilho PreferenciaTema::brilho() const {
  return _portal.value_or(_plataforma);
}

Brilho PreferenciaTema::brilhoDe(const QPalette& paleta) {
  return paleta.color(QPalette::Window).lightness() < paleta.color(QPalette::WindowText).lightness()
             ? Brilho::escuro
             : Brilho::claro;
}

void PreferenciaTema::_lerPortal() {
  // Never start a portal just to ask: only one already running is read.
  const auto* interface = _barramento.interface();
  if (!interface || !interface->isServiceRegistered(servicoPortal).value())
    return;
  QDBusMessage pedido = QDBusMessage::createMethodCall(servicoPortal, caminhoPortal, interfaceConfiguracoes,
                                                       QStringLiteral("Read"));
  pedido << espacoAparencia << chaveEsquema;
  const QDBusMessage resposta = _barramento.call(pedido, QDBus::Block, limiteDaLeitura);
  if (resposta.type() == QDBusMessage::ReplyMessage && !resposta.arguments().isEmpty())
    _portal = brilhoDoEsquema(resposta.arguments().constFirst());
}

void PreferenciaTema::_configuracaoMudou(const QString& espaco, const QString& chave,
                                         const QDBusVariant& valor) {
  if (espaco != espacoAparencia || chave != chaveEsquema)
    return;
  _definir(brilhoDoEsquema(valor.variant()), _plataforma);
}

void PreferenciaTema::_definir(std::optional<Brilho> portal, Brilho plataforma) {
  const Brilho antes = brilho();
  _portal = portal;
  _plataforma = plataforma;
  if (brilho() != antes)
    Q_EMIT mudou();
}

bool PreferenciaTema::eventFilter(QObject* alvo, QEvent* e) {
  // The platform's theme changed (every window hears it): look at its palette once, afterwards.
  if (e->type() == QEvent::ThemeChange && !_releituraPendente) {
    _releituraPendente = true;
    QTimer::singleShot(0, this, &PreferenciaTema::_releerPlataforma);
  }
  return QObject::eventFilter(alvo, e);
}

void PreferenciaTema::_releerPlataforma() {
  _releituraPendente = false;
  // The application palette is the installed theme; an empty palette set in its place resolves to
  // the platform's, which is read and the theme put back before anything is drawn.
  const QPalette tema = QApplication::palette();
  QApplication::setPalette(QPalette());
  const Brilho plataforma = brilhoDe(QApplication::palette());
  QApplication::setPalette(tema);
  _definir(_portal, plataforma);
}
