/*
 * Joins the catalogue with the stored memory states and the review history to get the expected
 * knowledge, the forecast of due reviews and the table of concepts. Each function walks the
 * catalogue, so states and reviews of concepts outside it are ignored. All three look states up
 * through estadoDe, which makes them agree on which concepts count as learned.
 */
#include "estatisticas/conceitos.h"

#include "estatisticas/curva.h"
#include "estatisticas/dias_locais.h"

#include <cmath>

namespace {

// The concept's memory state when it has one.
const EstadoMemoria* estadoDe(const std::map<QString, EstadoMemoria>& estados, const QString& id) {
  const auto e = estados.find(id);
  // A stored state with no repetitions is treated like a missing one. The pointer refers into the
  // map, so it holds only while that entry exists.
  return e != estados.end() && e->second.repeticoes > 0 ? &e->second : nullptr;
}

} // namespace

Conhecimento conhecimento(const std::vector<Conceito>& catalogo,
                          const std::map<QString, EstadoMemoria>& estados, const Historico& h, qint64 agora) {
  Conhecimento c{0, static_cast<qint64>(catalogo.size())};
  for (const Conceito& conceito : catalogo) {
    const EstadoMemoria* e = estadoDe(estados, conceito.id);
    if (!e)
      continue;
    // The schedule puts the next review one stability after the last; a state without stored
    // reviews still tells when that was.
    const auto resumo = h.conceitos.constFind(conceito.id);
    // Going back from the due time: due on day 30 with stability 10 means the last review was on
    // day 20.
    const qint64 ultima = resumo != h.conceitos.cend()
                              ? resumo->ultimaRevisao
                              : e->proximaRevisao - std::llround(e->estabilidade * msPorDia);
    // A stability the curve rejects adds 0 instead of spoiling the sum.
    c.lembrados += recordacao(double(agora - ultima) / msPorDia, e->estabilidade).value_or(0);
  }
  return c;
}

std::array<qint64, diasDaPrevisao> previsao(const std::vector<Conceito>& catalogo,
                                            const std::map<QString, EstadoMemoria>& estados,
                                            const DiasLocais& dias) {
  std::array<qint64, diasDaPrevisao> contagem{};
  for (const Conceito& conceito : catalogo) {
    const EstadoMemoria* e = estadoDe(estados, conceito.id);
    if (!e)
      continue;
    // Overdue concepts have negative days and are moved to today. With a range of 29 days ahead,
    // anything later gives 30 and is left out below.
    const int dia = std::max(dias.dia(e->proximaRevisao), 0);
    if (dia < diasDaPrevisao)
      ++contagem[static_cast<std::size_t>(dia)];
  }
  return contagem;
}

std::vector<LinhaConceito> tabelaDeConceitos(const std::vector<Conceito>& catalogo,
                                             const std::map<QString, EstadoMemoria>& estados,
                                             const Historico& h) {
  std::vector<LinhaConceito> linhas;
  linhas.reserve(catalogo.size());
  for (const Conceito& conceito : catalogo) {
    LinhaConceito l;
    l.id = conceito.id;
    l.titulo = conceito.titulo;
    l.nivel = conceito.nivel;
    if (const EstadoMemoria* e = estadoDe(estados, conceito.id)) {
      l.faixa = faixa(*e);
      l.estabilidade = e->estabilidade;
      l.dificuldade = e->dificuldade;
      l.proximaRevisao = e->proximaRevisao;
      l.ultimaNota = e->ultimaNota;
      l.lapsos = e->lapsos;
    }
    // A concept without reviews gets a default summary with zero counts, so its fraction stays
    // none and nothing is divided by zero.
    const ResumoConceito r = h.conceitos.value(conceito.id);
    l.revisoes = r.revisoes;
    if (r.revisoes > 0)
      l.lembrou = double(r.lembrou) / r.revisoes;
    linhas.push_back(std::move(l));
  }
  return linhas;
}
