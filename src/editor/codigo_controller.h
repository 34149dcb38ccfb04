#pragma once

#include "domain/modelo.h"
#include "editor/valor_editor.h"

#include <QList>
#include <QMap>
#include <QObject>

// The model behind the code editor: the editable value (text, selection, composing range; all
// offsets in UTF-16 code units), the language of the text, the diagnostics shown over it, and
// a counter through which any part of the program asks the editor to take the keyboard focus.
//
// Owners set the value, language and diagnostics; the editor, the status bar and the problems
// panel read them. `mudou` is emitted exactly once per change of any of the three;
// `focoPedido` once per focus request.
class CodigoController : public QObject {
  Q_OBJECT

public:
  // Line and column of the caret, both from 1.
  struct Posicao {
    qsizetype linha = 1;
    qsizetype coluna = 1;
    friend bool operator==(const Posicao&, const Posicao&) = default;
  };

  explicit CodigoController(QObject* pai = nullptr);

  const ValorEditor& valor() const { return _valor; }
  const QString& texto() const { return _valor.texto; }
  const Selecao& selecao() const { return _valor.selecao; }
  // Replaces the whole value. A selection with a negative offset becomes no selection;
  // offsets past the end of the text are brought back to it.
  void setValor(ValorEditor valor);
  // The text with no selection.
  void setTexto(const QString& texto);
  void setSelecao(Selecao selecao);

  Linguagem linguagem() const { return _linguagem; }
  void setLinguagem(Linguagem linguagem);

  const QList<Diagnostico>& diagnosticos() const { return _diagnosticos; }
  void setDiagnosticos(QList<Diagnostico> diagnosticos);
  // For every line (`linha` of a diagnostic) holding diagnostics: true when one is an error.
  QMap<qint64, bool> gravidadePorLinha() const;

  Posicao posicaoCursor() const;

  int pedidosDeFoco() const { return _pedidosDeFoco; }
  // Puts a caret at `offset` (clamped to the text) and asks the editor to take the focus.
  void focarEm(qsizetype offset);

Q_SIGNALS:
  void mudou();
  void focoPedido();

private:
  ValorEditor _valor;
  Linguagem _linguagem = Linguagem::js;
  QList<Diagnostico> _diagnosticos;
  int _pedidosDeFoco = 0;
};
