#pragma once

#include "domain/modelo.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct Fase;
struct Licao;

// What the start page's cards say, worked out from the stored progress and the catalogues.
namespace textos_inicio {

// The lessons of `licoes` whose id is in `concluidas`; ids no lesson has are not counted.
int licoesFeitas(const std::vector<Licao>& licoes, const QStringList& concluidas);
// "3 de 10 lições concluídas".
QString resumoCurso(int feitas, int total);
// "Começar o curso" with none done, "Rever o curso" with all done, else "Continuar: " and the
// title of the first lesson, in course order, not done yet.
QString botaoCurso(const std::vector<Licao>& licoes, const QStringList& concluidas);
// "Treinar agora (N)" with reviews due, "Abrir o treino" without; followed by " · " and the level
// when the training shows only one level ("Treinar agora (6) · Avançado"), since its count is then
// that level's.
QString botaoTreino(qsizetype pendentes, std::optional<Nivel> nivel = std::nullopt);
// The phases of `fases` whose id is in `vencidas`; ids no phase has are not counted.
int fasesGanhas(const std::vector<Fase>& fases, const QStringList& vencidas);
// "Entrar na arena" with none won, "Rejogar as fases" with all won, else "Continuar a luta".
QString botaoArena(const std::vector<Fase>& fases, const QStringList& vencidas);

} // namespace textos_inicio
