#include "arena/leitura_batalha.h"

namespace {

const QString marcador = QStringLiteral("@@ARENA@@");

// The battle never started or its events were lost: one end event with the phase's own numbers.
ResultadoBatalha semEventos(const Fase& fase, std::optional<QString> motivo) {
  EventoArena fim;
  fim.t = QStringLiteral("fim");
  fim.texto = std::move(motivo);
  fim.heroi = fase.heroi.hp;
  for (const Unidade& u : fase.inimigos) {
    fim.hpInimigos.push_back(u.hp);
    fim.carregandoInimigos.push_back(false);
  }
  return ResultadoBatalha{{fim}, fase.inimigos};
}

// The events after the marker, or none when they cannot all be read.
std::optional<std::vector<EventoArena>> lerEventos(const QString& texto) {
  const auto lido = lerJson(texto);
  if (!lido || lido->tipo() != Valor::Tipo::lista || lido->itens().empty())
    return std::nullopt;
  std::vector<EventoArena> eventos;
  for (const Valor& item : lido->itens()) {
    auto evento = EventoArena::deJson(item);
    if (!evento)
      return std::nullopt;
    eventos.push_back(std::move(*evento));
  }
  return eventos;
}

} // namespace

ResultadoBatalha lerBatalha(const Fase& fase, const ResultadoExecucao& execucao) {
  // A fatal run (Node missing, killed at the time-out) never reached the simulator's exit
  // handler, so a marker in its output can only be the program's own.
  const qsizetype onde = execucao.fatal ? -1 : execucao.stdout.lastIndexOf(marcador);
  if (onde < 0) {
    std::optional<QString> motivo = execucao.fatal;
    if (!motivo && !execucao.stderr.isEmpty())
      motivo = execucao.stderr.section(u'\n', 0, 0);
    return semEventos(fase, std::move(motivo));
  }
  auto eventos = lerEventos(execucao.stdout.mid(onde + marcador.size()).trimmed());
  if (!eventos)
    return semEventos(fase, QStringLiteral("Não foi possível ler o resultado da batalha."));
  std::vector<Unidade> roster = fase.inimigos;
  for (const EventoArena& e : *eventos)
    if (e.t == u"inicio") {
      roster = e.inimigos;
      break;
    }
  return ResultadoBatalha{std::move(*eventos), std::move(roster)};
}
