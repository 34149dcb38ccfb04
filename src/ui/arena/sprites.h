#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

// The loading of one sprite strip: pending until the file has been read and decoded, then either
// the image or a failure, for good.
class CargaSprite : public QObject {
  Q_OBJECT

public:
  enum class Situacao { pendente, pronta, falhou };

  Situacao situacao() const { return _situacao; }
  // Null until the strip is ready, and for good after a failure.
  const QImage& imagem() const { return _imagem; }

Q_SIGNALS:
  // Emitted once, when the loading ends (ready or failed).
  void concluida();

private:
  friend class CacheSprites;
  void _concluir(QImage imagem);

  Situacao _situacao = Situacao::pendente;
  QImage _imagem;
};

// The arena's sprite strips by name ("guerreiro" reads "guerreiro.png" in its folder). Each name
// is read and decoded once, soon after it is first asked for, and kept for as long as the cache
// lives; a missing or broken file stays a failed loading and is not tried again.
class CacheSprites {
public:
  explicit CacheSprites(QString pasta);

  // The application's cache over "sprites/attak" of its assets, shared by every fighter for the
  // whole run of the program.
  static CacheSprites& global();

  // The loading of `nome`, started by the first request.
  std::shared_ptr<CargaSprite> carregar(const QString& nome);

  const QString& pasta() const { return _pasta; }
  // How many files were read so far.
  int leituras() const { return *_leituras; }

private:
  QString _pasta;
  QHash<QString, std::shared_ptr<CargaSprite>> _cargas;
  // Shared with the pending reads, which may finish after the cache is gone.
  std::shared_ptr<int> _leituras;
};
