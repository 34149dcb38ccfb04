#include "domain/construtores.h"

QString escolher(Aleatorio& a, std::initializer_list<const char*> lista) {
  return QString::fromUtf8(*(lista.begin() + a.inteiro(static_cast<qint64>(lista.size()))));
}

qint64 entre(Aleatorio& a, qint64 minimo, qint64 maximo) {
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
  return QStringLiteral("(() => { const __s = []; const __log = console.log; console.log = (...a) => "
                        "__s.push(a.map(String).join(\" \").trimEnd()); try { ") +
         trecho + QStringLiteral("; } finally { console.log = __log; } return __s.join(\"\\n\"); })()");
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
