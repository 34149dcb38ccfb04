#pragma once

#include <QString>

#include <chrono>
#include <optional>

// The updater's settings: build-time defaults, overridden by the settings file beside the program.
struct ConfiguracaoAtualizacao {
  // Scheme and host of the release service's REST API, without a trailing slash.
  QString enderecoApi;
  // "owner/name"; empty turns the updater off.
  QString repositorio;
  // A secret: sent only to enderecoApi's host, never logged, shown or written.
  std::optional<QString> tokenAtualizacao;
  QString versaoAtual;
  // Limits of one request: establishing the connection, and waiting for the response.
  std::chrono::milliseconds limiteConexao{10000};
  std::chrono::milliseconds limiteResposta{15000};

  // Name of the settings file looked for beside the program.
  static QString nomeArquivo();
  static ConfiguracaoAtualizacao padrao();
  // The defaults with the keys found in the settings file of `pasta` (the program's folder when
  // empty). A missing or unreadable file leaves the defaults.
  static ConfiguracaoAtualizacao carregar(const QString& pasta = {});
};
