/*
 * Assembles the concept groups into one list that lives as long as the program, and indexes it by
 * id.
 */
#include "domain/catalogo/catalogo.h"

#include <QHash>

const std::vector<Conceito>& conceitos() {
  static const std::vector<Conceito> todos = [] {
    std::vector<Conceito> r = conceitosIniciante();
    for (Conceito& c : conceitosIntermediarios())
      r.push_back(std::move(c));
    for (Conceito& c : conceitosApi())
      r.push_back(std::move(c));
    return r;
  }();
  return todos;
}

const Conceito* conceitoPorId(const QString& id) {
  static const QHash<QString, const Conceito*> porId = [] {
    QHash<QString, const Conceito*> r;
    // The index keeps pointers into the static vector, which stay valid because the vector is
    // const once built. If two concepts shared an id, the later one would win.
    for (const Conceito& c : conceitos())
      r.insert(c.id, &c);
    return r;
  }();
  return porId.value(id, nullptr);
}

QString codigoInicialPadrao(const QString& nome, const QString& parametros, const QString& argumentos) {
  return QStringLiteral("function %1(%2) {\n  // seu código\n}\n\nconsole.log(%1(%3));\n")
      .arg(nome, parametros, argumentos);
}
