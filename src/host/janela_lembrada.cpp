#include "host/janela_lembrada.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace {

const QString chaveGeometria = QStringLiteral("janela/geometria");
const QString chaveMaximizada = QStringLiteral("janela/maximizada");

// The available rectangles of the screens there are, the primary one first.
QList<QRect> telasDisponiveis() {
  QList<QRect> telas;
  const QScreen* primaria = QGuiApplication::primaryScreen();
  if (primaria)
    telas << primaria->availableGeometry();
  for (const QScreen* tela : QGuiApplication::screens())
    if (tela != primaria)
      telas << tela->availableGeometry();
  return telas;
}

} // namespace

JanelaLembrada::JanelaLembrada(QWidget& janela, QString arquivo)
    : _janela(janela), _arquivo(std::move(arquivo)) {
  _janela.installEventFilter(this);
  // An end that does not close the window first (the updater's restart) keeps the place too.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &JanelaLembrada::_guardar);
}

QString JanelaLembrada::arquivoPadrao() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
      .filePath(QStringLiteral("janela.ini"));
}

bool JanelaLembrada::posicionar() {
  const Posicionamento p = posicao_janela::posicionar(telasDisponiveis(), guardado());
  _janela.setMinimumSize(p.minimo);
  _janela.setGeometry(p.geometria);
  return p.maximizada;
}

std::optional<EstadoJanela> JanelaLembrada::guardado() const {
  const QSettings arquivo(_arquivo, QSettings::IniFormat);
  const QRect geometria = arquivo.value(chaveGeometria).toRect();
  if (!geometria.isValid())
    return std::nullopt;
  return EstadoJanela{geometria, arquivo.value(chaveMaximizada).toBool()};
}

bool JanelaLembrada::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == &_janela && e->type() == QEvent::Close)
    _guardar();
  return QObject::eventFilter(alvo, e);
}

void JanelaLembrada::_guardar() const {
  // The geometry the window has when it is not maximised, so a maximised one comes back to it.
  const QRect geometria = _janela.normalGeometry();
  if (!geometria.isValid())
    return;
  QSettings arquivo(_arquivo, QSettings::IniFormat);
  arquivo.setValue(chaveGeometria, geometria);
  arquivo.setValue(chaveMaximizada, _janela.isMaximized());
  arquivo.sync();
}
