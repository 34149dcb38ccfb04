#include "conducao_teste.h"

#include "atualizacao/estado_atualizacao.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWidget>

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

constexpr int tentativas = 200;

// The entry builds the updater's state inside the main window after this library is loaded; it is
// looked for on the event loop's first turns.
void procurar(int restantes) {
  const QString diario = qEnvironmentVariable(qPrintable(ConducaoDeTeste::variavel()));
  if (diario.isEmpty())
    return;
  for (QWidget* janela : QApplication::topLevelWidgets()) {
    if (auto* estado = janela->findChild<EstadoAtualizacao*>()) {
      new ConducaoDeTeste(*estado, diario);
      return;
    }
  }
  if (restantes > 0)
    QTimer::singleShot(50, qApp, [restantes] { procurar(restantes - 1); });
}

// Runs when the host loads the library, after the application object exists.
void anexar() {
  QTimer::singleShot(0, qApp, [] { procurar(tentativas); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(anexar)

ConducaoDeTeste::ConducaoDeTeste(EstadoAtualizacao& estado, QString diario)
    : QObject(&estado), _estado(estado), _diario(std::move(diario)) {
  connect(&_estado, &EstadoAtualizacao::mudou, this, [this] {
    _registrar();
    _agir();
  });
  // The start-up check began before this was attached: its present stage is the first line.
  _registrar();
  _agir();
}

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
  QFile arquivo(_diario);
  if (arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
    arquivo.write(QJsonDocument(linha).toJson(QJsonDocument::Compact) + '\n');
}

void ConducaoDeTeste::_agir() {
  if (_estado.etapa() == EtapaAtualizacao::disponivel && !_baixou) {
    _baixou = true;
    _estado.baixar();
  } else if (_estado.etapa() == EtapaAtualizacao::pronto) {
    _estado.instalar();
  }
}
