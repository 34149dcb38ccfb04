#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

// One output stream of a child process, decoded as UTF-8 chunk by chunk (a character split
// between two chunks is decoded whole) and bounded: only the first `limite` bytes are kept, the
// rest is dropped and a short note says so.
class FluxoLimitado {
public:
  static constexpr qsizetype limitePadrao = 1024 * 1024;
  static const QString nota;

  explicit FluxoLimitado(qsizetype limite = limitePadrao);

  void acrescentar(QByteArrayView dados);
  // The kept text, then the note when something was dropped.
  QString texto() const;
  bool cortado() const { return _cortado; }

private:
  qsizetype _limite;
  QStringDecoder _decodificador{QStringDecoder::Utf8};
  QString _mantido;
  qsizetype _bytesMantidos = 0;
  bool _cortado = false;
};
