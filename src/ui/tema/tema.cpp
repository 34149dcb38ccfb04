/*
 * Turns a choice of brightness into application-wide settings, and builds fonts from sizes given
 * in pixels. Both public font makers go through fonte, which combines an ordered list of families
 * with a size converted by pontosDePixels. The window colour installed by construirTema is also
 * what Paleta::de recognises the theme by.
 */
#include "ui/tema/tema.h"

#include "ui/tema/paleta.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QScreen>

namespace {

// Order matters: Qt takes the first family it can find and turns to the later ones for characters
// it lacks, so the emoji font comes last.
QStringList familiasMono() {
  QStringList f{QStringLiteral("Cascadia Code"), QStringLiteral("Cascadia Mono"), QStringLiteral("Consolas"),
                QStringLiteral("Courier New"), QStringLiteral("monospace")};
  // Systems without any of these still get their own fixed-pitch font.
  f << QFontDatabase::systemFont(QFontDatabase::FixedFont).family() << QStringLiteral("DejaVu Sans Mono")
    << QStringLiteral("Noto Color Emoji");
  return f;
}

QStringList familiasInterface() {
  return {QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
          QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), QStringLiteral("Noto Color Emoji")};
}

QFont fonte(const QStringList& familias, qreal tamanho, int peso, QFont::StyleHint dica) {
  QFont f;
  f.setFamilies(familias);
  f.setStyleHint(dica);
  f.setPointSizeF(pontosDePixels(tamanho));
  // The cast lets plain numbers serve as weights: 400 is normal, 600 demi-bold, 700 bold.
  f.setWeight(static_cast<QFont::Weight>(peso));
  return f;
}

} // namespace

// A point is 1/72 inch, so 12.5 pixels are 12.5 × 72 / 96 = 9.375 points at 96 dpi and 7.5 points
// at 120 dpi. The 96 stands when there is no screen yet or when Qt is told to assume it.
qreal pontosDePixels(qreal pixels) {
  // The resolution Qt itself turns points into pixels with, for widgets on the primary screen.
  int dpi = 96;
  if (const QScreen* tela = QGuiApplication::primaryScreen();
      tela && !QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
    dpi = qRound(tela->logicalDotsPerInchY());
  return pixels * 72.0 / dpi;
}

// The line height comes from the size in pixels, not from the converted points: 13 gives 19.5.
EstiloTexto estiloMono(const QColor& cor, qreal tamanho, int peso) {
  return EstiloTexto{fonte(familiasMono(), tamanho, peso, QFont::Monospace), cor, tamanho * 1.5};
}

QFont fonteInterface(qreal tamanho, int peso) {
  return fonte(familiasInterface(), tamanho, peso, QFont::SansSerif);
}

void construirTema(QApplication& app, Brilho brilho) {
  const Paleta& p = brilho == Brilho::escuro ? Paleta::escura() : Paleta::clara();
  QPalette q;
  // Every group is filled, the disabled one included, so no role set here keeps a default colour
  // from the system in one state only.
  for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    q.setColor(grupo, QPalette::Window, p.fundo);
    q.setColor(grupo, QPalette::WindowText, p.texto);
    q.setColor(grupo, QPalette::Base, p.superficie);
    q.setColor(grupo, QPalette::AlternateBase, p.superficieAlt);
    q.setColor(grupo, QPalette::Text, p.texto);
    q.setColor(grupo, QPalette::Button, p.superficie);
    q.setColor(grupo, QPalette::ButtonText, p.texto);
    q.setColor(grupo, QPalette::BrightText, p.sobreDestaque);
    q.setColor(grupo, QPalette::Highlight, p.destaque);
    q.setColor(grupo, QPalette::HighlightedText, p.sobreDestaque);
    q.setColor(grupo, QPalette::Link, p.destaque);
    q.setColor(grupo, QPalette::PlaceholderText, p.textoSuave);
    // Tooltips swap the page's colours, text colour behind and background colour in front; the
    // style sheet below uses the same pair.
    q.setColor(grupo, QPalette::ToolTipBase, p.texto);
    q.setColor(grupo, QPalette::ToolTipText, p.fundo);
    q.setColor(grupo, QPalette::Mid, p.borda);
    q.setColor(grupo, QPalette::Midlight, p.borda);
    q.setColor(grupo, QPalette::Dark, p.borda);
    q.setColor(grupo, QPalette::Light, p.superficie);
    q.setColor(grupo, QPalette::Shadow, p.borda);
  }
  // Must follow the loop, which gives the disabled group the full text colour and would overwrite
  // these softer ones.
  q.setColor(QPalette::Disabled, QPalette::WindowText, p.textoSuave);
  q.setColor(QPalette::Disabled, QPalette::Text, p.textoSuave);
  q.setColor(QPalette::Disabled, QPalette::ButtonText, p.textoSuave);
  app.setPalette(q);
  app.setFont(fonteInterface(14));
  app.setStyleSheet(
      QStringLiteral("QToolTip { background-color: %1; color: %2; border: none; border-radius: 6px; "
                     "padding: 4px 8px; font-size: 12px; }")
          .arg(p.texto.name(), p.fundo.name()));
}
