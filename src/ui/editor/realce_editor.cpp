/*
 * Colours the document line by line, although a line's colours may depend on text further down.
 * `highlightBlock` runs the tokenizer, which asks about later lines through `AdianteDoDocumento`
 * and `_consultar`, and records in the block's `DadosDaLinha` how far it looked. On an edit,
 * `_aoMudarConteudo` uses those records to find earlier lines that depended on the edited one and
 * sends them to `_refazer`. The set `_especiais` is shared between the highlighter and the block
 * data.
 */
#include "ui/editor/realce_editor.h"

#include "ui/tema/paleta.h"

#include <QTextDocument>

// What the highlighter remembers about one block. The block owns it and may outlive the
// highlighter, so each object holds a share of the registry and can still remove itself from it on
// destruction.
class DadosDaLinha : public QTextBlockUserData {
public:
  explicit DadosDaLinha(std::shared_ptr<QSet<DadosDaLinha*>> registro) : _registro(std::move(registro)) {}
  ~DadosDaLinha() override { _registro->remove(this); }

  void atualizar(const QTextBlock& bloco, qsizetype alcance, tokens::Estado fim, bool sublinhado) {
    this->bloco = bloco;
    this->alcance = alcance;
    this->sublinhado = sublinhado;
    // Lines ending inside a comment or template are found by walking back from an edit, and
    // the line just before it is always looked at; only the others need remembering.
    if ((alcance > 1 && fim == tokens::Estado::normal) || sublinhado)
      _registro->insert(this);
    else
      _registro->remove(this);
  }

  QTextBlock bloco;
  // How many lines past its own the colouring of this block depended on.
  qsizetype alcance = 0;
  bool sublinhado = false;

private:
  std::shared_ptr<QSet<DadosDaLinha*>> _registro;
};

// Passes the tokenizer's questions about later lines to the highlighter, where `_consultar` can
// answer them from memory.
class AdianteDoDocumento : public tokens::Adiante {
public:
  explicit AdianteDoDocumento(RealceEditor& realce) : _realce(realce) {}
  tokens::Desfecho comentario(qsizetype linha) override {
    return _realce._consultar(RealceEditor::Consulta::comentario, linha);
  }
  tokens::Desfecho modelo(qsizetype linha) override {
    return _realce._consultar(RealceEditor::Consulta::modelo, linha);
  }
  tokens::Desfecho parentese(qsizetype linha) override {
    return _realce._consultar(RealceEditor::Consulta::parentese, linha);
  }

private:
  RealceEditor& _realce;
};

namespace {

// What line `linha` alone settles for a construct open at its start, if anything.
std::optional<tokens::Desfecho> naLinha(int consulta, const QString& texto, qsizetype linha) {
  using namespace tokens;
  // The case numbers follow the order of `RealceEditor::Consulta`: 0 is `comentario`, 1 is
  // `modelo`, and the default is `parentese`.
  switch (consulta) {
  case 0:
    if (texto.contains(u"*/"))
      return Desfecho{true, linha};
    return std::nullopt;
  case 1: {
    const NaLinha m = modeloNaLinha(texto, 0);
    if (m.fim == Fim::segue)
      return std::nullopt;
    return Desfecho{m.fim == Fim::fecha, linha};
  }
  default: {
    // A blank line settles nothing and the search goes on; the first other character decides,
    // whether or not it is a parenthesis.
    const qsizetype k = primeiroNaoEspaco(texto);
    if (k < 0)
      return std::nullopt;
    return Desfecho{texto[k] == u'(', linha};
  }
  }
}

} // namespace

RealceEditor::RealceEditor(QTextDocument* documento, const Paleta& paleta)
    : QSyntaxHighlighter(static_cast<QObject*>(documento)),
      _especiais(std::make_shared<QSet<DadosDaLinha*>>()) {
  // Connected before the base class connects, so the lines before an edit are found while
  // their data still describes the text before it.
  connect(documento, &QTextDocument::contentsChange, this, &RealceEditor::_aoMudarConteudo);
  // The cast to QObject picked the base constructor that only sets a parent, so it is this call
  // that attaches the document and makes the base class connect.
  setDocument(documento);
  setPaleta(paleta);
}

RealceEditor::~RealceEditor() {
  // The base class clears the formats on its way out; that change must not reach this half.
  if (document())
    disconnect(document(), nullptr, this, nullptr);
}

void RealceEditor::setPaleta(const Paleta& paleta) {
  QTextCharFormat base;
  base.setForeground(paleta.texto);
  for (int classe = 0; classe < 8; ++classe) {
    for (int nivel = 0; nivel < 3; ++nivel) {
      QTextCharFormat f = base;
      f.merge(formatoDoTrecho(classe, nivel, paleta));
      // Four slots per class, of which the first three are used: class 5 with severity 2 is slot
      // 22. `highlightBlock` must index the same way.
      _formatos[static_cast<size_t>(classe * 4 + nivel)] = f;
    }
  }
  // Applying formats also makes the document report a content change. The flag stops
  // `_aoMudarConteudo` from taking that for an edit.
  _formatando = true;
  rehighlight();
  _formatando = false;
}

void RealceEditor::setDiagnosticos(const QList<Diagnostico>& diagnosticos) {
  if (diagnosticos == _diagnosticos)
    return;
  // Collected before and after the marks are replaced: the first set loses old underlines, the
  // second gains new ones.
  QList<QTextBlock> blocos = _blocosMarcados();
  _diagnosticos = diagnosticos;
  _marcas = marcasDeDiagnostico(_comprimento(), _diagnosticos);
  blocos += _blocosMarcados();
  _refazer(blocos);
}

qsizetype RealceEditor::_comprimento() const {
  // The character count includes the final paragraph separator, so an empty document has length 0.
  return document()->characterCount() - 1;
}

QList<QTextBlock> RealceEditor::_blocosMarcados() const {
  QList<QTextBlock> blocos;
  // Blocks that carry underlines now, whatever `_marcas` says. The `userData` comparison skips an
  // entry whose stored block no longer holds this object.
  for (const DadosDaLinha* d : std::as_const(*_especiais))
    if (d->sublinhado && d->bloco.isValid() && d->bloco.userData() == d)
      blocos.append(d->bloco);
  for (const MarcaDiagnostico& m : _marcas)
    for (QTextBlock b = document()->findBlock(static_cast<int>(m.inicio));
         b.isValid() && b.position() < m.fim; b = b.next())
      blocos.append(b);
  return blocos;
}

void RealceEditor::_aoMudarConteudo(int de, int, int) {
  if (_formatando)
    return;
  // Makes every answer stored in `_memorias` stale, and must come before anything is coloured
  // again.
  ++_geracao;
  const QTextBlock editado = document()->findBlock(de);
  const qsizetype linha = editado.blockNumber();
  QList<QTextBlock> blocos;
  // Lines whose colouring looked at the edited line: those of a comment or template still
  // open at its start, the line just before it, and the few others that looked further.
  for (QTextBlock b = editado.previous(); b.isValid(); b = b.previous()) {
    if (const auto* d = static_cast<const DadosDaLinha*>(b.userData()); d && d->alcance > 0)
      blocos.append(b);
    // A line that ended in plain code stops the walk, but only after it has been considered
    // itself.
    if (b.userState() <= static_cast<int>(tokens::Estado::normal))
      break;
  }
  for (const DadosDaLinha* d : std::as_const(*_especiais)) {
    if (d->alcance <= 1 || !d->bloco.isValid() || d->bloco.userData() != d)
      continue;
    const qsizetype j = d->bloco.blockNumber();
    if (j < linha && j + d->alcance >= linha)
      blocos.append(d->bloco);
  }
  // The diagnostics keep their offsets; only the clamping to the new length can alter the marks.
  _marcas = marcasDeDiagnostico(_comprimento(), _diagnosticos);
  blocos += _blocosMarcados();
  _refazer(blocos);
}

void RealceEditor::_refazer(QList<QTextBlock> blocos) {
  if (blocos.isEmpty())
    return;
  // Sorting brings duplicates together for `std::unique`, and going downwards lets a block start
  // from the state already refreshed above it.
  std::sort(blocos.begin(), blocos.end(),
            [](const QTextBlock& a, const QTextBlock& b) { return a.position() < b.position(); });
  blocos.erase(std::unique(blocos.begin(), blocos.end()), blocos.end());
  _formatando = true;
  for (const QTextBlock& b : std::as_const(blocos))
    rehighlightBlock(b);
  _formatando = false;
}

tokens::Desfecho RealceEditor::_consultar(Consulta consulta, qsizetype linha) {
  const int tipo = static_cast<int>(consulta);
  Memoria& m = _memorias[static_cast<size_t>(tipo)];
  const bool valida = m.geracao == _geracao;
  if (valida && m.desde <= linha && linha <= m.resultado.linha)
    return m.resultado;
  tokens::Desfecho resultado;
  qsizetype j = linha;
  for (QTextBlock b = document()->findBlockByNumber(static_cast<int>(linha)); b.isValid();
       b = b.next(), ++j) {
    if (valida && j == m.desde) {
      resultado = m.resultado;
      break;
    }
    if (const std::optional<tokens::Desfecho> d = naLinha(tipo, b.text(), j)) {
      resultado = *d;
      break;
    }
  }
  m = Memoria{_geracao, linha, resultado};
  return resultado;
}

void RealceEditor::highlightBlock(const QString& texto) {
  const QTextBlock bloco = currentBlock();
  const qsizetype indice = bloco.blockNumber();
  const qsizetype n = texto.size();
  const int anterior = previousBlockState();
  // A negative state means there is no previous line, or that it has no state yet.
  const auto inicio = anterior < 0 ? tokens::Estado::normal : static_cast<tokens::Estado>(anterior);

  _classes.assign(static_cast<size_t>(n), 0);
  _niveis.assign(static_cast<size_t>(n), 0);
  AdianteDoDocumento adiante(*this);
  const tokens::Varredura v = tokens::varrerLinha(texto, indice, inicio, adiante, _classes.data());

  bool sublinhado = false;
  const qsizetype p = bloco.position();
  // Marks use document offsets, the buffer line offsets. For a line at 100 with 20 units, the mark
  // 115..130 fills 15 to 19. Taking the maximum lets an error win where it overlaps a warning.
  for (const MarcaDiagnostico& m : std::as_const(_marcas)) {
    const qsizetype de = std::max(m.inicio, p);
    const qsizetype ate = std::min(m.fim, p + n);
    for (qsizetype k = de; k < ate; ++k)
      _niveis[static_cast<size_t>(k - p)] = std::max(_niveis[static_cast<size_t>(k - p)], m.nivel);
    sublinhado = sublinhado || de < ate;
  }
  for (const Trecho& t : trechos(_classes.data(), _niveis.data(), n))
    setFormat(static_cast<int>(t.inicio), static_cast<int>(t.comprimento),
              _formatos[static_cast<size_t>(t.classe * 4 + t.nivel)]);
  // The base class compares this with the block's earlier state to decide whether the next line
  // must be coloured too.
  setCurrentBlockState(static_cast<int>(v.fim));

  const qsizetype alcance = v.alcance - indice;
  auto* dados = static_cast<DadosDaLinha*>(currentBlockUserData());
  // Lines that neither looked ahead nor carry underlines get no data. Data that already exists is
  // still updated below, so that it can leave the registry.
  if (!dados && (alcance > 0 || sublinhado)) {
    dados = new DadosDaLinha(_especiais);
    setCurrentBlockUserData(dados);
  }
  if (dados)
    dados->atualizar(bloco, alcance, v.fim, sublinhado);
}
