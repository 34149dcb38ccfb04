#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

// A release newer than the running program, with its installer, digest and signature assets.
struct Atualizacao {
  QString versao;
  QString notas;
  QString nomeArquivo;
  qint64 idArquivo = 0;
  qint64 tamanho = 0;
  std::optional<qint64> idSha256;
  // The installer's minisign signature (".minisig").
  std::optional<qint64> idAssinatura;
  // The release's web page, where a person downloads it by hand.
  QString pagina;

  friend bool operator==(const Atualizacao&, const Atualizacao&) = default;
};

// The updater's error: one Portuguese message shown to the user unchanged.
class FalhaAtualizacao : public std::exception {
public:
  explicit FalhaAtualizacao(QString mensagem);
  // The text form, which is the message.
  const QString& texto() const { return _mensagem; }
  const char* what() const noexcept override { return _utf8.constData(); }

private:
  QString _mensagem;
  QByteArray _utf8;
};

// -1, 0 or +1: `versao` compared with `atual` on their first three numeric pieces; a leading
// "v"/"V" and anything from the first "-" or "+" on are ignored.
int compararVersoes(const QString& versao, const QString& atual);
