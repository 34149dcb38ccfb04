#pragma once

#include "ui/tema/tema.h"

#include <QGuiApplication>
#include <QList>
#include <QSize>
#include <QTest>

// The window sizes learners' screens give, in logical pixels: small laptops to full HD.
inline QList<QSize> tamanhosDeTela() {
  return {QSize(1024, 600), QSize(1280, 720), QSize(1366, 768), QSize(1440, 900), QSize(1920, 1080)};
}

inline QString nomeDoTamanho(QSize s, qreal escala = 1) {
  return QStringLiteral("%1x%2").arg(qRound(s.width() * escala)).arg(qRound(s.height() * escala));
}

// The rows of a capture test: each size in each theme, with the file name's suffix ("1024x600-claro").
// Under QT_SCALE_FACTOR=2 only 1440×900, named as the 2880×1800 screen that shows it.
inline void linhasDeCaptura() {
  QTest::addColumn<QSize>("tamanho");
  QTest::addColumn<Brilho>("brilho");
  QTest::addColumn<QString>("sufixo");
  const qreal escala = qApp->devicePixelRatio();
  const QList<QSize> tamanhos = escala > 1 ? QList<QSize>{QSize(1440, 900)} : tamanhosDeTela();
  for (const QSize s : tamanhos)
    for (const auto& [brilho, tema] : {std::pair(Brilho::claro, QStringLiteral("claro")),
                                       std::pair(Brilho::escuro, QStringLiteral("escuro"))}) {
      const QString sufixo = nomeDoTamanho(s, escala) + u'-' + tema;
      QTest::newRow(qPrintable(sufixo)) << s << brilho << sufixo;
    }
}
