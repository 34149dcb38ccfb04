#pragma once

#include <QString>

#include <chrono>
#include <optional>

// How this installation takes a newer version: its own updater downloads and runs the installer,
// or, where the user cannot write the program's folder (a system package), the user is sent to the
// release's page.
enum class FormaDeAtualizar { instalador, paginaDaVersao };

// The updater's settings: build-time defaults, overridden by the settings file beside the program.
struct ConfiguracaoAtualizacao {
  // Scheme and host of the release service's REST API, without a trailing slash.
  QString enderecoApi;
  // "owner/name"; empty turns the updater off.
  QString repositorio;
  // A secret: sent only to enderecoApi's host, never logged, shown or written.
  std::optional<QString> tokenAtualizacao;
  QString versaoAtual;
  // The minisign public key (base64 line) every installer must be signed with; empty when the
  // build carries none.
  QString chavePublica;
  FormaDeAtualizar forma = FormaDeAtualizar::instalador;
  // Limits of one request: establishing the connection, and waiting for the response.
  std::chrono::milliseconds limiteConexao{10000};
  std::chrono::milliseconds limiteResposta{15000};

  // Name of the settings file looked for beside the program.
  static QString nomeArquivo();
  // Name of the file a system package puts beside the program: such an installation is updated by
  // the system's package manager, never by the program itself.
  static QString marcaDePacoteDoSistema();
  static ConfiguracaoAtualizacao padrao();
  // The defaults with the keys found in the settings file of `pasta` (the program's folder when
  // empty), and the way this installation is updated. A missing or unreadable file leaves the
  // defaults.
  static ConfiguracaoAtualizacao carregar(const QString& pasta = {});

  // Whether enderecoApi may be asked at all: only over https, or plain http to this machine.
  bool enderecoSeguro() const;
};
