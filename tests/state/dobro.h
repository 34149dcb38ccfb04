#pragma once

#include "domain/aleatorio.h"
#include "domain/construtores.h"
#include "state/ambiente_treino.h"

// The exercise most flow tests validate: `dobro(n)` with two value tests, and a right and a
// wrong answer to it.

inline Variacao dobro(Aleatorio& a) {
  const qint64 x = entre(a, 2, 9);
  return Variacao{
      QStringLiteral("dobro"),
      QStringLiteral("Escreva `dobro(n)`."),
      QStringLiteral("function dobro(n) {\n  // seu código\n}\n"),
      QStringLiteral("Multiplique por 2."),
      QStringLiteral("function dobro(n) {\n  return n * 2;\n}\n"),
      {teste(QStringLiteral("dobro(%1)").arg(x), Valor(2 * x)), teste(QStringLiteral("dobro(0)"), Valor(0))},
      std::nullopt};
}

inline const QString dobroCerto = QStringLiteral("function dobro(n) {\n  return n * 2;\n}\n");
inline const QString dobroErrado = QStringLiteral("function dobro(n) {\n  return 1;\n}\n");
