#pragma once

#include "atualizacao/atualizacao.h"
#include "atualizacao/configuracao.h"
#include "servico_falso.h"

#include <QByteArray>
#include <QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <utility>

Q_DECLARE_METATYPE(RespostaFalsa)
Q_DECLARE_METATYPE(std::optional<QString>)

template <typename T> QCoro::Task<std::pair<std::optional<T>, QString>> capturar(QCoro::Task<T> tarefa) {
  std::optional<T> valor;
  QString falha;
  try {
    valor = co_await std::move(tarefa);
  } catch (const FalhaAtualizacao& e) {
    falha = e.texto();
  } catch (const std::exception& e) {
    falha = QStringLiteral("outro erro: ") + QString::fromUtf8(e.what());
  }
  co_return std::pair{std::move(valor), falha};
}

// The result of an updater operation, or the text of its failure. (QCoro::waitFor never returns
// when the task throws, so the failure is caught inside a coroutine first.)
template <typename T> std::pair<std::optional<T>, QString> resultado(QCoro::Task<T> tarefa) {
  return QCoro::waitFor(capturar(std::move(tarefa)));
}

inline QByteArray sha256Hex(const QByteArray& dados) {
  return QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex();
}

// Bytes that are not all alike, so that a misplaced piece changes the digest.
inline QByteArray conteudoDeTeste(qsizetype tamanho) {
  QByteArray b(tamanho, Qt::Uninitialized);
  for (qsizetype i = 0; i < tamanho; ++i)
    b[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
  return b;
}

// An address where nothing listens.
QString enderecoSemServidor();

// The server side of TLS for 127.0.0.1 and 127.0.0.2: a certificate made in `pasta` by the openssl
// command, which this process trusts from then on. None when openssl cannot make one.
std::optional<QSslConfiguration> tlsDeTeste(const QString& pasta);

// Points the user's cache folder, where the updater keeps its downloads, and the temporary folder at
// fresh folders for the length of one test, so that what a test leaves can be listed and nothing
// lands outside them.
class DownloadsIsolados {
public:
  DownloadsIsolados();
  ~DownloadsIsolados();
  DownloadsIsolados(const DownloadsIsolados&) = delete;
  DownloadsIsolados& operator=(const DownloadsIsolados&) = delete;

  QString cache() const { return _raiz.filePath(QStringLiteral("cache")); }
  // The updater's download folder.
  QDir pasta() const { return QDir(cache() + QStringLiteral("/lumora/atualizacoes")); }
  // Every entry of the download folder, and of the folders in it, relative to it; and every entry
  // of the temporary folder, which must stay empty.
  QStringList conteudo() const;

private:
  QByteArray _cacheAnterior;
  QByteArray _temporarioAnterior;
  QTemporaryDir _raiz;
};

// A minisign key pair made for this test run by the minisign tool, which also signs with it.
class ChaveDeTeste {
public:
  // The release key, and another one; each made once per process.
  static const ChaveDeTeste& versoes();
  static const ChaveDeTeste& outra();
  // A key pair made elsewhere: the secret key file (with no password) and the .pub file.
  ChaveDeTeste(const QString& secreta, const QString& publica);

  // The public key's base64 line, as chavePublica takes it.
  const QString& publica() const { return _publica; }
  // The .minisig file of `conteudo` with `comentario` as its trusted comment; `legado` signs the
  // content itself instead of its BLAKE2b digest.
  QByteArray assinar(const QByteArray& conteudo, const QString& comentario, bool legado = false) const;

private:
  ChaveDeTeste();
  void _lerPublica();

  QTemporaryDir _pasta;
  QString _publica;
};

// The trusted comment the packager writes: the version among minisign's usual fields.
inline QString comentarioDaVersao(const QString& versao) {
  return QStringLiteral("timestamp:1700000000\tfile:Lumora-Setup-%1-linux-x86_64.run\tversao:%1").arg(versao);
}

// Settings that take `c`'s and trust the release key.
inline ConfiguracaoAtualizacao comChave(ConfiguracaoAtualizacao c) {
  c.chavePublica = ChaveDeTeste::versoes().publica();
  return c;
}

// The assets of a release's installer in the tests: the installer (id 10), its digest (id 11)
// and its signature (id 12).
inline QList<AssetFalso> assetsDoInstalador(const QString& nome, qint64 tamanho) {
  return {{nome, 10, tamanho},
          {nome + QStringLiteral(".sha256"), 11, 90},
          {nome + QStringLiteral(".minisig"), 12, 400}};
}
