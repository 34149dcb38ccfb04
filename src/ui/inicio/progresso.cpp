/*
 * Turns the controller's stored progress into a counted line with a bar, and into a wrapping row
 * of stars. Nothing here listens to the controller: the owner calls atualizar whenever progress
 * may have changed. The star widget keeps one flag per phase, and both its height calculation and
 * its painting go through the same row-length rule, so the height it asks for matches the rows it
 * draws.
 */
#include "ui/inicio/progresso.h"

#include "arena/fases.h"
#include "curso/licoes.h"
#include "state/treino_controller.h"
#include "ui/componentes/barra_progresso.h"
#include "ui/componentes/rotulo.h"
#include "ui/icones.h"
#include "ui/inicio/textos_inicio.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int espacoEstrelas = 4;

} // namespace

ProgressoCurso::ProgressoCurso(QWidget* pai)
    : QWidget(pai), _resumo(new Rotulo(QString(), fonteInterface(13), &Paleta::textoSuave, this)),
      _barra(new BarraProgresso(&Paleta::ok, &Paleta::superficieAlt, 6, this)) {
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(8);
  coluna->addWidget(_resumo);
  coluna->addWidget(_barra);
}

void ProgressoCurso::atualizar(const TreinoController& controlador) {
  const int total = static_cast<int>(licoes().size());
  // Only catalogue lessons are counted, so `feitas` cannot exceed `total` and the bar's value
  // stays between 0 and 1.
  const int feitas = textos_inicio::licoesFeitas(licoes(), controlador.licoesConcluidas());
  _resumo->setText(textos_inicio::resumoCurso(feitas, total));
  _barra->setValor(total > 0 ? double(feitas) / total : 0);
}

EstrelasArena::EstrelasArena(QWidget* pai) : QWidget(pai), _vencidas(fases().size(), false) {
  QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Makes layouts ask heightForWidth, so the widget grows taller when the stars wrap.
  politica.setHeightForWidth(true);
  setSizePolicy(politica);
}

void EstrelasArena::atualizar(const TreinoController& controlador) {
  std::vector<bool> vencidas;
  for (const Fase& f : fases())
    vencidas.push_back(controlador.fasesVencidas().contains(f.id));
  // The flags are rebuilt in catalogue order, so comparing the vectors is enough to skip a
  // needless repaint.
  if (vencidas == _vencidas)
    return;
  _vencidas = std::move(vencidas);
  update();
}

// Finds how many stars fit, then the fewest rows that hold them, then spreads the stars over those
// rows. With 10 stars and a width of 240, 9 fit, which needs 2 rows, so the result is 5 and not 9
// plus 1.
int EstrelasArena::porLinha(int quantas, int largura) {
  const int n = std::max(1, quantas);
  const int cabem = std::clamp((largura + espacoEstrelas) / (tamanho + espacoEstrelas), 1, n);
  const int linhas = (n + cabem - 1) / cabem;
  int porLinha = (n + linhas - 1) / linhas;
  // Shortens the row while the last one would hold a single star: 10 stars at width 80 start at 3
  // per row, leaving 1 over, and end at 2 per row.
  while (porLinha > 1 && n % porLinha == 1)
    --porLinha;
  return porLinha;
}

int EstrelasArena::_porLinha(int largura) const {
  return porLinha(static_cast<int>(_vencidas.size()), largura);
}

QSize EstrelasArena::sizeHint() const {
  const int n = static_cast<int>(_vencidas.size());
  return QSize(n * (tamanho + espacoEstrelas) - espacoEstrelas, tamanho);
}

QSize EstrelasArena::minimumSizeHint() const {
  return QSize(tamanho, tamanho);
}

// The last row needs no gap below it: 10 stars at width 80 make 5 rows, so 5 * 26 - 4 = 126.
int EstrelasArena::heightForWidth(int largura) const {
  const int n = static_cast<int>(_vencidas.size());
  const int linhas = (n + _porLinha(largura) - 1) / _porLinha(largura);
  return std::max(1, linhas) * (tamanho + espacoEstrelas) - espacoEstrelas;
}

void EstrelasArena::paintEvent(QPaintEvent*) {
  const Paleta& p = Paleta::de(this);
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  const int porLinha = _porLinha(width());
  for (std::size_t i = 0; i < _vencidas.size(); ++i) {
    const int coluna = static_cast<int>(i) % porLinha;
    const int linha = static_cast<int>(i) / porLinha;
    const QRectF area(coluna * (tamanho + espacoEstrelas), linha * (tamanho + espacoEstrelas), tamanho,
                      tamanho);
    icones::desenhar(pintor, area, _vencidas[i] ? QStringLiteral("star") : QStringLiteral("star_border"),
                     _vencidas[i] ? p.aviso : p.textoSuave);
  }
}

void EstrelasArena::changeEvent(QEvent* e) {
  if (e->type() == QEvent::PaletteChange)
    update();
  QWidget::changeEvent(e);
}
