/*
 * Shows one test as a row: a status disc, a column of texts and an optional step-by-step button.
 * mostrar compares the new data with what is on screen, stores it, and has _montar rebuild the
 * column from the stored copy. _montar also decides whether the test may be shown in full, and the
 * button's visibility depends on that answer. setPassoAPasso may come before or after mostrar, as
 * both reevaluate the button.
 */
#include "ui/treino/linha_teste.h"

#include "ui/componentes/botao.h"
#include "ui/componentes/rotulo.h"
#include "ui/tema/tema.h"
#include "ui/treino/textos_treino.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

// The 20-point disc: the test's number while pending, "✓" once it passed, "✕" once it failed.
class LinhaTeste::Disco : public QWidget {
public:
  explicit Disco(QWidget* pai) : QWidget(pai) { setFixedSize(20, 20); }

  void mostrar(int indice, EstadoTeste estado) {
    _indice = indice;
    _estado = estado;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Paleta& p = Paleta::de(this);
    QColor fundo = p.superficieAlt;
    QColor tinta = p.textoSuave;
    // Indices start at zero, so the first test shows 1.
    QString marca = QString::number(_indice + 1);
    if (_estado == EstadoTeste::ok) {
      fundo = p.okFundo;
      tinta = p.ok;
      marca = QStringLiteral("✓");
    } else if (_estado == EstadoTeste::falha) {
      fundo = p.falhaFundo;
      tinta = p.falha;
      marca = QStringLiteral("✕");
    }
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(fundo);
    pintor.drawEllipse(rect());
    pintor.setPen(tinta);
    pintor.setFont(fonteInterface(11, 700));
    pintor.drawText(rect(), Qt::AlignCenter, marca);
  }

private:
  int _indice = 0;
  EstadoTeste _estado = EstadoTeste::pendente;
};

// The button starts without an action and hidden; _mostrarPassoAPasso brings it up once its
// conditions hold.
LinhaTeste::LinhaTeste(QWidget* pai)
    : Caixa(pai), _disco(new Disco(this)), _conteudo(new QWidget(this)), _coluna(new QVBoxLayout(_conteudo)),
      _passoAPasso(new Botao(QStringLiteral("Passo a passo"), nullptr, EstiloBotao::contorno, this)) {
  _passoAPasso->setCompacto();
  _passoAPasso->setToolTip(QStringLiteral("Ver esta chamada passo a passo"));
  _passoAPasso->hide();
  _coluna->setContentsMargins(0, 0, 0, 0);
  _coluna->setSpacing(4);
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(16, 10, 16, 10);
  linha->setSpacing(12);
  linha->addWidget(_disco, 0, Qt::AlignTop);
  linha->addWidget(_conteudo, 1);
  linha->addWidget(_passoAPasso, 0, Qt::AlignTop);
}

void LinhaTeste::setPassoAPasso(std::function<void()> acao) {
  _passoAPasso->setAcao(std::move(acao));
  _mostrarPassoAPasso();
}

// The button needs an action, a test shown in full and a result that is no longer pending.
// _mostrado is tested before it is read, because it is empty until the first call to mostrar.
void LinhaTeste::_mostrarPassoAPasso() {
  _passoAPasso->setVisible(_passoAPasso->temAcao() && _completo && _mostrado &&
                           _mostrado->teste.estado != EstadoTeste::pendente);
}

// An unchanged test returns early, which spares the labels and with them a text selection the
// learner may have made.
void LinhaTeste::mostrar(int indice, const TesteNaTela& teste, bool revelados) {
  if (_mostrado && _mostrado->indice == indice && _mostrado->revelados == revelados &&
      _mostrado->teste.estado == teste.estado && _mostrado->teste.recebido == teste.recebido &&
      _mostrado->teste.teste == teste.teste)
    return;
  _mostrado = Mostrado{indice, teste, revelados};
  // The line on top separates a row from the one before, so the first row has none.
  setBordas(indice > 0 ? Qt::TopEdge : Qt::Edges());
  _disco->mostrar(indice, teste.estado);
  // Must precede the button's update, which reads the _completo set here.
  _montar();
  _mostrarPassoAPasso();
}

// The search goes down into the bordered blocks as well, but leaves out the disc and the button,
// which lie outside _conteudo.
QStringList LinhaTeste::textos() const {
  QStringList t;
  for (const QLabel* l : _conteudo->findChildren<QLabel*>())
    t << l->text();
  return t;
}

void LinhaTeste::_montar() {
  // takeAt gives up the item but not its widget, so both are deleted. Deleting a block also
  // deletes the label inside it, and doing it at once means textos finds no old labels.
  while (QLayoutItem* item = _coluna->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const Teste& teste = _mostrado->teste.teste;
  const bool falhou = _mostrado->teste.estado == EstadoTeste::falha;
  const std::optional<QString>& recebido = _mostrado->teste.recebido;
  // A hidden test is shown in full once it fails or once the tests are revealed; one that passed
  // stays "Teste oculto" until then.
  _completo = !teste.oculto || falhou || _mostrado->revelados;
  if (!_completo) {
    _texto(QStringLiteral("Teste oculto"), fonteInterface(13), &Paleta::textoSuave);
    return;
  }
  const QFont mono12 = estiloMono(QColor(), 12).fonte;
  // The test's own label takes precedence; without one the call itself is shown.
  Rotulo* expressao =
      _texto(teste.rotulo.value_or(teste.chamada), estiloMono(QColor(), 12.5).fonte, &Paleta::texto);
  expressao->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  if (!teste.porSaida) {
    _texto(QStringLiteral("esperado: ") + exibir(teste.esperado), mono12, &Paleta::textoSuave);
    if (falhou && recebido)
      _texto(QStringLiteral("recebido: ") + *recebido, mono12, &Paleta::falha);
    return;
  }
  _texto(QStringLiteral("saída esperada:"), mono12, &Paleta::textoSuave);
  // An expected text is shown as it is, with its line breaks, while other kinds of value go
  // through exibir.
  _bloco(teste.esperado.tipo() == Valor::Tipo::texto ? teste.esperado.texto() : exibir(teste.esperado));
  if (falhou && recebido) {
    _texto(QStringLiteral("saída recebida:"), mono12, &Paleta::falha);
    _bloco(saidaRecebida(*recebido));
  }
}

// The label belongs to _conteudo and sits in _coluna, so the next _montar removes it. Callers may
// use the returned pointer until then.
Rotulo* LinhaTeste::_texto(const QString& texto, const QFont& fonte, Tinta tinta) {
  auto* r = new Rotulo(texto, fonte, std::move(tinta), _conteudo);
  r->setWordWrap(true);
  _coluna->addWidget(r);
  return r;
}

// Empty output gets a placeholder, since an empty block would not tell the learner that nothing
// was printed.
void LinhaTeste::_bloco(const QString& texto) {
  auto* caixa = new Caixa(_conteudo);
  caixa->setFundo(Tinta(&Paleta::superficieAlt), 4);
  auto* r = new Rotulo(texto.isEmpty() ? QStringLiteral("(nada impresso)") : texto,
                       estiloMono(QColor(), 12).fonte, &Paleta::texto, caixa);
  r->setWordWrap(true);
  r->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* dentro = new QVBoxLayout(caixa);
  dentro->setContentsMargins(10, 8, 10, 8);
  dentro->addWidget(r);
  _coluna->addWidget(caixa);
}
