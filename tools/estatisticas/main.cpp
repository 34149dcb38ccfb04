// lumora-estatisticas [--banco ARQUIVO] [--agora MS]
//   Prints the learner's statistics as one JSON object (keys retencao, conhecimento, previsao,
//   calendario, evolucao, calibracao, conceitos), computed from the store file as the statistics
//   screen does. ARQUIVO defaults to the program's own "lumora.db"; MS is the controller's clock in
//   milliseconds since the epoch, by default the real clock plus the file's simulated days. The
//   file is only read. Exit status 1, with a message, when it cannot be.
#include "../console.h"
#include "data/banco.h"
#include "data/erro_banco.h"
#include "data/leitura_estatisticas.h"
#include "domain/catalogo/catalogo.h"
#include "estatisticas/curva.h"
#include "estatisticas/estatisticas.h"
#include "estatisticas/json_estatisticas.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
  QCommandLineParser opcoes;
  opcoes.setApplicationDescription(QStringLiteral("Estatísticas do Lumora em JSON."));
  opcoes.addHelpOption();
  const QCommandLineOption banco(QStringLiteral("banco"), QStringLiteral("O arquivo do banco de dados."),
                                 QStringLiteral("ARQUIVO"));
  const QCommandLineOption agora(QStringLiteral("agora"),
                                 QStringLiteral("O relógio do treino, em milissegundos desde 1970 (UTC)."),
                                 QStringLiteral("MS"));
  opcoes.addOption(banco);
  opcoes.addOption(agora);
  opcoes.process(app);
  if (!opcoes.positionalArguments().isEmpty()) {
    erro() << "lumora-estatisticas: argumento inesperado: " << opcoes.positionalArguments().first() << '\n';
    return 1;
  }
  bool numero = true;
  const qint64 momento = opcoes.isSet(agora) ? opcoes.value(agora).toLongLong(&numero) : 0;
  if (!numero) {
    erro() << "lumora-estatisticas: --agora espera um número inteiro de milissegundos\n";
    return 1;
  }
  try {
    const QString arquivo = opcoes.isSet(banco) ? opcoes.value(banco) : Banco::arquivoPadrao();
    LeituraEstatisticas leitura = lerEstatisticas(arquivo);
    const qint64 relogio =
        opcoes.isSet(agora) ? momento : QDateTime::currentMSecsSinceEpoch() + leitura.offsetDias * msPorDia;
    const Estatisticas e = calcularEstatisticas(conceitos(), std::move(leitura.dados), relogio);
    saida() << json(valorDasEstatisticas(e)) << '\n';
  } catch (const ErroBanco& e) {
    erro() << "lumora-estatisticas: " << e.texto() << '\n';
    return 1;
  }
  return 0;
}
