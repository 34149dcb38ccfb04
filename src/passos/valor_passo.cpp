/*
 * Writes recorded values as short JavaScript-like text and names their types. mostrarValor starts
 * escrever at depth 0; escrever writes primitives itself and hands an object reference to
 * escreverCaixa, which calls escrever again for each entry, one level deeper. The depth limit is
 * what ends this recursion when boxes refer to one another in a cycle. Boxes are found by id in
 * the table passed along, and an id absent from it still gets a generic form.
 */
#include "passos/valor_passo.h"

#include "domain/valor.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Nested objects are written in place this deep; deeper ones as […] or {…}.
constexpr int profundidadeMaxima = 2;
// A value longer than this is cut, with an ellipsis.
constexpr qsizetype comprimentoMaximo = 80;

// The pointer belongs to the table and is good only while the table keeps that box.
const CaixaPasso* achar(const TabelaCaixas& caixas, int id) {
  const auto it = caixas.find(id);
  return it == caixas.end() ? nullptr : it->second.get();
}

// A key like nome stays bare, while a-b or 1x goes through textoJson and comes out quoted.
// acessoDaChave depends on that opening quote to choose between a dot and brackets.
QString chaveDeObjeto(const QString& chave) {
  static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
  return identificador.match(chave).hasMatch() ? chave : textoJson(chave);
}

QString escrever(const ValorPasso& v, const TabelaCaixas& caixas, int profundidade);

QString escreverCaixa(const CaixaPasso& c, const TabelaCaixas& caixas, int profundidade) {
  if (c.tipo == CaixaPasso::Tipo::outro)
    return c.texto;
  // With a maximum of 2, [[[1]]] comes out as [[[…]]]: the boxes at depths 0 and 1 list their
  // entries, the one at depth 2 does not.
  const bool fundo = profundidade >= profundidadeMaxima;
  QStringList partes;
  if (!fundo) {
    for (const EntradaCaixa& e : c.entradas) {
      switch (c.tipo) {
      case CaixaPasso::Tipo::objeto:
        partes << chaveDeObjeto(e.chave.texto) + QStringLiteral(": ") +
                      escrever(e.valor, caixas, profundidade + 1);
        break;
      case CaixaPasso::Tipo::map:
        partes << escrever(e.chave, caixas, profundidade + 1) + QStringLiteral(" => ") +
                      escrever(e.valor, caixas, profundidade + 1);
        break;
      default: partes << escrever(e.valor, caixas, profundidade + 1); break;
      }
    }
    if (c.omitidas > 0)
      partes << QStringLiteral("… mais %1").arg(c.omitidas);
  }
  // Counts the entries that were not kept too: 3 kept and 2 omitted make 5, so the size shown is
  // the real one and a box is taken for empty only when nothing was left out.
  const qsizetype total = static_cast<qsizetype>(c.entradas.size()) + c.omitidas;
  const QString corpo = partes.join(QStringLiteral(", "));
  switch (c.tipo) {
  case CaixaPasso::Tipo::array: {
    // Only an array with a class name shows its size, as in Lista(3) [1, 2, 3]; a plain one is
    // just its brackets.
    const QString prefixo = c.classe.isEmpty() ? QString() : c.classe + QStringLiteral("(%1) ").arg(total);
    if (fundo)
      return prefixo + (total ? QStringLiteral("[…]") : QStringLiteral("[]"));
    return prefixo + u'[' + corpo + u']';
  }
  case CaixaPasso::Tipo::map:
  case CaixaPasso::Tipo::set: {
    const QString nome =
        c.classe.isEmpty() ? (c.tipo == CaixaPasso::Tipo::map ? QStringLiteral("Map") : QStringLiteral("Set"))
                           : c.classe;
    const QString prefixo = nome + QStringLiteral("(%1) ").arg(total);
    // Tested before the depth, so an empty Map reads Map(0) {} even at the limit, where {…} would
    // suggest hidden entries.
    if (!total)
      return prefixo + QStringLiteral("{}");
    return prefixo + (fundo ? QStringLiteral("{…}") : QStringLiteral("{ ") + corpo + QStringLiteral(" }"));
  }
  default: {
    const QString prefixo = c.classe.isEmpty() ? QString() : c.classe + u' ';
    if (!total)
      return prefixo + QStringLiteral("{}");
    return prefixo + (fundo ? QStringLiteral("{…}") : QStringLiteral("{ ") + corpo + QStringLiteral(" }"));
  }
  }
}

QString escrever(const ValorPasso& v, const TabelaCaixas& caixas, int profundidade) {
  switch (v.tipo) {
  case ValorPasso::Tipo::numero:
  case ValorPasso::Tipo::booleano: return v.texto;
  case ValorPasso::Tipo::texto: return textoJson(v.texto);
  case ValorPasso::Tipo::indefinido: return QStringLiteral("undefined");
  case ValorPasso::Tipo::nulo: return QStringLiteral("null");
  case ValorPasso::Tipo::bigint: return v.texto + u'n';
  case ValorPasso::Tipo::simbolo: return v.texto;
  case ValorPasso::Tipo::funcao: return QStringLiteral("ƒ ") + v.texto;
  case ValorPasso::Tipo::objeto:
    if (const CaixaPasso* c = achar(caixas, v.caixa))
      return escreverCaixa(*c, caixas, profundidade);
    return QStringLiteral("{…}");
  }
  return {};
}

} // namespace

// For a box, the class name wins over the kind of box. Null answers "object", as typeof does.
QString tipoDoValor(const ValorPasso& v, const TabelaCaixas& caixas) {
  switch (v.tipo) {
  case ValorPasso::Tipo::numero: return QStringLiteral("number");
  case ValorPasso::Tipo::texto: return QStringLiteral("string");
  case ValorPasso::Tipo::booleano: return QStringLiteral("boolean");
  case ValorPasso::Tipo::indefinido: return QStringLiteral("undefined");
  case ValorPasso::Tipo::nulo: return QStringLiteral("object");
  case ValorPasso::Tipo::bigint: return QStringLiteral("bigint");
  case ValorPasso::Tipo::simbolo: return QStringLiteral("symbol");
  case ValorPasso::Tipo::funcao: return QStringLiteral("function");
  case ValorPasso::Tipo::objeto: break;
  }
  // Only object references get this far; every other kind has returned in the switch.
  const CaixaPasso* c = achar(caixas, v.caixa);
  if (!c)
    return QStringLiteral("object");
  if (!c->classe.isEmpty())
    return c->classe;
  switch (c->tipo) {
  case CaixaPasso::Tipo::array: return QStringLiteral("array");
  case CaixaPasso::Tipo::map: return QStringLiteral("Map");
  case CaixaPasso::Tipo::set: return QStringLiteral("Set");
  default: return QStringLiteral("object");
  }
}

QString mostrarValor(const ValorPasso& v, const TabelaCaixas& caixas) {
  const QString t = escrever(v, caixas, 0);
  // A text of 81 or more UTF-16 units keeps its first 79 and gains the ellipsis, which makes 80.
  // The cut may fall inside a string or before a closing bracket.
  return t.size() > comprimentoMaximo ? t.left(comprimentoMaximo - 1) + QStringLiteral("…") : t;
}

QString acessoDaChave(const CaixaPasso& caixa, const EntradaCaixa& entrada, const TabelaCaixas& caixas) {
  switch (caixa.tipo) {
  case CaixaPasso::Tipo::objeto: {
    const QString chave = chaveDeObjeto(entrada.chave.texto);
    // Gives .nome for an identifier and ["a-b"] for any other key.
    return chave.startsWith(u'"') ? u'[' + chave + u']' : u'.' + chave;
  }
  case CaixaPasso::Tipo::array: return u'[' + entrada.chave.texto + u']';
  case CaixaPasso::Tipo::map: return QStringLiteral(".get(") + mostrarValor(entrada.chave, caixas) + u')';
  // Set members have no key to be reached by, so they get an empty text, as do the entries of
  // Tipo::outro.
  default: return {};
  }
}
