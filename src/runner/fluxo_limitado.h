#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

// One output stream of a child process, decoded as UTF-8 chunk by chunk (a character split
// between two chunks is decoded whole) and bounded: only the first `limite` bytes are kept, the
// rest is dropped and a short note says so. When a marker is given, the text from its last
// occurrence in the dropped part on is kept as well (up to `limiteCauda` bytes), so a result
// line written after a flood of output still arrives.
class FluxoLimitado {
public:
  static constexpr qsizetype limitePadrao = 1024 * 1024;
  static const QString nota;

  explicit FluxoLimitado(qsizetype limite = limitePadrao, QByteArray marcador = {},
                         qsizetype limiteCauda = limitePadrao);

  void acrescentar(QByteArrayView dados);
  // The kept text, the note when something was dropped, then the kept tail.
  QString texto() const;
  bool cortado() const { return _cortado; }

private:
  void descartar(QByteArrayView dados);

  qsizetype _limite;
  QByteArray _marcador;
  qsizetype _limiteCauda;
  QStringDecoder _decodificador{QStringDecoder::Utf8};
  QString _mantido;
  qsizetype _bytesMantidos = 0;
  bool _cortado = false;
  // Bytes from the last marker seen in the dropped part; _recente holds the last bytes seen,
  // so that a marker split between two chunks is still found.
  QByteArray _cauda;
  QByteArray _recente;
};
