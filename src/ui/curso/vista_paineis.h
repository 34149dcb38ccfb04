#pragma once

#include "ui/curso/disposicao_por_largura.h"

#include "curso/roteiro.h"
#include "ui/curso/transicao.h"

#include <QHash>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

struct Paleta;

// The visualiser's side panels, one column: "MEMÓRIA" with a row per variable (changed values lit
// and sliding in; a value too wide for its column under the name, broken between whole items) or
// "(vazia)"; the array being walked with its current item raised; the call stack while it is deeper
// than "global"; what waits to resume (a recorded run's timers and paused functions). Its height follows its
// content, for a scroll area around it; the console stands below it, apart (VistaConsole).
class VistaPaineis : public QWidget {
  Q_OBJECT

public:
  explicit VistaPaineis(QWidget* pai = nullptr);
  ~VistaPaineis() override;

  // Shows the step; `identidade` (seed and step index) tells a new step from the same one again.
  void mostrar(const Passo& passo, std::pair<int, int> identidade);

  // The section titles shown, in order ("MEMÓRIA", "ARRAY lista", "PILHA DE CHAMADAS").
  QStringList titulos() const;
  // "(vazia)" stands in for the memory rows.
  bool memoriaVazia() const;
  // The lines a variable's value is shown on at the present width; empty when it is not shown.
  QStringList linhasDoValor(const QString& nome);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largura) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  struct Disposicao;
  struct EstadoVariavel {
    QString valor;
    Transicao destaque{0, 450, QEasingCurve::OutCubic};
    Transicao entrada{1, 300, QEasingCurve::OutCubic};
  };
  struct EstadoItem {
    Transicao atual{0, 250, QEasingCurve::OutCubic};
    Transicao apagado{0, 250, QEasingCurve::OutCubic};
    Transicao escala{1, 300, QEasingCurve::OutBack};
  };

  Disposicao _dispor(int largura) const;
  const Disposicao& _disposicao();
  void _reajustar();

  void _pintarTitulo(QPainter& p, const Paleta& c, const QString& texto, qreal y) const;
  qreal _pintarMemoria(QPainter& p, const Paleta& c, const Disposicao& d, qreal y, qint64 agora) const;
  qreal _pintarColecao(QPainter& p, const Paleta& c, const Disposicao& d, qreal y, qint64 agora) const;
  qreal _pintarPilha(QPainter& p, const Paleta& c, const Disposicao& d, qreal y, qint64 agora) const;
  // Boxes of one line each, at `caixas` moved down by `y`; the first lit when asked.
  void _pintarQuadros(QPainter& p, const Paleta& c, const std::vector<QRectF>& caixas,
                      const QStringList& textos, qreal y, bool primeiroDestacado) const;

  std::optional<Passo> _passo;
  std::optional<std::pair<int, int>> _identidade;
  QHash<QString, EstadoVariavel> _variaveis;
  std::vector<EstadoItem> _itens;
  QString _nomeColecao;
  Transicao _alturaPilha{0, 250, QEasingCurve::OutCubic};
  DisposicaoPorLargura<Disposicao> _cache;
  Animador _animador;
};
