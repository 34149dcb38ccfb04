#pragma once

#include "ui/arena/conteudo_palco.h"

#include <QPixmap>
#include <QWidget>

#include <map>
#include <vector>

class CacheSprites;
class CartaAberta;
class FaixaFinal;
class Lutador;

// The scene above the arena's panels, 300 pixels high (less on a low screen, down to alturaMinima,
// its fighters scaled to fit): a dusk-to-ground gradient, the phase's
// caption, the hero's party at the bottom left and the enemies at the bottom right (each group
// scaled down to fit its half), the letter card or the fog while the enemies are on their way,
// and the result band over everything at the end of a battle. It draws what it is given; its
// fighters keep their own animations from one content to the next.
class Palco : public QWidget {
  Q_OBJECT

public:
  static constexpr int altura = 300;
  static constexpr int alturaMinima = 220;

  // The sky's gradient, top (0) to bottom (1): the colours everything on the stage is read against.
  static const std::vector<std::pair<qreal, QColor>>& ceu();

  explicit Palco(QWidget* pai = nullptr);
  Palco(CacheSprites& cache, QWidget* pai = nullptr);
  ~Palco() override;

  void definir(const ConteudoPalco& conteudo);
  const ConteudoPalco& conteudo() const { return _conteudo; }

  // The party left to right, then the enemies (empty while they are not on the field).
  const std::vector<Lutador*>& grupo() const { return _grupo; }
  const std::vector<Lutador*>& inimigos() const { return _inimigos; }
  Lutador* lutador(qint64 chave) const;
  // The letter card while it is shown, else null.
  CartaAberta* carta() const { return _carta; }
  bool mostraNevoa() const;
  FaixaFinal* faixa() const { return _faixa; }
  // Where a fighter's column stands, after its group was scaled to fit; empty when not shown.
  QRectF areaDe(qint64 chave) const;

  QSize sizeHint() const override;

Q_SIGNALS:
  void editarPedido();
  void proximaPedida();

protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  struct Disposicao;
  Disposicao _dispor() const;
  void _sincronizar(std::vector<Lutador*>& lista, const std::vector<DadosLutador>& dados);
  void _pintarFundo(QPainter& p);

  CacheSprites& _cache;
  ConteudoPalco _conteudo;
  std::vector<Lutador*> _grupo;
  std::vector<Lutador*> _inimigos;
  CartaAberta* _carta = nullptr;
  QString _textoCarta;
  FaixaFinal* _faixa;
  QPixmap _fundo;
};
