#pragma once

#include "atualizacao/atualizacao.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads the release service's "latest release" body (JSON): the release when it is newer than
// `versaoAtual` and carries a Linux installer ("Lumora-Setup-…-linux-x86_64.run"), otherwise none.
// Fails with FalhaAtualizacao when the body is not a release or the installer has no positive size.
// `repositorio` names the release page when the body gives none.
std::optional<Atualizacao> lerRelease(const QByteArray& corpo, const QString& versaoAtual,
                                      const QString& repositorio);

// The refusal of an installer whose announced size is not positive: without a size, a download
// could neither be checked for completeness nor stopped when it runs past it.
FalhaAtualizacao tamanhoInvalido(qint64 tamanho);

// An asset name reduced to a plain file name that stays inside the folder it is put in: the part
// after the last "/" or "\", control characters replaced; never empty, "." or "..".
QString nomeArquivoSeguro(const QString& nome);

// The hexadecimal digest written in a ".sha256" file: its first word, in lower case.
QString lerDigesto(const QByteArray& conteudo);
