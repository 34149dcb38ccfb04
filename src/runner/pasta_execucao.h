#pragma once

#include "runner/pasta_privada.h"

#include <QString>

#include <optional>

// Where the learner's runs live: $XDG_RUNTIME_DIR/lumora when that folder exists and is safe, else
// lumora/execucoes in the user's cache folder; made 0700, and never under a folder that anyone else
// may write to, so that a bare import finds only what the user installed (Node looks for packages
// in every folder above the run). The reason when neither can be had.
CaminhoOuMotivo baseDasExecucoes();

// "Não foi possível preparar a execução: " followed by `motivo` and a full stop.
QString mensagemDePreparo(const QString& motivo);

// One run's folder, lumora_XXXXXX under baseDasExecucoes(), removed with everything in it when the
// object goes, wherever the run moved it and never through a link (removerPasta). Its path is
// canonical: no link anywhere in it.
class PastaDeExecucao {
public:
  PastaDeExecucao();
  ~PastaDeExecucao();
  PastaDeExecucao(const PastaDeExecucao&) = delete;
  PastaDeExecucao& operator=(const PastaDeExecucao&) = delete;

  // Why the folder or one of its files could not be made; none while all is well.
  const std::optional<QString>& motivo() const { return _motivo; }
  const QString& caminho() const { return _caminho; }
  QString arquivo(const QString& nome) const;
  // Writes a new file `nome` of the folder, readable and writable by the user alone. False, with
  // motivo() set, when it cannot (a full disk, say).
  bool gravar(const QString& nome, const QString& texto);

private:
  QString _caminho;
  int _fd = -1;
  std::optional<QString> _motivo;
};
