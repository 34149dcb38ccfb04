/*
 * Turns the computed statistics into a tree of lists and maps. Small helpers convert the parts
 * that repeat or nest, and valorDasEstatisticas assembles their results under the top-level keys.
 * Nothing is calculated here; a figure that is none becomes an empty Valor, which keeps it
 * distinct from a real 0.
 */
#include "estatisticas/json_estatisticas.h"

#include "estatisticas/estatisticas.h"

namespace {

// The key stays in the map even when the figure is none, so a reader finds the same keys for every
// row.
template <typename T> Valor opcional(const std::optional<T>& v) {
  return v ? Valor(*v) : Valor();
}

Valor data(const QDate& d) {
  return d.toString(Qt::ISODate);
}

// These strings are part of the output format, so renaming an enum member must not change them by
// accident. The switch has no default, which lets compilers warn about a member left out; a value
// outside the enum gives an empty string.
QString nomeDaFaixa(Faixa f) {
  switch (f) {
  case Faixa::novo: return QStringLiteral("novo");
  case Faixa::curto: return QStringLiteral("curto");
  case Faixa::medio: return QStringLiteral("medio");
  case Faixa::longo: return QStringLiteral("longo");
  }
  return {};
}

// The keys come from the periods themselves, so a period added or renamed in the statistics shows
// up here without a change. This helper overloads the retencao that takes a Historico; the
// argument type picks between them.
Valor retencao(const std::array<Periodo, 5>& periodos) {
  std::vector<Valor::Par> pares;
  for (const Periodo& p : periodos)
    pares.emplace_back(p.chave, Valor::mapa({{QStringLiteral("revisoes"), p.taxas.revisoes},
                                             {QStringLiteral("lembrou"), opcional(p.taxas.lembrou)},
                                             {QStringLiteral("dePrimeira"), opcional(p.taxas.dePrimeira)}}));
  return Valor::mapa(pares);
}

Valor calibracao(const Calibracao& c) {
  Valor faixas = Valor::lista();
  // Empty bands are written too, with 0 reviews and null measures, so the list has five entries in
  // ascending order. The interval becomes a list of two numbers, lower end first.
  for (const FaixaCalibracao& f : c.faixas)
    faixas.acrescentar(
        Valor::mapa({{QStringLiteral("de"), f.de},
                     {QStringLiteral("ate"), f.ate},
                     {QStringLiteral("revisoes"), f.revisoes},
                     {QStringLiteral("previsto"), opcional(f.previsto)},
                     {QStringLiteral("medido"), opcional(f.medido)},
                     {QStringLiteral("ic"), f.ic ? Valor::lista({f.ic->de, f.ic->ate}) : Valor()}}));
  return Valor::mapa({{QStringLiteral("faixas"), faixas},
                      {QStringLiteral("revisoes"), c.revisoes},
                      {QStringLiteral("logLoss"), opcional(c.logLoss)},
                      {QStringLiteral("logLossBase"), opcional(c.logLossBase)},
                      {QStringLiteral("rmseFaixas"), opcional(c.rmseFaixas)}});
}

Valor conceito(const LinhaConceito& l) {
  return Valor::mapa({{QStringLiteral("id"), l.id},
                      {QStringLiteral("titulo"), l.titulo},
                      {QStringLiteral("nivel"), nome(l.nivel)},
                      {QStringLiteral("faixa"), nomeDaFaixa(l.faixa)},
                      {QStringLiteral("estabilidade"), opcional(l.estabilidade)},
                      {QStringLiteral("dificuldade"), opcional(l.dificuldade)},
                      {QStringLiteral("proximaRevisao"), opcional(l.proximaRevisao)},
                      {QStringLiteral("ultimaNota"), opcional(l.ultimaNota)},
                      {QStringLiteral("revisoes"), l.revisoes},
                      {QStringLiteral("lapsos"), l.lapsos},
                      {QStringLiteral("lembrou"), opcional(l.lembrou)}});
}

} // namespace

// The local lists hide the functions of the same name inside this body. A local called retencao,
// calibracao or conceito would hide the helper called here and break the build.
Valor valorDasEstatisticas(const Estatisticas& e) {
  // The position carries the day: entry 0 is today, entry 1 tomorrow.
  Valor previsao = Valor::lista();
  for (const qint64 n : e.previsao)
    previsao.acrescentar(n);
  Valor calendario = Valor::lista();
  for (const DiaDeRevisoes& d : e.calendario)
    calendario.acrescentar(
        Valor::mapa({{QStringLiteral("data"), data(d.data)}, {QStringLiteral("revisoes"), d.revisoes}}));
  Valor evolucao = Valor::lista();
  for (const PontoEvolucao& p : e.evolucao)
    evolucao.acrescentar(Valor::mapa({{QStringLiteral("data"), data(p.data)},
                                      {QStringLiteral("revisoes"), p.revisoes},
                                      {QStringLiteral("lembrou"), opcional(p.lembrou)}}));
  Valor conceitos = Valor::lista();
  for (const LinhaConceito& l : e.conceitos)
    conceitos.acrescentar(conceito(l));
  // Only the expected number of recalled concepts is written for conhecimento; the catalogue's
  // size is not.
  return Valor::mapa({{QStringLiteral("retencao"), retencao(e.retencao)},
                      {QStringLiteral("conhecimento"), e.conhecimento.lembrados},
                      {QStringLiteral("previsao"), previsao},
                      {QStringLiteral("calendario"), calendario},
                      {QStringLiteral("evolucao"), evolucao},
                      {QStringLiteral("calibracao"), calibracao(e.calibracao)},
                      {QStringLiteral("conceitos"), conceitos}});
}
