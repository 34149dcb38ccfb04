/*
 * Keeps the editor's text, selection, composition, language and diagnostics, and emits mudou when
 * one of them changes. Text and selection changes pass through setValor, which adjusts the offsets
 * before comparing with the current value, so a call with no effect emits nothing.
 */
#include "editor/codigo_controller.h"

#include "editor/edicao.h"

CodigoController::CodigoController(QObject* pai) : QObject(pai) {}

void CodigoController::setValor(ValorEditor valor) {
  const qsizetype n = valor.texto.size();
  Selecao& s = valor.selecao;
  s = s.valida() ? Selecao{std::min(s.base, n), std::min(s.extensao, n)} : Selecao{};
  // A composition reaching past the end is dropped whole, whereas selection offsets are clamped.
  if (!valor.composicao.ativa() || valor.composicao.fim > n)
    valor.composicao = Composicao{};
  if (valor == _valor)
    return;
  _valor = std::move(valor);
  Q_EMIT mudou();
}

void CodigoController::setTexto(const QString& texto) {
  setValor(ValorEditor{texto, Selecao{}, Composicao{}});
}

void CodigoController::setSelecao(Selecao selecao) {
  setValor(ValorEditor{_valor.texto, selecao, Composicao{}});
}

void CodigoController::setLinguagem(Linguagem linguagem) {
  if (linguagem == _linguagem)
    return;
  _linguagem = linguagem;
  Q_EMIT mudou();
}

void CodigoController::setDiagnosticos(QList<Diagnostico> diagnosticos) {
  if (diagnosticos == _diagnosticos)
    return;
  _diagnosticos = std::move(diagnosticos);
  Q_EMIT mudou();
}

QMap<qint64, bool> CodigoController::gravidadePorLinha() const {
  QMap<qint64, bool> linhas;
  // The || keeps an error already found, so the order of a line's diagnostics does not matter.
  for (const Diagnostico& d : _diagnosticos)
    linhas[d.linha] = linhas.value(d.linha, false) || d.erro;
  return linhas;
}

CodigoController::Posicao CodigoController::posicaoCursor() const {
  const QString& t = _valor.texto;
  const qsizetype offset =
      _valor.selecao.valida() ? std::clamp<qsizetype>(_valor.selecao.extensao, 0, t.size()) : 0;
  const qsizetype linha = 1 + QStringView(t).first(offset).count(u'\n');
  return Posicao{linha, offset - edicao::inicioDaLinha(t, offset) + 1};
}

void CodigoController::focarEm(qsizetype offset) {
  setSelecao(Selecao::em(std::clamp<qsizetype>(offset, 0, _valor.texto.size())));
  // Counted and signalled even when the cursor is already there and setSelecao emits nothing.
  ++_pedidosDeFoco;
  Q_EMIT focoPedido();
}
