#include "curso/valor_js.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Whole numbers and reals alike, as JavaScript writes a number (6.0 gives "6").
QString numero(const Valor& v) {
  return v.tipo() == Valor::Tipo::inteiro ? QString::number(v.inteiro()) : numeroJs(v.numero());
}

// The escape Node uses for one UTF-16 unit that a quoted text cannot hold as it is, or an
// empty text when the unit stays as it is.
QString escapeNode(QStringView t, qsizetype i, QChar aspas) {
  const QChar c = t[i];
  const char16_t u = c.unicode();
  switch (u) {
  case u'\b': return QStringLiteral("\\b");
  case u'\t': return QStringLiteral("\\t");
  case u'\n': return QStringLiteral("\\n");
  case u'\f': return QStringLiteral("\\f");
  case u'\r': return QStringLiteral("\\r");
  case u'\\': return QStringLiteral("\\\\");
  default: break;
  }
  if (c == aspas)
    return QStringLiteral("\\") + c;
  if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
    return QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, u'0');
  const bool sozinho = (c.isHighSurrogate() && !(i + 1 < t.size() && t[i + 1].isLowSurrogate())) ||
                       (c.isLowSurrogate() && !(i > 0 && t[i - 1].isHighSurrogate()));
  if (sozinho)
    return QStringLiteral("\\u%1").arg(static_cast<uint>(u), 4, 16, QChar(u'0'));
  return {};
}

// A text quoted as Node's util.inspect quotes it: single quotes, unless the text holds one and
// another quote kind is free (double quotes, then backticks); only the chosen quote is escaped.
QString textoNode(const QString& t) {
  QChar aspas = u'\'';
  if (t.contains(u'\'')) {
    if (!t.contains(u'"'))
      aspas = u'"';
    else if (!t.contains(u'`') && !t.contains(QStringLiteral("${")))
      aspas = u'`';
  }
  QString r(aspas);
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QString escape = escapeNode(t, i, aspas);
    r += escape.isEmpty() ? QString(t[i]) : escape;
  }
  return r + aspas;
}

// Object keys that Node writes bare; any other key is quoted like a text.
QString chaveNode(const QString& chave) {
  static const QRegularExpression identificador(QStringLiteral("^[a-zA-Z_][a-zA-Z_0-9]*$"));
  return identificador.match(chave).hasMatch() ? chave : textoNode(chave);
}

enum class Forma { memoria, console };

QString escrever(const Valor& v, Forma forma) {
  switch (v.tipo()) {
  case Valor::Tipo::indefinido: return QStringLiteral("undefined");
  case Valor::Tipo::nulo: return QStringLiteral("null");
  case Valor::Tipo::booleano: return v.booleano() ? QStringLiteral("true") : QStringLiteral("false");
  case Valor::Tipo::inteiro:
  case Valor::Tipo::real: return numero(v);
  case Valor::Tipo::texto: return forma == Forma::memoria ? textoJson(v.texto()) : textoNode(v.texto());
  case Valor::Tipo::lista: {
    QStringList partes;
    for (const Valor& item : v.itens())
      partes << escrever(item, forma);
    if (forma == Forma::memoria)
      return u'[' + partes.join(QStringLiteral(", ")) + u']';
    return partes.isEmpty() ? QStringLiteral("[]")
                            : QStringLiteral("[ ") + partes.join(QStringLiteral(", ")) + QStringLiteral(" ]");
  }
  case Valor::Tipo::mapa: {
    if (v.chaves().empty())
      return QStringLiteral("{}");
    QStringList partes;
    for (size_t i = 0; i < v.chaves().size(); ++i) {
      const QString& chave = v.chaves()[i];
      partes << (forma == Forma::memoria ? chave : chaveNode(chave)) + QStringLiteral(": ") +
                    escrever(v.itens()[i], forma);
    }
    return QStringLiteral("{ ") + partes.join(QStringLiteral(", ")) + QStringLiteral(" }");
  }
  }
  return {};
}

// The function's name: its signature up to the parameter list.
QString nomeFuncao(const FuncaoJs& f) {
  const qsizetype parentese = f.assinatura.indexOf(u'(');
  return parentese < 0 ? f.assinatura : f.assinatura.left(parentese);
}

} // namespace

QString tipoJs(const ValorJs& v) {
  if (std::holds_alternative<FuncaoJs>(v))
    return QStringLiteral("function");
  switch (std::get<Valor>(v).tipo()) {
  case Valor::Tipo::texto: return QStringLiteral("string");
  case Valor::Tipo::inteiro:
  case Valor::Tipo::real: return QStringLiteral("number");
  case Valor::Tipo::booleano: return QStringLiteral("boolean");
  case Valor::Tipo::lista: return QStringLiteral("array");
  case Valor::Tipo::mapa:
  case Valor::Tipo::nulo: return QStringLiteral("object");
  case Valor::Tipo::indefinido: return QStringLiteral("undefined");
  }
  return QStringLiteral("undefined");
}

QString mostrar(const ValorJs& v) {
  if (const auto* f = std::get_if<FuncaoJs>(&v))
    return QStringLiteral("ƒ ") + f->assinatura;
  return escrever(std::get<Valor>(v), Forma::memoria);
}

QString inspecionar(const ValorJs& v) {
  if (const auto* f = std::get_if<FuncaoJs>(&v))
    return QStringLiteral("[Function: ") + nomeFuncao(*f) + u']';
  return escrever(std::get<Valor>(v), Forma::console);
}
