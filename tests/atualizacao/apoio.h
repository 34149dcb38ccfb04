#pragma once

#include "atualizacao/atualizacao.h"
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

// Points the system's temporary folder at a fresh folder for the length of one test, so that the
// download folders a test creates can be listed and nothing lands outside it.
class TemporarioIsolado {
public:
  TemporarioIsolado() : _anterior(qgetenv("TMPDIR")) { qputenv("TMPDIR", _raiz.path().toUtf8()); }
  ~TemporarioIsolado() {
    if (_anterior.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", _anterior);
  }
  TemporarioIsolado(const TemporarioIsolado&) = delete;
  TemporarioIsolado& operator=(const TemporarioIsolado&) = delete;

  QDir raiz() const { return QDir(_raiz.path()); }
  // Every entry of the temporary folder, and of the folders in it, relative to it.
  QStringList conteudo() const;

private:
  QByteArray _anterior;
  QTemporaryDir _raiz;
};
