#pragma once

#include "atualizacao/assinatura.h"

#include <QByteArray>
#include <QString>

// The release key as the settings give it; fails with FalhaAtualizacao when there is none or it is
// no minisign public key.
ChavePublica chaveDasVersoes(const QString& texto);

// Reads a release's signature file and checks, before the installer is fetched, that `chave` made
// it, that its trusted comment was signed along with it, and that the version it names is the
// release's and newer than the running one. Fails with FalhaAtualizacao, saying which check failed.
Assinatura conferirAssinatura(const QByteArray& arquivo, const ChavePublica& chave,
                              const QString& versaoDaRelease, const QString& versaoAtual);
