/*
 * Paints the strip under the editor and keeps its labels in step with a CodigoController. The
 * constructor builds the labels, subscribes to the controller's change signal and fills them once;
 * after that each notice recomputes the counts, the caret position and the language from the
 * controller's current state, so no copy of it is kept here. The shortcut table is fixed text
 * rendered to HTML for a tooltip, which is rebuilt when the palette changes.
 */
#include "ui/editor/barra_status.h"

#include "editor/codigo_controller.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

struct LinhaDeAtalho {
  const char16_t* teclas;
  const char16_t* descricao;
};

constexpr LinhaDeAtalho atalhos[] = {
    {u"Ctrl + Enter", u"validar"},
    {u"F5", u"executar"},
    {u"Alt + ↑ / ↓", u"mover linha"},
    {u"Shift + Alt + ↑ / ↓", u"duplicar linha"},
    {u"Ctrl + Shift + K", u"apagar linha"},
    {u"Ctrl + / ou Ctrl + ;", u"comentar linha"},
    {u"Ctrl + D", u"selecionar palavra / próxima ocorrência"},
    {u"Ctrl + L", u"selecionar linha"},
    {u"Ctrl + X / C sem seleção", u"recortar / copiar a linha"},
    {u"Tab / Shift + Tab", u"indentar / desindentar"},
    {u"Ctrl + ] / [", u"indentar / desindentar"},
    {u"Home", u"início do código na linha"},
    {u"Ctrl + Z / Ctrl + Y", u"desfazer / refazer"},
};

// One line per shortcut: the keys in the monospace face padded to 26 characters, then what
// they do, both in the page background colour over the tooltip's dark background.
QString textoDosAtalhos(const Paleta& p) {
  const QString mono = estiloMono(p.fundo, 12).fonte.families().join(u',');
  QString html = QStringLiteral("<div style=\"color:%1; font-size:12px;\">").arg(p.fundo.name());
  for (const LinhaDeAtalho& a : atalhos) {
    // Padding comes before escaping, so the 26 counts visible characters and not HTML entities.
    // "Ctrl + X / C sem seleção" has 24 characters and gets two spaces; a text longer than 26
    // would be kept whole and push its description to the right.
    const QString teclas = QString::fromUtf16(a.teclas).leftJustified(26).toHtmlEscaped();
    // The spaces become no-break ones so that the padding survives in rich text. One arg call
    // takes all three values, so a "%" inside one is not taken for a placeholder.
    html += QStringLiteral("<div style=\"line-height:150%;\"><span style=\"font-family:%1; "
                           "white-space:pre;\">%2</span>%3</div>")
                .arg(mono, QString(teclas).replace(u' ', QChar::Nbsp),
                     QString::fromUtf16(a.descricao).toHtmlEscaped());
  }
  return html + QStringLiteral("</div>");
}

} // namespace

BarraStatus::BarraStatus(CodigoController& controlador, QWidget* pai)
    : QWidget(pai), _controlador(controlador), _contagem(new QLabel(this)), _posicao(new QLabel(this)),
      _linguagem(new QLabel(this)), _atalhos(new QLabel(QStringLiteral("⌨ Atalhos"), this)) {
  setFixedHeight(24);
  const Paleta& p = Paleta::de(this);
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(10, 0, 10, 0);
  linha->setSpacing(16);
  _contagem->setObjectName(QStringLiteral("contagem"));
  _posicao->setObjectName(QStringLiteral("posicao"));
  _linguagem->setObjectName(QStringLiteral("linguagem"));
  _atalhos->setObjectName(QStringLiteral("atalhos"));
  _atalhos->setToolTip(textoDosAtalhos(p));
  linha->addWidget(_contagem);
  linha->addStretch(1);
  linha->addWidget(_posicao);
  linha->addWidget(new QLabel(QStringLiteral("Espaços: 2"), this));
  linha->addWidget(new QLabel(QStringLiteral("UTF-8"), this));
  linha->addWidget(_linguagem);
  linha->addWidget(_atalhos);
  // Must run after the last label is created: the two fixed labels have no member and are reached
  // only through this search.
  for (QLabel* l : findChildren<QLabel*>()) {
    l->setFont(fonteInterface(12));
    QPalette cores = l->palette();
    cores.setColor(QPalette::WindowText, p.barraStatusTexto);
    l->setPalette(cores);
  }
  // The signal reports later changes only, so the first fill is done by hand.
  connect(&_controlador, &CodigoController::mudou, this, &BarraStatus::_atualizar);
  _atualizar();
}

void BarraStatus::_atualizar() {
  qsizetype erros = 0;
  qsizetype avisos = 0;
  for (const Diagnostico& d : _controlador.diagnosticos())
    ++(d.erro ? erros : avisos);
  _contagem->setText(QStringLiteral("⊗ %1   ⚠ %2").arg(erros).arg(avisos));

  const CodigoController::Posicao pos = _controlador.posicaoCursor();
  const Selecao& sel = _controlador.selecao();
  // An invalid selection counts as nothing selected. One from 4 to 9 gives 5 and adds "(5
  // selecionados)"; a bare caret gives 0 and adds nothing.
  const qsizetype selecionados = sel.valida() ? sel.fim() - sel.inicio() : 0;
  QString posicao = QStringLiteral("Ln %1, Col %2").arg(pos.linha).arg(pos.coluna);
  if (selecionados >= 1)
    posicao += QStringLiteral(" (%1 selecionados)").arg(selecionados);
  _posicao->setText(posicao);
  _linguagem->setText(_controlador.linguagem() == Linguagem::ts ? QStringLiteral("TypeScript")
                                                                : QStringLiteral("JavaScript"));
}

void BarraStatus::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), Paleta::de(this).barraStatus);
}

void BarraStatus::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The tooltip's HTML has the colour written into it, so a new palette reaches it only by
  // building the text again.
  if (e->type() == QEvent::PaletteChange)
    _atalhos->setToolTip(textoDosAtalhos(Paleta::de(this)));
}
