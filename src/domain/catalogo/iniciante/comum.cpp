/*
 * Shared builders for the beginner exercises: they turn a list of Caso into tests and starter
 * code, and fill in a Conceito at the beginner level.
 */
#include "domain/catalogo/iniciante/comum.h"
#include "domain/catalogo/catalogo.h"
#include "domain/construtores.h"

QString chamada(const QString& nome, const QStringList& argumentos) {
  return nome + u'(' + argumentos.join(QStringLiteral(", ")) + u')';
}

std::vector<Teste> testesChamando(const QString& nome, const std::vector<Caso>& casos) {
  std::vector<std::pair<QString, Valor>> pares;
  pares.reserve(casos.size());
  // The arguments are already source text, so they are joined as they are; strings must arrive
  // quoted, as textoJson does for the callers.
  for (const Caso& c : casos)
    pares.emplace_back(chamada(nome, c.argumentos), c.esperado);
  return testes(pares);
}

Valor listaDeInteiros(const std::vector<qint64>& numeros) {
  Valor r = Valor::lista();
  for (const qint64 n : numeros)
    r.acrescentar(n);
  return r;
}

QString codigoInicialCom(const QString& nome, const QString& parametros, const std::vector<Caso>& casos) {
  // The first case becomes the example call, so casos must not be empty and its order decides what
  // the user sees.
  return codigoInicialPadrao(nome, parametros, casos.front().argumentos.join(QStringLiteral(", ")));
}

QString codigoInicialImprimindo(const QString& nome, const QString& parametros, const QString& argumentos) {
  // Passing all three texts to one arg call fills them in a single pass, so a "%1" inside an
  // argument is left alone.
  return QStringLiteral("function %1(%2) {\n  // seu código\n}\n\n%1(%3);\n")
      .arg(nome, parametros, argumentos);
}

Conceito conceitoIniciante(const char* id, const char* titulo, const char* categoria,
                           QStringList prerequisitos, std::function<Variacao(Aleatorio&)> gerar,
                           Linguagem linguagem) {
  return Conceito{QString::fromUtf8(id),
                  QString::fromUtf8(titulo),
                  QString::fromUtf8(categoria),
                  Nivel::iniciante,
                  linguagem,
                  std::move(prerequisitos),
                  std::move(gerar)};
}
