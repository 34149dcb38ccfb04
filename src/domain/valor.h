#pragma once

#include <QString>

#include <concepts>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// A JSON-like value as the catalogue writes it and as test results come back from Node.js:
// null, boolean, whole number, real, text, list, map keeping insertion order, or Indefinido
// (JavaScript's undefined). Whole and real stay distinct because code texts write 15 and 15.0.
class Valor {
public:
  enum class Tipo { nulo, booleano, inteiro, real, texto, lista, mapa, indefinido };
  using Par = std::pair<QString, Valor>;

  Valor() = default;
  Valor(std::nullptr_t) {}
  Valor(bool b) : _tipo(Tipo::booleano), _booleano(b) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) Valor(T n) : _tipo(Tipo::inteiro), _inteiro(static_cast<qint64>(n)) {}
  Valor(double x) : _tipo(Tipo::real), _real(x) {}
  Valor(const QString& t) : _tipo(Tipo::texto), _texto(t) {}
  Valor(const char* t) : _tipo(Tipo::texto), _texto(QString::fromUtf8(t)) {}

  static Valor indefinido();
  static Valor lista(std::vector<Valor> itens = {});
  static Valor mapa(std::initializer_list<Par> pares);
  static Valor mapa(const std::vector<Par>& pares);

  Tipo tipo() const { return _tipo; }
  bool ehNulo() const { return _tipo == Tipo::nulo; }
  bool ehNumero() const { return _tipo == Tipo::inteiro || _tipo == Tipo::real; }

  bool booleano() const { return _booleano; }
  qint64 inteiro() const { return _inteiro; }
  // The number as a double, for whole and real alike.
  double numero() const { return _tipo == Tipo::inteiro ? static_cast<double>(_inteiro) : _real; }
  const QString& texto() const { return _texto; }
  // Elements of a list, or the values of a map in key order.
  const std::vector<Valor>& itens() const { return _itens; }
  // Keys of a map, parallel to itens().
  const std::vector<QString>& chaves() const { return _chaves; }
  // The value under a key of a map; null when absent or when this is not a map.
  const Valor* em(const QString& chave) const;

  // Appends to a list, or sets a key of a map (replacing an existing key in place).
  void acrescentar(Valor v);
  void definir(const QString& chave, Valor v);

  // Structural equality: same kind, same contents, same key order.
  friend bool operator==(const Valor& a, const Valor& b);

private:
  Tipo _tipo = Tipo::nulo;
  bool _booleano = false;
  qint64 _inteiro = 0;
  double _real = 0;
  QString _texto;
  std::vector<Valor> _itens;
  std::vector<QString> _chaves;
};

// Text forms of values.
QString canonico(const Valor& v);
QString exibir(const Valor& v);
// Compact JSON as code texts write values: no blanks, JSON.stringify escapes, whole reals as 15.0.
QString json(const Valor& v);
// A text as a JSON string literal with JSON.stringify's escapes.
QString textoJson(const QString& t);
// A double as JavaScript's Number.prototype.toString writes it (shortest round-trip form).
QString numeroJs(double x);

// Reads JSON text (as JSON.stringify writes it). Numbers without fraction or exponent that fit
// in 64 bits become whole numbers, the rest reals; maps keep the order of the text.
std::optional<Valor> lerJson(const QString& texto);
