#pragma once

#include "domain/modelo.h"

#include <QString>

#include <map>

class QSqlQuery;

// The query that reads every stored memory state, and the reading of its rows.
inline const QString consultaDeEstados = QStringLiteral(
    "SELECT conceito_id, estabilidade, dificuldade, repeticoes, lapsos, proxima_revisao, ultima_nota "
    "FROM estado_memoria");

// Every row of an executed consultaDeEstados, by concept id. Throws ErroBanco saying `acao` when
// the rows cannot be read.
std::map<QString, EstadoMemoria> estadosDaConsulta(QSqlQuery& consulta, const QString& acao);
