/*
 * Picks the wording of the start page's cards from catalogues and lists of finished ids passed in
 * as arguments. It holds no state, so equal arguments give equal texts.
 */
#include "ui/inicio/textos_inicio.h"

#include "arena/fases.h"
#include "curso/licoes.h"

#include <algorithm>

namespace {

// Walks the catalogue rather than the ids, so an id stored twice counts once and the result never
// exceeds the catalogue's size.
template <typename T> int contarNaLista(const std::vector<T>& itens, const QStringList& ids) {
  return static_cast<int>(
      std::count_if(itens.begin(), itens.end(), [&](const T& i) { return ids.contains(i.id); }));
}

} // namespace

namespace textos_inicio {

int licoesFeitas(const std::vector<Licao>& licoes, const QStringList& concluidas) {
  return contarNaLista(licoes, concluidas);
}

QString resumoCurso(int feitas, int total) {
  return QStringLiteral("%1 de %2 lições concluídas").arg(feitas).arg(total);
}

// With lessons a, b, c and a and c done, the button names b: the first gap counts, not the lesson
// after the last one done. An empty catalogue gives "Rever o curso".
QString botaoCurso(const std::vector<Licao>& licoes, const QStringList& concluidas) {
  const auto proxima =
      std::find_if(licoes.begin(), licoes.end(), [&](const Licao& l) { return !concluidas.contains(l.id); });
  if (proxima == licoes.end())
    return QStringLiteral("Rever o curso");
  if (licoesFeitas(licoes, concluidas) == 0)
    return QStringLiteral("Começar o curso");
  return QStringLiteral("Continuar: ") + proxima->titulo;
}

QString botaoTreino(qsizetype pendentes, std::optional<Nivel> nivel) {
  const QString texto =
      pendentes > 0 ? QStringLiteral("Treinar agora (%1)").arg(pendentes) : QStringLiteral("Abrir o treino");
  return nivel ? texto + QStringLiteral(" · ") + rotulo(*nivel) : texto;
}

int fasesGanhas(const std::vector<Fase>& fases, const QStringList& vencidas) {
  return contarNaLista(fases, vencidas);
}

QString botaoArena(const std::vector<Fase>& fases, const QStringList& vencidas) {
  const int ganhas = fasesGanhas(fases, vencidas);
  // Tested before the all-won case, so an empty catalogue, where both hold, gives "Entrar na
  // arena".
  if (ganhas == 0)
    return QStringLiteral("Entrar na arena");
  if (ganhas == static_cast<int>(fases.size()))
    return QStringLiteral("Rejogar as fases");
  return QStringLiteral("Continuar a luta");
}

} // namespace textos_inicio
