/*
 * Reads minisign keys and signatures and checks them with libsodium. Both ler functions test form
 * and lengths, then cut the decoded bytes into fields; they verify nothing. comentarioConfere and
 * arquivoConfere do the cryptographic work, each first requiring the key id to match. versao()
 * reads the comment without checking it, so its answer carries weight only after comentarioConfere
 * has returned true.
 */
#include "atualizacao/assinatura.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cstring>

#include <sodium.h>

namespace {

constexpr qsizetype tamanhoPedaco = 1024 * 1024;

bool sodioPronto() {
  // Safe to call more than once and from any thread; -1 only when the library cannot work at all.
  return sodium_init() >= 0;
}

std::optional<QByteArray> base64(const QByteArray& texto) {
  const auto r = QByteArray::fromBase64Encoding(texto.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!r)
    return std::nullopt;
  return *r;
}

// Copies N bytes without looking at the length of `origem`; callers check the decoded size first.
template <std::size_t N> void copiar(std::array<unsigned char, N>& destino, const QByteArray& origem) {
  std::memcpy(destino.data(), origem.constData(), N);
}

// The id is stored with its lowest byte first, so the bytes 01 02 … 08 print as
// "0807060504030201".
QString hexInvertido(const std::array<unsigned char, 8>& id) {
  QByteArray invertido(reinterpret_cast<const char*>(id.data()), 8);
  std::reverse(invertido.begin(), invertido.end());
  return QString::fromLatin1(invertido.toHex().toUpper());
}

bool confereAssinatura(const std::array<unsigned char, 64>& assinatura, const unsigned char* mensagem,
                       qsizetype tamanho, const ChavePublica& chave) {
  return crypto_sign_verify_detached(assinatura.data(), mensagem, static_cast<unsigned long long>(tamanho),
                                     chave.chave.data()) == 0;
}

// The BLAKE2b-512 digest of a file, read piece by piece.
std::optional<std::array<unsigned char, 64>> blake2b(QFile& arquivo) {
  crypto_generichash_state estado;
  std::array<unsigned char, 64> digesto{};
  crypto_generichash_init(&estado, nullptr, 0, digesto.size());
  QByteArray pedaco(tamanhoPedaco, Qt::Uninitialized);
  for (;;) {
    const qint64 lidos = arquivo.read(pedaco.data(), pedaco.size());
    // A read error must not pass for the end of the file, which is 0: the digest would cover just
    // the part read so far.
    if (lidos < 0)
      return std::nullopt;
    if (lidos == 0)
      break;
    crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(pedaco.constData()),
                              static_cast<unsigned long long>(lidos));
  }
  crypto_generichash_final(&estado, digesto.data(), digesto.size());
  return digesto;
}

} // namespace

std::optional<ChavePublica> ChavePublica::ler(const QString& texto) {
  QList<QByteArray> linhas = texto.trimmed().toUtf8().split('\n');
  if (linhas.size() == 2 && linhas[0].startsWith("untrusted comment:"))
    linhas.removeFirst();
  if (linhas.size() != 1)
    return std::nullopt;
  const auto bytes = base64(linhas[0]);
  // The 42 bytes are the 2-byte algorithm mark, the 8-byte id and the 32-byte key, hence the
  // offsets 2 and 10 below.
  if (!bytes || bytes->size() != 42 || !bytes->startsWith("Ed"))
    return std::nullopt;
  ChavePublica c;
  copiar(c.id, bytes->mid(2, 8));
  copiar(c.chave, bytes->mid(10, 32));
  return c;
}

QString ChavePublica::idTexto() const {
  return hexInvertido(id);
}

std::optional<Assinatura> Assinatura::ler(const QByteArray& conteudo) {
  QList<QByteArray> linhas = conteudo.split('\n');
  for (QByteArray& l : linhas) {
    if (l.endsWith('\r'))
      l.chop(1);
  }
  // The newline that ends the file leaves an empty last element, which would spoil the count of
  // four lines.
  while (!linhas.isEmpty() && linhas.last().isEmpty())
    linhas.removeLast();
  static const QByteArray prefixoConfiavel("trusted comment: ");
  if (linhas.size() != 4 || !linhas[0].startsWith("untrusted comment:") ||
      !linhas[2].startsWith(prefixoConfiavel))
    return std::nullopt;
  const auto assinatura = base64(linhas[1]);
  const auto global = base64(linhas[3]);
  // 74 bytes are the 2-byte algorithm mark, the 8-byte key id and the 64-byte signature; the
  // global signature is 64 bytes with no header.
  if (!assinatura || assinatura->size() != 74 || !global || global->size() != 64)
    return std::nullopt;
  Assinatura a;
  // The two marks differ only in the case of the second letter, so the comparison must stay
  // case-sensitive.
  if (assinatura->startsWith("ED"))
    a.algoritmo = Algoritmo::preHash;
  else if (assinatura->startsWith("Ed"))
    a.algoritmo = Algoritmo::legado;
  else
    return std::nullopt;
  copiar(a.idChave, assinatura->mid(2, 8));
  copiar(a.assinatura, assinatura->mid(10, 64));
  // Kept byte for byte, without trimming, because the global signature covers these exact bytes.
  a.comentarioConfiavel = linhas[2].mid(prefixoConfiavel.size());
  copiar(a.assinaturaGlobal, *global);
  return a;
}

QString Assinatura::idTexto() const {
  return hexInvertido(idChave);
}

bool Assinatura::comentarioConfere(const ChavePublica& chave) const {
  if (!sodioPronto() || idChave != chave.id)
    return false;
  // The signed message is the 64 signature bytes followed directly by the comment, so a comment
  // moved over from another signature file fails.
  QByteArray mensagem(reinterpret_cast<const char*>(assinatura.data()), assinatura.size());
  mensagem += comentarioConfiavel;
  return confereAssinatura(assinaturaGlobal, reinterpret_cast<const unsigned char*>(mensagem.constData()),
                           mensagem.size(), chave);
}

bool Assinatura::arquivoConfere(const QString& caminho, const ChavePublica& chave) const {
  if (!sodioPronto() || idChave != chave.id)
    return false;
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly))
    return false;
  if (algoritmo == Algoritmo::preHash) {
    const auto digesto = blake2b(arquivo);
    return digesto && confereAssinatura(assinatura, digesto->data(), digesto->size(), chave);
  }
  // The legacy form signs the content itself, so the whole file is held in memory, unlike the
  // piecewise digest above.
  const QByteArray conteudo = arquivo.readAll();
  // readAll returns what it got even when reading fails; the error state tells a short read from a
  // complete one.
  if (arquivo.error() != QFileDevice::NoError)
    return false;
  return confereAssinatura(assinatura, reinterpret_cast<const unsigned char*>(conteudo.constData()),
                           conteudo.size(), chave);
}

std::optional<QString> Assinatura::versao() const {
  static const QByteArray prefixo("versao:");
  std::optional<QString> achada;
  for (const QByteArray& campo : comentarioConfiavel.split('\t')) {
    if (!campo.startsWith(prefixo))
      continue;
    // A second field makes the answer ambiguous, even if both agree or the first is empty:
    // "versao:1.2", tab, "versao:1.2" gives none.
    if (achada)
      return std::nullopt;
    achada = QString::fromUtf8(campo.mid(prefixo.size()));
  }
  if (achada && achada->isEmpty())
    return std::nullopt;
  return achada;
}
