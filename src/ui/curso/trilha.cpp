/*
 * Builds the course's side trail and keeps it in step with the lesson shown and the lessons
 * completed. The constructor creates one item per lesson, grouped under module titles, inside a
 * scroll area below a fixed header. Afterwards atualizar() pushes progress from the controller
 * into the counter, the bar and the items, while setCompacta() rearranges the same widgets without
 * rebuilding them.
 */
#include "ui/curso/trilha.h"

#include "curso/licoes.h"
#include "state/treino_controller.h"
#include "ui/componentes/barra_progresso.h"
#include "ui/componentes/botao.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/item_trilha.h"
#include "ui/curso/rolagem.h"
#include "ui/navegacao.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

Trilha::Trilha(TreinoController& controlador, std::function<void(int)> abrir, QWidget* pai)
    : QWidget(pai), _controlador(controlador),
      _voltar(new BotaoIcone(QStringLiteral("arrow_back"), QStringLiteral("Início"),
                             [this] {
                               // The navigator is looked up at the click, not at construction,
                               // when this widget may not be in its final window yet.
                               if (Navegador* n = Navegador::de(this))
                                 n->voltar();
                             })),
      _contador(new Rotulo(QString(), estiloMono(QColor(), 13).fonte, &Paleta::textoSuave)),
      _progresso(new BarraProgresso) {
  setFixedWidth(largura);
  _voltar->setObjectName(QStringLiteral("voltar"));

  _cabecalho = new QHBoxLayout;
  _cabecalho->setContentsMargins(0, 0, 0, 0);
  _cabecalho->setSpacing(6);
  _cabecalho->addWidget(_voltar, 0, Qt::AlignCenter);
  auto* titulo = new Rotulo(QStringLiteral("Curso"), fonteInterface(22, 700), &Paleta::texto);
  _soNaLarga.push_back(titulo);
  _cabecalho->addWidget(titulo);
  _cabecalho->addStretch(1);
  _cabecalho->addWidget(_contador, 0, Qt::AlignCenter);

  auto* lista = new QWidget;
  auto* itens = new QVBoxLayout(lista);
  itens->setContentsMargins(10, 4, 10, 16);
  itens->setSpacing(2);
  const auto& todas = licoes();
  for (const QString& modulo : modulosCurso()) {
    auto* titulo =
        new Rotulo(modulo.toUpper(), comEspacamento(fonteInterface(11, 600), 1.2), &Paleta::textoSuave);
    titulo->setContentsMargins(8, 14, 0, 6);
    _soNaLarga.push_back(titulo);
    itens->addWidget(titulo);
    for (size_t i = 0; i < todas.size(); ++i) {
      if (todas[i].modulo != modulo)
        continue;
      // The callback gets the 0-based lesson index, while the item shows that index plus one.
      const int indice = static_cast<int>(i);
      auto* item = new ItemTrilha(todas[i], indice + 1, [abrir, indice] { abrir(indice); });
      // Slots follow the order of licoes(), not the order on screen. If the first module listed
      // held only lesson index 2, the vector would grow to 3 with null in slots 0 and 1 until
      // their modules come up. Later loops dereference every slot, so each lesson's module must be
      // in modulosCurso().
      _itens.resize(std::max(_itens.size(), i + 1));
      _itens[i] = item;
      itens->addWidget(item);
    }
  }
  itens->addStretch(1);
  auto* rolagem = new QScrollArea;
  montarRolagem(*rolagem, lista);

  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 14, 0, 0);
  coluna->setSpacing(0);
  _topo = new QVBoxLayout;
  _topo->setContentsMargins(12, 0, 18, 4);
  _topo->setSpacing(12);
  _topo->addLayout(_cabecalho);
  _topo->addWidget(_progresso);
  coluna->addLayout(_topo);
  coluna->addWidget(rolagem, 1);
}

void Trilha::setCompacta(bool compacta) {
  if (compacta == _compacta)
    return;
  _compacta = compacta;
  setFixedWidth(compacta ? larguraCompacta : largura);
  // With the title hidden, the back button ends up above the counter, which fits the narrow strip.
  _cabecalho->setDirection(compacta ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // Leaves the progress bar 72 - 8 - 8 = 56 pixels in the strip and 290 - 12 - 18 = 260 in the
  // wide trail.
  _topo->setContentsMargins(compacta ? 8 : 12, 0, compacta ? 8 : 18, compacta ? 8 : 4);
  for (QWidget* w : _soNaLarga)
    w->setVisible(!compacta);
  for (ItemTrilha* item : _itens)
    item->setCompacto(compacta);
}

void Trilha::atualizar(int atual) {
  const QStringList& concluidas = _controlador.licoesConcluidas();
  const int n = contarConcluidas(concluidas);
  const int total = static_cast<int>(licoes().size());
  _contador->setText(QStringLiteral("%1/%2").arg(n).arg(total));
  _progresso->setValor(static_cast<double>(n) / total);
  // Relies on _itens sharing its indices with licoes(), as atual does.
  for (size_t i = 0; i < _itens.size(); ++i)
    _itens[i]->setEstado(static_cast<int>(i) == atual, concluidas.contains(_itens[i]->licao().id));
}

void Trilha::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), Paleta::de(this).superficie);
}
