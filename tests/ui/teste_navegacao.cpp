/*
 * Checks the screen stack: a pushed screen becomes current, de() finds the Navegador from a screen
 * or a widget inside it, and going back deletes the screen left.
 */
#include "ui/navegacao.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

class TesteNavegacao : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void empilharEVoltar() {
    Navegador nav;
    auto* inicio = new QLabel(QStringLiteral("início"));
    nav.empilhar(inicio);
    QPointer<QLabel> treino = new QLabel(QStringLiteral("treino"));
    auto* filho = new QLabel(treino);
    nav.empilhar(treino);
    QCOMPARE(nav.currentWidget(), treino.data());
    QCOMPARE(Navegador::de(treino), &nav);
    QCOMPARE(Navegador::de(filho), &nav);

    nav.voltar();
    QCOMPARE(nav.currentWidget(), inicio);
    QCOMPARE(nav.profundidade(), 1);
    // A deferred delete waits for the event loop, so it is delivered by hand before the QPointer
    // can read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(treino.isNull());

    // The first screen stays.
    nav.voltar();
    QCOMPARE(nav.currentWidget(), inicio);
    QCOMPARE(Navegador::de(nullptr), nullptr);
  }
};

QTEST_MAIN(TesteNavegacao)
#include "teste_navegacao.moc"
