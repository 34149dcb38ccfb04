/*
 * Implements a JSON-like value, its text forms and a reader for JSON text. A map is two parallel
 * vectors, keys and values, which must grow together; definir is what keeps them paired. The three
 * writers share escrever and differ in key order and in how whole reals are printed. lerJson runs
 * a recursive descent parser that builds its result through acrescentar and definir.
 */
#include "domain/valor.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

Valor Valor::indefinido() {
  Valor v;
  v._tipo = Tipo::indefinido;
  return v;
}

Valor Valor::lista(std::vector<Valor> itens) {
  Valor v;
  v._tipo = Tipo::lista;
  v._itens = std::move(itens);
  return v;
}

Valor Valor::mapa(std::initializer_list<Par> pares) {
  return mapa(std::vector<Par>(pares));
}

Valor Valor::mapa(const std::vector<Par>& pares) {
  Valor v;
  v._tipo = Tipo::mapa;
  // Going through definir means a repeated key keeps its first position and takes its last value:
  // a=1, b=2, a=3 becomes a=3, b=2.
  for (const auto& [chave, valor] : pares)
    v.definir(chave, valor);
  return v;
}

// A linear search. The returned pointer aims into _itens, so a later append or new key can leave
// it dangling.
const Valor* Valor::em(const QString& chave) const {
  if (_tipo != Tipo::mapa)
    return nullptr;
  const auto it = std::find(_chaves.begin(), _chaves.end(), chave);
  return it == _chaves.end() ? nullptr : &_itens[static_cast<size_t>(it - _chaves.begin())];
}

// Meant for lists: it adds no key, so on a map it would leave _itens longer than _chaves.
void Valor::acrescentar(Valor v) {
  _itens.push_back(std::move(v));
}

void Valor::definir(const QString& chave, Valor v) {
  const auto it = std::find(_chaves.begin(), _chaves.end(), chave);
  if (it != _chaves.end()) {
    _itens[static_cast<size_t>(it - _chaves.begin())] = std::move(v);
    return;
  }
  _chaves.push_back(chave);
  _itens.push_back(std::move(v));
}

bool operator==(const Valor& a, const Valor& b) {
  // Kinds are compared first, so the whole number 15 and the real 15.0 are not equal.
  if (a._tipo != b._tipo)
    return false;
  switch (a._tipo) {
  case Valor::Tipo::nulo:
  case Valor::Tipo::indefinido: return true;
  case Valor::Tipo::booleano: return a._booleano == b._booleano;
  case Valor::Tipo::inteiro: return a._inteiro == b._inteiro;
  // Plain double comparison: NaN differs from itself, and 0.0 equals -0.0.
  case Valor::Tipo::real: return a._real == b._real;
  case Valor::Tipo::texto: return a._texto == b._texto;
  case Valor::Tipo::lista:
  case Valor::Tipo::mapa: return a._chaves == b._chaves && a._itens == b._itens;
  }
  return false;
}

QString textoJson(const QString& t) {
  QString r;
  r.reserve(t.size() + 2);
  r += u'"';
  const qsizetype n = t.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = t[i];
    const char16_t u = c.unicode();
    // Each continue moves on to the next character of the loop, skipping the surrogate checks
    // below.
    switch (u) {
    case u'"': r += u"\\\""; continue;
    case u'\\': r += u"\\\\"; continue;
    case u'\b': r += u"\\b"; continue;
    case u'\f': r += u"\\f"; continue;
    case u'\n': r += u"\\n"; continue;
    case u'\r': r += u"\\r"; continue;
    case u'\t': r += u"\\t"; continue;
    default: break;
    }
    // Remaining control characters and unpaired surrogates are written as four-digit hex escapes,
    // so 0x01 ends in 0001. A proper high and low pair is copied as it is, which is why both
    // neighbours are examined.
    bool escapar = u < 0x20;
    if (c.isHighSurrogate())
      escapar = !(i + 1 < n && t[i + 1].isLowSurrogate());
    else if (c.isLowSurrogate())
      escapar = !(i > 0 && t[i - 1].isHighSurrogate());
    if (escapar)
      r += QStringLiteral("\\u%1").arg(static_cast<uint>(u), 4, 16, QChar(u'0'));
    else
      r += c;
  }
  r += u'"';
  return r;
}

QString numeroJs(double x) {
  if (std::isnan(x))
    return QStringLiteral("NaN");
  if (std::isinf(x))
    return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  // Negative zero also compares equal to 0, so it prints without a sign, as in JavaScript.
  if (x == 0)
    return QStringLiteral("0");
  QString sinal;
  if (x < 0) {
    sinal = QStringLiteral("-");
    x = -x;
  }
  // Shortest round-trip digits and exponent, then JavaScript's layout rules.
  char buf[64];
  const auto fim = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
  const QString sci = QString::fromLatin1(buf, fim - buf);
  const qsizetype e = sci.indexOf(u'e');
  QString digitos = sci.left(e);
  digitos.remove(u'.');
  const qsizetype k = digitos.size();
  // n is where the decimal point falls, counted from the first digit, and k is the digit count.
  // For 150 the scientific form is 1.5e+02, so the digits are 15, k is 2 and n is 3.
  const qsizetype n = sci.mid(e + 1).toInt() + 1;
  QString r;
  // The branches, by example: 150 pads the digits 15 with one zero; 12.5 has n = 2 and splits the
  // digits 125 after the second; 0.00015 has n = -3 and puts three zeros before 15; 1e21 has n =
  // 22 and takes the exponent form 1e+21.
  if (k <= n && n <= 21) {
    r = digitos + QString(n - k, u'0');
  } else if (0 < n && n <= 21) {
    r = digitos.left(n) + u'.' + digitos.mid(n);
  } else if (-6 < n && n <= 0) {
    r = QStringLiteral("0.") + QString(-n, u'0') + digitos;
  } else {
    const qsizetype exp = n - 1;
    r = digitos.left(1);
    if (k > 1)
      r += u'.' + digitos.mid(1);
    r += (exp < 0 ? QStringLiteral("e-") : QStringLiteral("e+")) + QString::number(std::abs(exp));
  }
  return sinal + r;
}

namespace {

bool integral(double x) {
  // The finite check is needed because trunc leaves an infinity unchanged, which would otherwise
  // count as whole.
  return std::isfinite(x) && std::trunc(x) == x;
}

QString inteiroDecimal(double x) {
  // The bound lies just below 2^63, about 9.22e18, past which the cast to qint64 would be
  // undefined.
  if (std::abs(x) < 9.2e18)
    return QString::number(static_cast<qint64>(x));
  return QString::number(x, 'f', 0);
}

// NaN and the infinities have no JSON form and become null, as JSON.stringify does.
QString numeroJson(double x) {
  return std::isfinite(x) ? numeroJs(x) : QStringLiteral("null");
}

enum class Forma { canonica, exibicao, codigo };

QString escrever(const Valor& v, Forma forma) {
  switch (v.tipo()) {
  case Valor::Tipo::indefinido: return QStringLiteral("undefined");
  case Valor::Tipo::nulo: return QStringLiteral("null");
  case Valor::Tipo::booleano: return v.booleano() ? QStringLiteral("true") : QStringLiteral("false");
  case Valor::Tipo::inteiro: return QString::number(v.inteiro());
  case Valor::Tipo::real: {
    const double x = v.numero();
    // Canonical and display forms print the real 15.0 as 15, the same text as the whole number.
    // They also spell out 1e21 in full digits, where numeroJs would use an exponent.
    if (forma != Forma::codigo && integral(x))
      return inteiroDecimal(x);
    QString t = numeroJson(x);
    // numeroJs writes 15.0 as 15, so the suffix is put back here. A text with an exponent is left
    // alone, because 1e+21.0 would not be a valid number.
    if (forma == Forma::codigo && integral(x) && !t.contains(u'e'))
      t += QStringLiteral(".0");
    return t;
  }
  case Valor::Tipo::texto: return textoJson(v.texto());
  case Valor::Tipo::lista: {
    QStringList partes;
    for (const Valor& item : v.itens())
      partes << escrever(item, forma);
    return u'[' + partes.join(u',') + u']';
  }
  case Valor::Tipo::mapa: {
    // Sorting indices instead of keys leaves the value untouched and keeps each key matched with
    // its item.
    std::vector<size_t> ordem(v.chaves().size());
    for (size_t i = 0; i < ordem.size(); ++i)
      ordem[i] = i;
    if (forma == Forma::canonica)
      std::sort(ordem.begin(), ordem.end(),
                [&](size_t a, size_t b) { return v.chaves()[a] < v.chaves()[b]; });
    QStringList partes;
    for (const size_t i : ordem)
      partes << textoJson(v.chaves()[i]) + u':' + escrever(v.itens()[i], forma);
    return u'{' + partes.join(u',') + u'}';
  }
  }
  return {};
}

// A single cursor, _i, moves through the text. valor chooses the reader from the next character;
// lista, objeto and texto expect the cursor on their opening character and step over it unchecked.
// Success leaves the cursor just past what was read, and nullopt from any level makes the whole
// read fail.
class LeitorJson {
public:
  explicit LeitorJson(const QString& t) : _t(t) {}

  std::optional<Valor> tudo() {
    auto v = valor();
    espacos();
    // Anything but blanks after the value is a failure, so "1 2" is refused.
    if (!v || _i != _t.size())
      return std::nullopt;
    return v;
  }

private:
  // Held by reference, so the text must outlive the reader.
  const QString& _t;
  qsizetype _i = 0;
  int _profundidade = 0;

  void espacos() {
    while (_i < _t.size() && (_t[_i] == u' ' || _t[_i] == u'\t' || _t[_i] == u'\n' || _t[_i] == u'\r'))
      ++_i;
  }

  bool literal(QStringView palavra) {
    if (QStringView(_t).mid(_i, palavra.size()) != palavra)
      return false;
    _i += palavra.size();
    return true;
  }

  std::optional<Valor> valor() {
    espacos();
    // The depth limit bounds the recursion, and with it the stack, on deeply nested text.
    if (_i >= _t.size() || _profundidade > 512)
      return std::nullopt;
    const QChar c = _t[_i];
    if (c == u'{' || c == u'[') {
      ++_profundidade;
      auto v = c == u'{' ? objeto() : lista();
      --_profundidade;
      return v;
    }
    if (c == u'"') {
      auto s = texto();
      return s ? std::optional<Valor>(Valor(*s)) : std::nullopt;
    }
    if (literal(u"true"))
      return Valor(true);
    if (literal(u"false"))
      return Valor(false);
    if (literal(u"null"))
      return Valor();
    // Any other character ends up here, and numero refuses it unless a digit follows an optional
    // minus.
    return numero();
  }

  std::optional<Valor> lista() {
    ++_i;
    Valor v = Valor::lista();
    espacos();
    // The empty list is settled before the loop, which demands a value on each pass; that is also
    // why [1,] fails.
    if (_i < _t.size() && _t[_i] == u']') {
      ++_i;
      return v;
    }
    for (;;) {
      auto item = valor();
      if (!item)
        return std::nullopt;
      v.acrescentar(std::move(*item));
      espacos();
      if (_i >= _t.size())
        return std::nullopt;
      if (_t[_i] == u']') {
        ++_i;
        return v;
      }
      if (_t[_i] != u',')
        return std::nullopt;
      ++_i;
    }
  }

  std::optional<Valor> objeto() {
    ++_i;
    Valor v = Valor::mapa({});
    espacos();
    if (_i < _t.size() && _t[_i] == u'}') {
      ++_i;
      return v;
    }
    for (;;) {
      espacos();
      if (_i >= _t.size() || _t[_i] != u'"')
        return std::nullopt;
      auto chave = texto();
      espacos();
      if (!chave || _i >= _t.size() || _t[_i] != u':')
        return std::nullopt;
      ++_i;
      auto item = valor();
      if (!item)
        return std::nullopt;
      // A key repeated in the text keeps its first place and takes the last value.
      v.definir(*chave, std::move(*item));
      espacos();
      if (_i >= _t.size())
        return std::nullopt;
      if (_t[_i] == u'}') {
        ++_i;
        return v;
      }
      if (_t[_i] != u',')
        return std::nullopt;
      ++_i;
    }
  }

  std::optional<QString> texto() {
    ++_i;
    QString r;
    while (_i < _t.size()) {
      const QChar c = _t[_i++];
      if (c == u'"')
        return r;
      if (c.unicode() < 0x20)
        return std::nullopt;
      if (c != u'\\') {
        r += c;
        continue;
      }
      if (_i >= _t.size())
        return std::nullopt;
      const QChar e = _t[_i++];
      switch (e.unicode()) {
      case u'"': r += u'"'; break;
      case u'\\': r += u'\\'; break;
      case u'/': r += u'/'; break;
      case u'b': r += u'\b'; break;
      case u'f': r += u'\f'; break;
      case u'n': r += u'\n'; break;
      case u'r': r += u'\r'; break;
      case u't': r += u'\t'; break;
      case u'u': {
        if (_i + 4 > _t.size())
          return std::nullopt;
        bool ok = false;
        const uint codigo = _t.mid(_i, 4).toUInt(&ok, 16);
        if (!ok)
          return std::nullopt;
        // Each escape adds one UTF-16 unit, so a surrogate pair written as two escapes joins up by
        // itself.
        r += QChar(static_cast<char16_t>(codigo));
        _i += 4;
        break;
      }
      default: return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<Valor> numero() {
    const qsizetype inicio = _i;
    if (_i < _t.size() && _t[_i] == u'-')
      ++_i;
    const qsizetype inicioDigitos = _i;
    while (_i < _t.size() && _t[_i].isDigit())
      ++_i;
    if (_i == inicioDigitos)
      return std::nullopt;
    bool real = false;
    if (_i < _t.size() && _t[_i] == u'.') {
      real = true;
      ++_i;
      // At least one digit must follow the point, so "1." fails; the exponent below has the same
      // rule, so "1e+" fails too.
      const qsizetype d = _i;
      while (_i < _t.size() && _t[_i].isDigit())
        ++_i;
      if (_i == d)
        return std::nullopt;
    }
    if (_i < _t.size() && (_t[_i] == u'e' || _t[_i] == u'E')) {
      real = true;
      ++_i;
      if (_i < _t.size() && (_t[_i] == u'+' || _t[_i] == u'-'))
        ++_i;
      const qsizetype d = _i;
      while (_i < _t.size() && _t[_i].isDigit())
        ++_i;
      if (_i == d)
        return std::nullopt;
    }
    const QString texto = _t.mid(inicio, _i - inicio);
    bool ok = false;
    // 9223372036854775807 still fits and stays whole; one more overflows, ok turns false, and the
    // text is read as a double instead.
    if (!real) {
      const qint64 n = texto.toLongLong(&ok);
      if (ok)
        return Valor(n);
    }
    const double x = texto.toDouble(&ok);
    if (!ok)
      return std::nullopt;
    return Valor(x);
  }
};

} // namespace

QString canonico(const Valor& v) {
  return escrever(v, Forma::canonica);
}

QString exibir(const Valor& v) {
  return escrever(v, Forma::exibicao);
}

QString json(const Valor& v) {
  return escrever(v, Forma::codigo);
}

std::optional<Valor> lerJson(const QString& texto) {
  return LeitorJson(texto).tudo();
}
