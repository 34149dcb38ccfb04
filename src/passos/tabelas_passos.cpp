/*
 * Turns the JSON tables that come with an instrumented program into typed vectors and looks
 * entries up in them by index. ler insists only on the positions; another table that is absent
 * simply stays empty. Trechos run parallel to positions, so one index finds both a place and what
 * stands there. A lookup outside its table yields an empty entry, which lets -1 mean "none"
 * throughout.
 */
#include "passos/tabelas_passos.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The fallback is a static, one per type, so the reference returned for a bad index outlives the
// call.
template <typename T> const T& emOuVazio(const std::vector<T>& v, int i) {
  static const T vazio{};
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : vazio;
}

QStringList textos(const QJsonValue& v) {
  QStringList r;
  for (const QJsonValue& item : v.toArray())
    if (item.isString())
      r << item.toString();
  return r;
}

// toInt(-1) also turns a number that is not whole, such as 2.5, into -1.
int inteiro(const QJsonObject& o, const char* chave) {
  const QJsonValue v = o.value(QLatin1String(chave));
  return v.isDouble() ? v.toInt(-1) : -1;
}

} // namespace

Posicao TabelasPassos::posicao(int i) const {
  return emOuVazio(posicoes, i);
}

const TrechoPasso& TabelasPassos::trecho(int i) const {
  return emOuVazio(trechos, i);
}

const FuncaoInstrumentada& TabelasPassos::funcao(int i) const {
  return emOuVazio(funcoes, i);
}

const EscopoInstrumentado& TabelasPassos::escopo(int i) const {
  return emOuVazio(escopos, i);
}

std::optional<TabelasPassos> TabelasPassos::ler(const QJsonObject& objeto) {
  const QJsonValue posicoes = objeto.value(QLatin1String("posicoes"));
  if (!posicoes.isArray())
    return std::nullopt;
  TabelasPassos t;
  for (const QJsonValue& p : posicoes.toArray()) {
    const QJsonArray a = p.toArray();
    // One malformed position rejects all the tables: skipping it would shift every later index.
    if (a.size() != 4)
      return std::nullopt;
    t.posicoes.push_back(Posicao{a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()});
  }
  for (const QJsonValue& v : objeto.value(QLatin1String("trechos")).toArray()) {
    const QJsonObject o = v.toObject();
    const QJsonValue alvos = o.value(QLatin1String("a"));
    t.trechos.push_back(TrechoPasso{
        o.value(QLatin1String("t")).toString(), textos(alvos), o.value(QLatin1String("x")).toString(),
        o.value(QLatin1String("o")).toString(), inteiro(o, "l"), o.value(QLatin1String("e")).toBool()});
  }
  // Keeps the two tables the same length: with 5 positions and 3 trechos, the last two places get
  // empty trechos, and any surplus is cut.
  t.trechos.resize(t.posicoes.size());
  for (const QJsonValue& v : objeto.value(QLatin1String("funcoes")).toArray()) {
    const QJsonObject o = v.toObject();
    t.funcoes.push_back(FuncaoInstrumentada{
        o.value(QLatin1String("nome")).toString(), textos(o.value(QLatin1String("parametros"))),
        o.value(QLatin1String("tipo")).toString(), o.value(QLatin1String("assincrona")).toBool(),
        o.value(QLatin1String("gerador")).toBool(), o.value(QLatin1String("argumentos")).toBool(),
        inteiro(o, "cabecalho"), inteiro(o, "fim")});
  }
  for (const QJsonValue& v : objeto.value(QLatin1String("escopos")).toArray()) {
    const QJsonObject o = v.toObject();
    t.escopos.push_back(EscopoInstrumentado{o.value(QLatin1String("tipo")).toString(),
                                            textos(o.value(QLatin1String("nomes"))), inteiro(o, "funcao")});
  }
  return t;
}
