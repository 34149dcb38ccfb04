/*
 * Reads by position, so the column order of consultaDeEstados and the indexes here must change
 * together.
 */
#include "data/linhas_estado.h"

#include "data/erro_banco.h"

#include <QSqlError>
#include <QSqlQuery>

std::map<QString, EstadoMemoria> estadosDaConsulta(QSqlQuery& consulta, const QString& acao) {
  std::map<QString, EstadoMemoria> estados;
  while (consulta.next()) {
    EstadoMemoria e(consulta.value(0).toString());
    e.estabilidade = consulta.value(1).toDouble();
    e.dificuldade = consulta.value(2).toDouble();
    e.repeticoes = consulta.value(3).toLongLong();
    e.lapsos = consulta.value(4).toLongLong();
    e.proximaRevisao = consulta.value(5).toLongLong();
    // A null grade leaves ultimaNota as constructed; converting it would give 0, a grade never
    // stored.
    if (!consulta.isNull(6))
      e.ultimaNota = consulta.value(6).toLongLong();
    estados.insert_or_assign(e.conceitoId, std::move(e));
  }
  // Also reached when a read fails midway, so no partial map is returned.
  if (consulta.lastError().isValid())
    throw falhaSql(acao, consulta.lastError());
  return estados;
}
