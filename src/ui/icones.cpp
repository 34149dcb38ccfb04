#include "ui/icones.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStandardPaths>

namespace {

const QString nomeDaFamilia = QStringLiteral("Material Icons");

QString carregarFonte() {
  QStringList pastas = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
  pastas << QStringLiteral("/usr/local/share/fonts") << QStringLiteral("/usr/share/fonts");
  for (const QString& pasta : pastas) {
    QDirIterator it(
        pasta, {QStringLiteral("MaterialIcons-Regular.ttf"), QStringLiteral("MaterialIcons-Regular.otf")},
        QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
      const QStringList familias =
          QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(it.next()));
      if (!familias.isEmpty())
        return familias.first();
    }
  }
  // A font installed under another file name may still be known to the system.
  return QFontDatabase::families().contains(nomeDaFamilia) ? nomeDaFamilia : QString();
}

// Draws on demand, so the icon stays sharp at every size and screen scale.
class MotorIcone : public QIconEngine {
public:
  MotorIcone(QString nome, QColor cor) : _nome(std::move(nome)), _cor(std::move(cor)) {}

  void paint(QPainter* p, const QRect& area, QIcon::Mode modo, QIcon::State) override {
    QColor cor = _cor;
    if (modo == QIcon::Disabled)
      cor.setAlphaF(cor.alphaF() * 0.4);
    icones::desenhar(*p, area, _nome, cor);
  }

  QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
    QPixmap pm(tamanho);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(), tamanho), modo, estado);
    return pm;
  }

  QIconEngine* clone() const override { return new MotorIcone(_nome, _cor); }

private:
  QString _nome;
  QColor _cor;
};

} // namespace

namespace icones {

QString familia() {
  // Fonts can be loaded only once the application exists; until then there is no icon.
  if (!qGuiApp)
    return QString();
  static const QString f = carregarFonte();
  return f;
}

bool desenhar(QPainter& p, const QRectF& area, const QString& nome, const QColor& cor) {
  const QString f = familia();
  const qreal lado = std::min(area.width(), area.height());
  if (f.isEmpty() || lado < 1)
    return false;
  QFont fonte(f);
  fonte.setPixelSize(qRound(lado));
  // Without merging, a name the font lacks draws nothing instead of its letters in another font.
  fonte.setStyleStrategy(QFont::NoFontMerging);
  p.save();
  p.setFont(fonte);
  p.setPen(cor);
  p.drawText(area, Qt::AlignCenter, nome);
  p.restore();
  return true;
}

QPixmap pixmap(const QString& nome, const QColor& cor, int tamanho, qreal escala) {
  QPixmap pm(QSize(tamanho, tamanho) * escala);
  pm.setDevicePixelRatio(escala);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  desenhar(p, QRectF(0, 0, tamanho, tamanho), nome, cor);
  return pm;
}

QIcon icone(const QString& nome, const QColor& cor) {
  return QIcon(new MotorIcone(nome, cor));
}

} // namespace icones
