/*
 * Builds a randomised exercise on discriminated unions: gerar draws shapes, pairs the call text
 * for each with its expected area, and assembles the statement, starting code, hint and solution
 * around those pairs. One boolean draw decides whether triangles exist, and the tests, the type
 * declaration and the solution's switch all follow it, so they agree. conceitoTsUnioes stores
 * gerar as a function, so nothing is drawn until a caller runs it.
 */
#include "domain/catalogo/intermediarios/comum.h"
#include "domain/catalogo/intermediarios/intermediarios.h"
#include "domain/construtores.h"

#include <numbers>

using namespace intermediarios;

namespace {

// The draw is zero-based, so the + 1 gives 1 to 12 and no side is ever zero.
qint64 lado(Aleatorio& a) {
  return a.inteiro(12) + 1;
}

// A shape of the given kind with fresh dimensions, drawn in field order.
Valor forma(Aleatorio& a, const QString& tipo) {
  if (tipo == QStringLiteral("circulo"))
    return Valor::mapa({{"tipo", tipo}, {"raio", a.inteiro(9) + 1}});
  if (tipo == QStringLiteral("retangulo")) {
    // Width is drawn before height; swapping the two draws would exchange the dimensions that a
    // given generator state yields.
    const qint64 largura = lado(a);
    return Valor::mapa({{"tipo", tipo}, {"largura", largura}, {"altura", lado(a)}});
  }
  const qint64 base = lado(a);
  return Valor::mapa({{"tipo", tipo}, {"base", base}, {"altura", lado(a)}});
}

// The expected result of a test. The shape must be a map holding "tipo" and the fields of its
// kind, because em gives null for an absent key and the pointer is dereferenced directly.
double area(const Valor& f) {
  const QString tipo = f.em(QStringLiteral("tipo"))->texto();
  const auto campo = [&f](const char* nome) { return f.em(QString::fromLatin1(nome))->numero(); };
  // Multiplying as (raio * pi) * raio rounds exactly like the solution's Math.PI * raio * raio,
  // since only the first two factors trade places.
  if (tipo == QStringLiteral("circulo"))
    return duasCasas(campo("raio") * std::numbers::pi * campo("raio"));
  if (tipo == QStringLiteral("retangulo"))
    return duasCasas(campo("largura") * campo("altura"));
  // The fields are read as doubles, so base 5 and altura 3 give 7.5, not 7.
  return duasCasas(campo("base") * campo("altura") / 2);
}

Variacao gerar(Aleatorio& a) {
  const bool triangulo = a.booleano();
  std::vector<QString> tipos = textos({"circulo", "retangulo"});
  if (triangulo)
    tipos.push_back(QStringLiteral("triangulo"));
  // One shape of each kind comes first, so each branch of the switch is tested; the extra one
  // makes three tests without triangles and four with them.
  std::vector<Valor> formas;
  for (const QString& tipo : tipos)
    formas.push_back(forma(a, tipo));
  const QString sorteado = escolher(a, tipos);
  formas.push_back(forma(a, sorteado));

  // Order matters: the first case is the circle, and its call is reused in the console.log of the
  // starting code.
  Casos casos;
  for (const Valor& f : formas)
    casos.emplace_back(chamada(QStringLiteral("area"), json(f)), area(f));

  QString tipo =
      QStringLiteral("type Forma =\n  | { tipo: \"circulo\"; raio: number }\n  | { tipo: \"retangulo\"; "
                     "largura: number; altura: number }");
  if (triangulo)
    tipo += QStringLiteral("\n  | { tipo: \"triangulo\"; base: number; altura: number }");
  tipo += u';';
  const QString casoTriangulo =
      triangulo
          ? QStringLiteral("    case \"triangulo\":\n      return Math.round((forma.base * forma.altura) / 2 "
                           "* 100) / 100;\n")
          : QString();
  return variacao(
      QStringLiteral("area"),
      QStringLiteral("Implemente `area(forma: Forma): number` usando o campo `tipo` para estreitar a união. "
                     "Arredonde para 2 casas: `Math.round(x * 100) / 100`."),
      tipo + QStringLiteral("\n\nfunction area(forma: Forma): number {\n  // seu código\n}\n\nconsole.log(") +
          casos.front().first + QStringLiteral(");\n"),
      QStringLiteral(
          "Use `switch (forma.tipo)`. Dentro de cada `case`, o TypeScript já sabe quais campos existem."),
      tipo +
          QStringLiteral(
              "\n\nfunction area(forma: Forma): number {\n  switch (forma.tipo) {\n    case \"circulo\":\n "
              "     return Math.round(Math.PI * forma.raio * forma.raio * 100) / 100;\n    case "
              "\"retangulo\":\n      return Math.round(forma.largura * forma.altura * 100) / 100;\n") +
          casoTriangulo + QStringLiteral("  }\n}\n"),
      casos);
}

} // namespace

Conceito conceitoTsUnioes() {
  return Conceito{QStringLiteral("ts-unioes"),
                  QStringLiteral("uniões discriminadas"),
                  QStringLiteral("Tipos"),
                  Nivel::avancado,
                  Linguagem::ts,
                  {},
                  gerar};
}
