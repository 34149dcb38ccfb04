/*
 * Turns the updater's state changes into a log and into the next step, so that an update can run
 * from offer to installation unattended. Each mudou() first appends a line describing the state
 * and then may call baixar() or instalar() on the same object. Recording has to come first:
 * baixar() emits mudou() from inside the call, so acting first would log the later stage before
 * the earlier one.
 */
#include "atualizacao/conducao_teste.h"

#include "atualizacao/estado_atualizacao.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString nomeDaEtapa(EtapaAtualizacao etapa) {
  switch (etapa) {
  case EtapaAtualizacao::parado: return QStringLiteral("parado");
  case EtapaAtualizacao::verificando: return QStringLiteral("verificando");
  case EtapaAtualizacao::emDia: return QStringLiteral("emDia");
  case EtapaAtualizacao::disponivel: return QStringLiteral("disponivel");
  case EtapaAtualizacao::baixando: return QStringLiteral("baixando");
  case EtapaAtualizacao::pronto: return QStringLiteral("pronto");
  case EtapaAtualizacao::erro: return QStringLiteral("erro");
  }
  return {};
}

} // namespace

void ConducaoDeTeste::seHouverVariavel(EstadoAtualizacao& estado) {
  const QString diario = qEnvironmentVariable(qPrintable(variavel()));
  // The new object is a child of `estado`, which deletes it; nothing else keeps a pointer to it.
  if (!diario.isEmpty())
    new ConducaoDeTeste(estado, diario);
}

ConducaoDeTeste::ConducaoDeTeste(EstadoAtualizacao& estado, QString diario)
    : QObject(&estado), _estado(estado), _diario(std::move(diario)) {
  connect(&_estado, &EstadoAtualizacao::mudou, this, [this] {
    _registrar();
    _agir();
  });
}

// Entering baixando is still logged, because baixar() resets the progress to 0.0 before it emits;
// a report of 0.25 is dropped.
void ConducaoDeTeste::_registrar() {
  // Progress reports would only make the file long; the stages tell the story.
  if (_estado.etapa() == EtapaAtualizacao::baixando && _estado.progresso() > 0.0)
    return;
  const auto& oferta = _estado.atualizacao();
  const QJsonObject linha{
      {QStringLiteral("pid"), QCoreApplication::applicationPid()},
      {QStringLiteral("versaoAtual"), _estado.versaoAtual()},
      {QStringLiteral("etapa"), nomeDaEtapa(_estado.etapa())},
      {QStringLiteral("oferta"), oferta ? QJsonValue(oferta->versao) : QJsonValue()},
      {QStringLiteral("erro"), _estado.erro() ? QJsonValue(*_estado.erro()) : QJsonValue()},
  };
  // Opened and closed for each line, so the line is written out before _agir() can end the
  // program.
  QFile arquivo(_diario);
  if (arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
    arquivo.write(QJsonDocument(linha).toJson(QJsonDocument::Compact) + '\n');
}

void ConducaoDeTeste::_agir() {
  // The flag allows one download: a later check that ends in disponivel again starts nothing.
  if (_estado.etapa() == EtapaAtualizacao::disponivel && !_baixou) {
    _baixou = true;
    _estado.baixar();
  } else if (_estado.etapa() == EtapaAtualizacao::pronto) {
    _estado.instalar();
  }
}
