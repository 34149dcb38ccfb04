#pragma once

#include "arena/evento_arena.h"
#include "arena/fase.h"
#include "audio/som.h"
#include "ui/componentes/tinta.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

// How the arena screen turns a battle's events into what it shows: log lines, popups, the
// animation counters of the fighters and sounds. Nothing here knows about widgets or timers.

enum class Modo {
  // The editor is shown.
  editando,
  // A battle is being played back.
  rodando,
  // The last event was applied.
  terminado,
};

// Fighter keys: the hero, the healer ally, the k-th recruit (from 0) and the enemies by their
// index in the roster (0 … n − 1).
namespace chave {
inline constexpr qint64 heroi = -1;
inline constexpr qint64 aliada = -2;
constexpr qint64 recruta(qint64 k) {
  return -10 - k;
}
} // namespace chave

// Muted terminal text of the battle log (the letter's JSON, a request's body, the log heading).
inline constexpr QRgb corApagada = 0xFF7F93A6;

struct LinhaRegistro {
  QString texto;
  // None: the terminal's own text colour.
  std::optional<Tinta> tinta;
};

// The latest popup of a fighter; a new serial restarts its animation even for the same text.
struct Popup {
  QString texto;
  Tinta tinta;
  qint64 serial = 0;
};

// The screen state a battle's playback builds up.
struct Cena {
  std::vector<LinhaRegistro> registro;
  // Attack and hit animation counters by fighter key; every increase starts that animation.
  std::map<qint64, qint64> golpes;
  std::map<qint64, qint64> tremores;
  std::map<qint64, Popup> popups;
  qint64 serialPopup = 0;
  // The hero shows the shield.
  bool defendendo = false;
  // The letter's JSON after a successful GET.
  std::optional<QString> cartaLida;
  // Times the state was cleared: a view of the log starts over when it changes.
  qint64 limpezas = 0;

  void registrar(QString texto, std::optional<Tinta> tinta = std::nullopt);
  void popup(qint64 chave, QString texto, Tinta tinta);
  // Everything but the popup serial, which keeps counting so a popup is never taken for an old one.
  void limpar();
};

// What applying an event asks of the screen besides the new state.
struct EfeitoEvento {
  std::optional<Som> som;
  // The sound plays also while skipping silently (the result of the battle).
  bool somSempre = false;
  // For "fim": "vitoria", "derrota", "erro" or "" when the event carries none.
  std::optional<QString> fim;
};

// What an event refers to: the open phase, the roster its enemy indexes point into, and the code
// that was fought (its lines give the error hints).
struct ContextoEvento {
  const Fase& fase;
  const std::vector<Unidade>& roster;
  const QString& codigo;
};

// Turns one event into screen state: counters, popups, log lines and the shield; the letter read.
EfeitoEvento aplicarEvento(Cena& cena, const EventoArena& evento, const ContextoEvento& contexto);

// How long the playback waits after an event before applying the next one, in milliseconds; at
// the fast speed ("2,5x") the value divided by 2.5, truncated.
int duracaoEvento(const EventoArena& evento, bool rapido);
// The wait before the first event, the same at both speeds.
inline constexpr int esperaInicial = 400;

// The n-th line (from 1) of the code, or "" outside it.
QString textoDaLinha(const QString& codigo, qint64 n);
// The `nome` of roster entry i, or "" when there is none.
QString nomeNoRoster(const std::vector<Unidade>& roster, std::optional<qint64> i);
// The recruit under the k-th class name of `aliados`, or null.
const Unidade* aliadoDe(const Fase& fase, const QStringList& aliados, std::optional<qint64> k);
// A text of the phase or of a hint with its code marks removed, for the plain battle log.
QString semCrases(QString texto);
