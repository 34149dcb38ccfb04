/*
 * Turns the plain text of a lesson into nested layouts of widgets. The text is cut first into
 * paragraphs and then into lines, and each line becomes a rich text widget, with a dot beside it
 * when it is a bullet.
 */
#include "ui/curso/texto_licao.h"

#include "ui/componentes/texto_rico.h"
#include "ui/tema/paleta.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr qreal tamanhoLinha = 15.5;
constexpr qreal tamanhoMarcador = 15;
constexpr int ponto = 6;

// The bullet's dot, centred on the first line of its text.
class Marcador : public QWidget {
public:
  explicit Marcador(QWidget* pai = nullptr) : QWidget(pai) {
    setObjectName(QStringLiteral("marcador"));
    // As tall as one line of bullet text: 15 * 1.55 = 23.25, rounded to 23, which puts the dot's
    // top at (23 - 6) / 2 = 8.5.
    setFixedSize(ponto, qRound(tamanhoMarcador * 1.55));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Paleta::de(this).destaque);
    p.drawEllipse(QRectF(0, (height() - ponto) / 2.0, ponto, ponto));
  }
};

} // namespace

TextoLicao::TextoLicao(const QString& texto, QWidget* pai) : QWidget(pai) {
  setMaximumWidth(larguraMaxima);
  auto* paragrafos = new QVBoxLayout(this);
  paragrafos->setContentsMargins(0, 0, 0, 0);
  paragrafos->setSpacing(12);
  for (const QString& paragrafo : texto.split(QStringLiteral("\n\n"))) {
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(6);
    for (const QString& linha : paragrafo.split(u'\n')) {
      if (!linha.startsWith(QStringLiteral("- "))) {
        linhas->addWidget(new TextoRico(linha, tamanhoLinha));
        continue;
      }
      auto* item = new QHBoxLayout;
      item->setSpacing(12);
      item->addWidget(new Marcador, 0, Qt::AlignTop);
      // mid(2) drops the "- "; the stretch of 1 gives the text all the width the dot leaves.
      item->addWidget(new TextoRico(linha.mid(2), tamanhoMarcador), 1);
      linhas->addLayout(item);
    }
    paragrafos->addLayout(linhas);
  }
}
