/*
 * Loads sprite strips by name without making the caller wait. carregar hands out a pending
 * CargaSprite at once and queues the read; _concluir later stores the result and emits concluida.
 * The read itself runs on the event loop's thread.
 */
#include "ui/arena/sprites.h"

#include "ui/recursos.h"

#include <QDir>
#include <QImageReader>
#include <QTimer>

void CargaSprite::_concluir(QImage imagem) {
  _imagem = imagem.isNull() ? QImage() : imagem.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  _situacao = _imagem.isNull() ? Situacao::falhou : Situacao::pronta;
  Q_EMIT concluida();
}

CacheSprites::CacheSprites(QString pasta) : _pasta(std::move(pasta)), _leituras(std::make_shared<int>(0)) {}

CacheSprites& CacheSprites::global() {
  static CacheSprites cache(QDir(pastaDosRecursos()).filePath(QStringLiteral("sprites/attak")));
  return cache;
}

std::shared_ptr<CargaSprite> CacheSprites::carregar(const QString& nome) {
  if (auto carga = _cargas.value(nome))
    return carga;
  auto carga = std::make_shared<CargaSprite>();
  // Stored before the read, so requests made while it is pending share the same loading.
  _cargas.insert(nome, carga);
  const QString arquivo = QDir(_pasta).filePath(nome + QStringLiteral(".png"));
  // Read on the next turn of the event loop: the fighter that asked draws its box meanwhile.
  QTimer::singleShot(0, carga.get(), [leituras = _leituras, c = carga.get(), arquivo] {
    // The loading is the timer's context object: if it is destroyed first, this never runs, so c
    // is valid here.
    ++*leituras;
    QImageReader leitor(arquivo);
    c->_concluir(leitor.read());
  });
  return carga;
}
