#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QWidget>

class TesteTema : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void paletaSegueOTema() {
    auto& app = *qApp;
    QWidget janela;
    construirTema(static_cast<QApplication&>(app), Brilho::escuro);
    // Widgets take the new application palette when its change event is delivered.
    QCoreApplication::processEvents();
    QCOMPARE(&Paleta::de(&janela), &Paleta::escura());
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor::fromRgba(0xFF11161D));
    construirTema(static_cast<QApplication&>(app), Brilho::claro);
    QCoreApplication::processEvents();
    QCOMPARE(&Paleta::de(&janela), &Paleta::clara());
    QCOMPARE(&Paleta::de(nullptr), &Paleta::clara());
  }

  void coresComAlfa() {
    QCOMPARE(Paleta::clara().fundo.rgba(), 0xFFEEF1F4u);
    QCOMPARE(Paleta::escura().barraStatusTexto.rgba(), 0xFFFFFFFFu);
    QCOMPARE(Paleta::escura().sintaxeComentario.rgba(), 0xFF6A9955u);
    QCOMPARE(Paleta::clara().daFaixa(Faixa::medio), Paleta::clara().aviso);
  }

  void monoCaiEmFonteDeLarguraFixa() {
    const EstiloTexto e = estiloMono(Qt::red, 14, 600);
    QCOMPARE(e.fonte.families().first(), QStringLiteral("Cascadia Code"));
    QVERIFY(e.fonte.families().contains(QStringLiteral("Consolas")));
    QVERIFY(QFontInfo(e.fonte).fixedPitch());
    QCOMPARE(e.alturaLinha, 21.0);
    QCOMPARE(e.fonte.weight(), QFont::DemiBold);
    QCOMPARE(e.cor, QColor(Qt::red));
  }
};

QTEST_MAIN(TesteTema)
#include "teste_tema.moc"
