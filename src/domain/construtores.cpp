/*
 * Gives exercise generators their random picks and turns pairs into test lists. Value tests keep
 * the call as written, while output tests pass each snippet through capturarSaida, which inserts
 * it into a JavaScript template loaded once.
 */
#include "domain/construtores.h"

#include "domain/texto_embutido.h"

// The resource's name is global; its registration must be named outside any namespace.
static void registrarTextoDaCaptura() {
  Q_INIT_RESOURCE(construtores_js);
}

QString escolher(Aleatorio& a, std::initializer_list<const char*> lista) {
  return QString::fromUtf8(*(lista.begin() + a.inteiro(static_cast<qint64>(lista.size()))));
}

qint64 entre(Aleatorio& a, qint64 minimo, qint64 maximo) {
  // For 3 to 7 this draws from five values, 0 to 4, and shifts them to 3 to 7.
  return minimo + a.inteiro(maximo - minimo + 1);
}

std::vector<Teste> testes(const std::vector<std::pair<QString, Valor>>& pares) {
  std::vector<Teste> r;
  r.reserve(pares.size());
  for (size_t i = 0; i < pares.size(); ++i)
    r.push_back(Teste{pares[i].first, pares[i].second, i > 0, std::nullopt, false});
  return r;
}

QString capturarSaida(const QString& trecho) {
  // The file's opening comment stays out of every test's call.
  static const QString modelo = [] {
    // Registration must come before the read, because textoEmbutido ends the program when the
    // resource cannot be opened.
    registrarTextoDaCaptura();
    const QString texto = textoEmbutido(QStringLiteral(":/js/captura_saida.mjs"));
    return texto.mid(texto.indexOf(QStringLiteral("\n(")) + 1).trimmed();
  }();
  QString r = modelo;
  const QString marca = QStringLiteral("__TRECHO__");
  // Replacing by position touches just the first marker, so a snippet containing the same word
  // goes in unchanged.
  return r.replace(r.indexOf(marca), marca.size(), trecho);
}

std::vector<Teste> testesSaida(const std::vector<std::pair<QString, QStringList>>& pares) {
  std::vector<Teste> r;
  r.reserve(pares.size());
  for (size_t i = 0; i < pares.size(); ++i) {
    const auto& [trecho, linhas] = pares[i];
    r.push_back(Teste{capturarSaida(trecho), Valor(linhas.join(u'\n')), i > 0, trecho, true});
  }
  return r;
}
