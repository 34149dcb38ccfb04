/*
 * Judges a release's signature file before the installer is there. The checks build on each other:
 * the file must parse, name the expected key, carry a comment that key confirms, and only then
 * does its version count. Each failed check throws, so reaching the return means that all of them
 * passed. The installer's bytes play no part here.
 */
#include "atualizacao/verificacao.h"

#include "atualizacao/atualizacao.h"

namespace {

FalhaAtualizacao cancelada(const QString& motivo) {
  return FalhaAtualizacao(motivo + QStringLiteral(" Atualização cancelada."));
}

} // namespace

ChavePublica chaveDasVersoes(const QString& texto) {
  // A missing key gets its own message, as the user can then only update by hand; a malformed one
  // is a settings error.
  if (texto.trimmed().isEmpty())
    throw FalhaAtualizacao(
        QStringLiteral("Esta cópia do Lumora não traz a chave pública das versões, então nenhuma "
                       "atualização pode ser conferida. Baixe a versão nova pela página do Lumora."));
  const auto chave = ChavePublica::ler(texto);
  if (!chave)
    throw cancelada(
        QStringLiteral("A chave pública das versões (chavePublica) não é uma chave do minisign."));
  return *chave;
}

Assinatura conferirAssinatura(const QByteArray& arquivo, const ChavePublica& chave,
                              const QString& versaoDaRelease, const QString& versaoAtual) {
  const auto assinatura = Assinatura::ler(arquivo);
  if (!assinatura)
    throw cancelada(QStringLiteral("A assinatura do instalador (.minisig) está danificada."));
  // An id proves nothing by itself. It is compared first so that a different key is reported with
  // both ids instead of as a general mismatch.
  if (assinatura->idChave != chave.id)
    throw cancelada(QStringLiteral("O instalador foi assinado com outra chave (%1), não com a chave das "
                                   "versões do Lumora (%2).")
                        .arg(assinatura->idTexto(), chave.idTexto()));
  if (!assinatura->comentarioConfere(chave))
    throw cancelada(QStringLiteral("O comentário confiável da assinatura não confere com a chave das "
                                   "versões do Lumora."));
  const auto versao = assinatura->versao();
  if (!versao)
    throw cancelada(QStringLiteral("A assinatura do instalador não diz de que versão ele é."));
  // Stops a genuine but old signature: with 1.3.0 running, one made for 1.2.0 is refused even if
  // the release announces 1.4.0.
  if (compararVersoes(*versao, versaoAtual) <= 0)
    throw cancelada(QStringLiteral("A assinatura é da versão %1, que não é mais nova que a instalada (%2).")
                        .arg(*versao, versaoAtual));
  // Compared as text, so "1.4" does not pass for "1.4.0".
  if (*versao != versaoDaRelease)
    throw cancelada(QStringLiteral("A assinatura é da versão %1, mas a release anuncia a %2.")
                        .arg(*versao, versaoDaRelease));
  return *assinatura;
}
