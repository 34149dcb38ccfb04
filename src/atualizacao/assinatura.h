#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// A minisign public key: the Ed25519 key and the 8-byte id that signatures name it by.
struct ChavePublica {
  std::array<unsigned char, 8> id{};
  std::array<unsigned char, 32> chave{};

  // The key's base64 line ("RWQ…", what `minisign -P` takes), or a whole .pub file whose second
  // line it is. None when the text is no minisign Ed25519 public key.
  static std::optional<ChavePublica> ler(const QString& texto);
  // The id as minisign prints it: 16 upper-case hexadecimal digits.
  QString idTexto() const;
};

// A minisign signature file (.minisig): the signature of a file's content, and the global signature
// that binds the trusted comment to it.
struct Assinatura {
  // "Ed" signs the content itself; "ED" signs its BLAKE2b-512 digest.
  enum class Algoritmo { legado, preHash };

  Algoritmo algoritmo = Algoritmo::preHash;
  std::array<unsigned char, 8> idChave{};
  std::array<unsigned char, 64> assinatura{};
  QByteArray comentarioConfiavel;
  std::array<unsigned char, 64> assinaturaGlobal{};

  // None when `conteudo` is not a minisign signature file.
  static std::optional<Assinatura> ler(const QByteArray& conteudo);
  QString idTexto() const;

  // Whether the trusted comment, with the signature, was signed by `chave`.
  bool comentarioConfere(const ChavePublica& chave) const;
  // Whether the file at `caminho` is what `chave` signed; false also when it cannot be read.
  bool arquivoConfere(const QString& caminho, const ChavePublica& chave) const;
  // The value of the trusted comment's "versao:" field (fields are separated by tabs); none when
  // there is not exactly one.
  std::optional<QString> versao() const;
};
