/*
 * Checks the theme through what widgets and text drawing read from it: the Paleta found after
 * construirTema, exact colours, the fixed-width font and text measures at half sizes.
 * construirTema acts on the whole application, and paletaSegueOTema leaves it light.
 */
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"
#include "ui/tema/texto_exato.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QWidget>

#include <functional>

class TesteTema : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void paletaSegueOTema() {
    auto& app = *qApp;
    QWidget janela;
    construirTema(static_cast<QApplication&>(app), Brilho::escuro);
    // Widgets take the new application palette when its change event is delivered.
    QCoreApplication::processEvents();
    // Addresses are compared: de() must return the shared palette itself, not an equal copy.
    QCOMPARE(&Paleta::de(&janela), &Paleta::escura());
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor::fromRgba(0xFF11161D));
    construirTema(static_cast<QApplication&>(app), Brilho::claro);
    QCoreApplication::processEvents();
    QCOMPARE(&Paleta::de(&janela), &Paleta::clara());
    QCOMPARE(&Paleta::de(nullptr), &Paleta::clara());
  }

  void coresComAlfa() {
    // rgba() reads as 0xAARRGGBB, so the leading FF means fully opaque.
    QCOMPARE(Paleta::clara().fundo.rgba(), 0xFFEEF1F4u);
    QCOMPARE(Paleta::escura().barraStatusTexto.rgba(), 0xFFFFFFFFu);
    QCOMPARE(Paleta::escura().sintaxeComentario.rgba(), 0xFF6A9955u);
    QCOMPARE(Paleta::clara().daFaixa(Faixa::medio), Paleta::clara().aviso);
  }

  void monoCaiEmFonteDeLarguraFixa() {
    const EstiloTexto e = estiloMono(Qt::red, 14, 600);
    QCOMPARE(e.fonte.families().first(), QStringLiteral("Cascadia Code"));
    QVERIFY(e.fonte.families().contains(QStringLiteral("Consolas")));
    // QFontInfo describes the font really found on the machine, so this holds only if the fallback
    // is fixed-width too.
    QVERIFY(QFontInfo(e.fonte).fixedPitch());
    // 1.5 times the size asked for: 14 × 1.5 = 21.
    QCOMPARE(e.alturaLinha, 21.0);
    QCOMPARE(e.fonte.weight(), QFont::DemiBold);
    QCOMPARE(e.cor, QColor(Qt::red));
  }

  void tamanhosFracionarios_data() {
    QTest::addColumn<qreal>("tamanho");
    for (const qreal t : {10.5, 11.5, 12.5, 13.5, 14.5})
      QTest::newRow(qPrintable(QString::number(t))) << t;
  }

  // A half size keeps its half: text measures between the whole sizes around it, in both styles.
  void tamanhosFracionarios() {
    QFETCH(qreal, tamanho);
    const QString amostra = QStringLiteral("Escreva somar(a, b), que devolve a soma.");
    for (const auto& estilo :
         {std::function<QFont(qreal)>([](qreal t) { return fonteInterface(t, 600); }),
          std::function<QFont(qreal)>([](qreal t) { return estiloMono(Qt::black, t).fonte; })}) {
      const TextoExato menor(estilo(tamanho - 0.5));
      const TextoExato exato(estilo(tamanho));
      const TextoExato maior(estilo(tamanho + 0.5));
      QCOMPARE(tamanhoEmPixels(estilo(tamanho)), tamanho);
      QCOMPARE(menor.fator(), 1);
      // A half size becomes whole when doubled, 10.5 × 2 = 21, while its neighbours 10 and 11 are
      // whole already and keep factor 1.
      QCOMPARE(exato.fator(), 2);
      QVERIFY(menor.largura(amostra) < exato.largura(amostra));
      QVERIFY(exato.largura(amostra) < maior.largura(amostra));
      QVERIFY(menor.altura() < maior.altura());
    }
  }
};

QTEST_MAIN(TesteTema)
#include "teste_tema.moc"
