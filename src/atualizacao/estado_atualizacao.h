#pragma once

#include "atualizacao/atualizacao.h"
#include "atualizacao/configuracao.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class Atualizador;

enum class EtapaAtualizacao { parado, verificando, emDia, disponivel, baixando, pronto, erro };

// The updater's observable state, shown by the update notice and the version footer. Every stage
// change and every progress report emits mudou() once.
class EstadoAtualizacao : public QObject {
  Q_OBJECT

public:
  // Creates the worker and starts a silent check, unless no repository is configured.
  explicit EstadoAtualizacao(ConfiguracaoAtualizacao configuracao = ConfiguracaoAtualizacao::carregar(),
                             QObject* parent = nullptr);

  Atualizador& atualizador() const { return *_atualizador; }
  const QString& versaoAtual() const;
  // Whether a newer version is installed by the program or downloaded by hand from its page.
  FormaDeAtualizar forma() const;
  EtapaAtualizacao etapa() const { return _etapa; }
  // The newer release found by the last successful check.
  const std::optional<Atualizacao>& atualizacao() const { return _atualizacao; }
  // The downloaded and verified installer.
  const std::optional<QString>& arquivo() const { return _arquivo; }
  // Download progress, 0 to 1.
  double progresso() const { return _progresso; }
  // Text of the last failure.
  const std::optional<QString>& erro() const { return _erro; }

  // Asks for the latest release. A failed silent check, or one with no release known, leaves the
  // stage `parado` (the footer shows the error); otherwise a failure is the stage `erro`.
  QCoro::Task<> verificar(bool silencioso = false);
  // Downloads and verifies the known release's installer; does nothing when none is known.
  QCoro::Task<> baixar();
  // Starts the verified installer and ends the program; in any stage but `pronto` nothing changes.
  // An installer that cannot be started is the stage `erro` with its reason.
  void instalar();

Q_SIGNALS:
  void mudou();

private:
  // A child, so that it dies after this object's guards are cleared.
  Atualizador* _atualizador;
  EtapaAtualizacao _etapa = EtapaAtualizacao::parado;
  std::optional<Atualizacao> _atualizacao;
  std::optional<QString> _arquivo;
  double _progresso = 0.0;
  std::optional<QString> _erro;
};
