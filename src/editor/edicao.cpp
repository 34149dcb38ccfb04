/*
 * Turns an editor value and a command into a new value, leaving the input untouched. A command
 * first settles the selection with selecaoAtual and, if it works on whole lines, widens it with
 * blocoDeLinhas. Two routes lead from there: indenting and comment toggling collect edits in
 * old-text offsets and hand them to aplicar, while the others rebuild the text themselves and
 * place the selection by hand. Both routes end in comSelecao, so a changed value starts with a
 * default composing range.
 */
#include "editor/edicao.h"

#include "editor/caracteres.h"

namespace edicao {

namespace {

const QString doisEspacos = QStringLiteral("  ");

// Base and extent keep the order given, so a backward selection stays backward. The old composing
// range is not carried over, since its offsets refer to the text before the command.
ValorEditor comSelecao(QString texto, qsizetype base, qsizetype extensao) {
  return ValorEditor{std::move(texto), Selecao{base, extensao}, Composicao{}};
}

// The list holds at least `de`, even for an empty range. A break at `ate` itself is not looked at,
// so the line after the range is left out: "a\nb" over 0..3 gives 0 and 2, over 0..1 just 0.
QList<qsizetype> iniciosDeLinha(QStringView texto, qsizetype de, qsizetype ate) {
  QList<qsizetype> inicios{de};
  for (qsizetype i = de; i < ate && i < texto.size(); ++i)
    if (texto[i] == u'\n')
      inicios.append(i + 1);
  return inicios;
}

// Adds up the shift of each edit while comparing `p` with old-text positions, which works because
// the edits do not overlap. With two characters removed at 4, offset 10 becomes 8 and 5 becomes 4,
// while 4 stays. For a pure insertion `remover` is 0, so an offset equal to `pos` takes the first
// branch and ends after the inserted text.
qsizetype mapear(qsizetype p, const QList<Edicao>& edicoes) {
  qsizetype deslocamento = 0;
  for (const Edicao& e : edicoes) {
    if (p >= e.pos + e.remover)
      deslocamento += e.inserir.size() - e.remover;
    else if (p > e.pos)
      deslocamento += e.pos - p;
  }
  return p + deslocamento;
}

qsizetype indentacao(QStringView linha) {
  qsizetype n = 0;
  while (n < linha.size() && caracteres::espaco(linha[n]))
    ++n;
  return n;
}

bool emBranco(QStringView linha) {
  return indentacao(linha) == linha.size();
}

} // namespace

// A quote comes back as itself, so a caller can tell quotes from brackets by comparing the result
// with the argument.
std::optional<QChar> fechamentoDe(QChar abertura) {
  switch (abertura.unicode()) {
  case '(': return QChar(u')');
  case '[': return QChar(u']');
  case '{': return QChar(u'}');
  case '"':
  case '\'':
  case '`': return abertura;
  default: return std::nullopt;
  }
}

// Searches just the text before `offset`, so an offset resting on a line break belongs to the line
// that break ends: in "ab\ncd", 2 gives 0 and 3 gives 3. With no break found, lastIndexOf returns
// -1 and the sum is 0.
qsizetype inicioDaLinha(QStringView texto, qsizetype offset) {
  offset = std::min(offset, texto.size());
  if (offset <= 0)
    return 0;
  return texto.first(offset).lastIndexOf(u'\n') + 1;
}

qsizetype fimDaLinha(QStringView texto, qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, texto.size());
  const qsizetype i = texto.indexOf(u'\n', offset);
  return i < 0 ? texto.size() : i;
}

// Each end is clamped on its own, so the direction of the selection survives.
Selecao selecaoAtual(const ValorEditor& valor) {
  const qsizetype n = valor.texto.size();
  if (!valor.selecao.valida())
    return Selecao::em(n);
  return Selecao{std::min(valor.selecao.base, n), std::min(valor.selecao.extensao, n)};
}

Bloco blocoDeLinhas(const ValorEditor& valor) {
  const Selecao sel = selecaoAtual(valor);
  const qsizetype s = sel.inicio();
  qsizetype e = sel.fim();
  // A selection that ends just after a line break does not take in the next line: 0..2 in "a\nb"
  // yields the block 0..1. The test s < e keeps a bare caret at a line start on its own line.
  if (s < e && valor.texto[e - 1] == u'\n')
    --e;
  return Bloco{inicioDaLinha(valor.texto, s), fimDaLinha(valor.texto, e)};
}

QString linhaAtual(const ValorEditor& valor) {
  const Bloco b = blocoDeLinhas(valor);
  return valor.texto.mid(b.inicio, b.fim - b.inicio) + u'\n';
}

ValorEditor aplicar(const ValorEditor& valor, const QList<Edicao>& edicoes) {
  if (edicoes.isEmpty())
    return valor;
  QString texto = valor.texto;
  // Going from the last edit to the first keeps the remaining positions valid, since a replacement
  // shifts just the text after it.
  for (auto e = edicoes.crbegin(); e != edicoes.crend(); ++e)
    texto.replace(e->pos, e->remover, e->inserir);
  const Selecao sel = selecaoAtual(valor);
  return comSelecao(std::move(texto), mapear(sel.base, edicoes), mapear(sel.extensao, edicoes));
}

// The bounds are used as given, so inicio <= fim must hold within the text. Callers that want
// another caret overwrite `selecao` on the result.
ValorEditor substituir(const ValorEditor& valor, qsizetype inicio, qsizetype fim, const QString& texto) {
  QString novo = valor.texto;
  novo.replace(inicio, fim - inicio, texto);
  const qsizetype cursor = inicio + texto.size();
  return comSelecao(std::move(novo), cursor, cursor);
}

// The new line repeats the indentation of the line the selection starts on, one step deeper after
// an opening bracket. Between an opener and its closer two breaks go in: "{}" with the caret at 1
// becomes "{\n  \n}" with the caret at 4, on the middle line.
ValorEditor novaLinha(const ValorEditor& valor) {
  const QString& texto = valor.texto;
  const Selecao sel = selecaoAtual(valor);
  const qsizetype s = sel.inicio();
  const qsizetype e = sel.fim();
  // Only the text left of the selection counts. With the caret inside the leading white space, the
  // part to its right moves down with the text and must not be added again.
  const QStringView antes = QStringView(texto).mid(inicioDaLinha(texto, s), s - inicioDaLinha(texto, s));

  qsizetype n = 0;
  while (n < antes.size() && (antes[n] == u' ' || antes[n] == u'\t'))
    ++n;
  const QString indent = antes.first(n).toString();

  qsizetype ultimo = antes.size() - 1;
  while (ultimo >= 0 && caracteres::espaco(antes[ultimo]))
    --ultimo;
  const bool abre = ultimo >= 0 && (antes[ultimo] == u'{' || antes[ultimo] == u'[' || antes[ultimo] == u'(');

  const std::optional<QChar> proximo = e < texto.size() ? std::optional<QChar>(texto[e]) : std::nullopt;
  // The closer has to sit directly at `e`; with a space in between, the one-break form below
  // applies.
  if (abre && proximo && fechamentoDe(antes[ultimo]) == proximo) {
    const QString primeira = u'\n' + indent + doisEspacos;
    ValorEditor r = substituir(valor, s, e, primeira + u'\n' + indent);
    r.selecao = Selecao::em(s + primeira.size());
    return r;
  }
  return substituir(valor, s, e, u'\n' + indent + (abre ? doisEspacos : QString()));
}

// Goes to the first character past the indentation, or to the line start when already there, so
// repeated presses alternate: in "  ab" from 4 to 2, then 0, then 2.
ValorEditor inicioInteligente(const ValorEditor& valor, Estender estender) {
  const QString& texto = valor.texto;
  const Selecao sel = selecaoAtual(valor);
  const qsizetype x = sel.extensao;
  const qsizetype l = inicioDaLinha(texto, x);
  qsizetype i = l;
  while (i < texto.size() && (texto[i] == u' ' || texto[i] == u'\t'))
    ++i;
  if (x == i)
    i = l;
  return comSelecao(texto, estender == Estender::sim ? sel.base : i, i);
}

// Unlike blocoDeLinhas, this counts a selection end at a line start as touching that line.
// Repeating the command therefore adds the following line: in "a\nb\nc" a caret at 0 gives 0..2,
// then 0..4.
ValorEditor selecionarLinha(const ValorEditor& valor) {
  const QString& texto = valor.texto;
  const Selecao sel = selecaoAtual(valor);
  const qsizetype a = inicioDaLinha(texto, sel.inicio());
  qsizetype b = fimDaLinha(texto, sel.fim());
  if (b < texto.size())
    ++b;
  return comSelecao(texto, a, b);
}

// A caret first grows into the word around it, or gives nothing when no word character touches it.
// A second call then finds the next equal text.
std::optional<ValorEditor> proximaOcorrencia(const ValorEditor& valor) {
  const QString& texto = valor.texto;
  const Selecao sel = selecaoAtual(valor);
  if (sel.recolhida()) {
    qsizetype a = sel.base;
    qsizetype i = sel.base;
    while (a > 0 && caracteres::palavra(texto[a - 1]))
      --a;
    while (i < texto.size() && caracteres::palavra(texto[i]))
      ++i;
    if (a == i)
      return std::nullopt;
    return comSelecao(texto, a, i);
  }
  const QString w = texto.mid(sel.inicio(), sel.fim() - sel.inicio());
  qsizetype a = texto.indexOf(w, sel.fim());
  // The search wraps to the start of the text; landing on the selection itself means there is no
  // other match to go to.
  if (a < 0)
    a = texto.indexOf(w);
  if (a < 0 || a == sel.inicio())
    return std::nullopt;
  return comSelecao(texto, a, a + w.size());
}

ValorEditor indentar(const ValorEditor& valor, int direcao) {
  const QString& texto = valor.texto;
  const Bloco b = blocoDeLinhas(valor);
  QList<Edicao> edicoes;
  for (const qsizetype p : iniciosDeLinha(texto, b.inicio, b.fim)) {
    const qsizetype fim = fimDaLinha(texto, p);
    if (direcao > 0) {
      // Empty lines are skipped so that they gain no trailing spaces.
      if (p < fim)
        edicoes.append(Edicao{doisEspacos, p, 0});
      continue;
    }
    qsizetype n = 0;
    while (n < 2 && p + n < fim && texto[p + n] == u' ')
      ++n;
    if (n > 0)
      edicoes.append(Edicao{QString(), p, n});
  }
  return aplicar(valor, edicoes);
}

// Markers are removed only if every non-blank line has one; otherwise each non-blank line gets
// one, even if already commented. The lines "// a" and "b" become "// // a" and "// b", and
// toggling again restores them.
ValorEditor alternarComentario(const ValorEditor& valor) {
  const QString& texto = valor.texto;
  const Bloco b = blocoDeLinhas(valor);
  struct Linha {
    qsizetype inicio;
    QStringView texto;
  };
  QList<Linha> linhas;
  for (const qsizetype p : iniciosDeLinha(texto, b.inicio, b.fim)) {
    const QStringView linha = QStringView(texto).mid(p, fimDaLinha(texto, p) - p);
    if (!emBranco(linha))
      linhas.append(Linha{p, linha});
  }
  if (linhas.isEmpty())
    return valor;

  const bool comentadas = std::all_of(linhas.cbegin(), linhas.cend(), [](const Linha& l) {
    return l.texto.sliced(indentacao(l.texto)).startsWith(u"//");
  });
  QList<Edicao> edicoes;
  if (comentadas) {
    for (const Linha& l : linhas) {
      // The check above guarantees that the first "//" follows the indentation directly. One space
      // after it goes too, mirroring the "// " inserted below.
      const qsizetype k = l.texto.indexOf(u"//");
      edicoes.append(Edicao{QString(), l.inicio + k, l.texto.sliced(k).startsWith(u"// ") ? 3 : 2});
    }
    return aplicar(valor, edicoes);
  }
  // The markers share one column, the smallest indentation, so relative depth is kept: lines
  // indented by 2 and 4 both get theirs at column 2.
  qsizetype menor = linhas.first().texto.size();
  for (const Linha& l : linhas)
    menor = std::min(menor, indentacao(l.texto));
  for (const Linha& l : linhas)
    edicoes.append(Edicao{QStringLiteral("// "), l.inicio + menor, 0});
  return aplicar(valor, edicoes);
}

// The block goes together with its following break, or with the preceding one at the end of the
// text, so no empty line stays behind: deleting "b" from "a\nb" removes 1..3. A block covering the
// whole text leaves it empty.
ValorEditor apagarLinhas(const ValorEditor& valor) {
  const QString& texto = valor.texto;
  const Bloco b = blocoDeLinhas(valor);
  qsizetype de = b.inicio;
  qsizetype ate = b.fim;
  if (b.fim < texto.size())
    ate = b.fim + 1;
  else if (b.inicio > 0)
    de = b.inicio - 1;

  // The column must be taken from the old text; the clamp below fits it to the line that takes the
  // block's place.
  const qsizetype extensao = selecaoAtual(valor).extensao;
  const qsizetype coluna = extensao - inicioDaLinha(texto, extensao);
  QString novo = texto;
  novo.remove(de, ate - de);
  const qsizetype d = inicioDaLinha(novo, std::min(de, novo.size()));
  const qsizetype f = fimDaLinha(novo, d);
  const qsizetype cursor = std::clamp(d + coluna, d, f);
  return comSelecao(std::move(novo), cursor, cursor);
}

std::optional<ValorEditor> moverLinhas(const ValorEditor& valor, int direcao) {
  const QString& texto = valor.texto;
  const Bloco b = blocoDeLinhas(valor);
  const QString bloco = texto.mid(b.inicio, b.fim - b.inicio);
  const Selecao sel = selecaoAtual(valor);
  if (direcao < 0) {
    if (b.inicio == 0)
      return std::nullopt;
    const qsizetype q = inicioDaLinha(texto, b.inicio - 1);
    const QString acima = texto.mid(q, b.inicio - 1 - q);
    QString novo = texto;
    novo.replace(q, b.fim - q, bloco + u'\n' + acima);
    // The block moves left by the line above plus its break: moving up in "a\nbb" with the caret
    // at 3 gives "bb\na" and caret 1.
    const qsizetype d = acima.size() + 1;
    return comSelecao(std::move(novo), sel.base - d, sel.extensao - d);
  }
  if (b.fim >= texto.size())
    return std::nullopt;
  // `b.fim` is a line break here, so the line below starts one past it. After a trailing break
  // that line is empty and the shift is 1.
  const qsizetype r = fimDaLinha(texto, b.fim + 1);
  const QString abaixo = texto.mid(b.fim + 1, r - b.fim - 1);
  QString novo = texto;
  novo.replace(b.inicio, r - b.inicio, abaixo + u'\n' + bloco);
  const qsizetype d = abaixo.size() + 1;
  return comSelecao(std::move(novo), sel.base + d, sel.extensao + d);
}

// Both directions produce the same text and differ in which copy holds the selection: in "ab" with
// the caret at 1, copying up leaves it at 1, copying down puts it at 4.
ValorEditor copiarLinhas(const ValorEditor& valor, int direcao) {
  const QString& texto = valor.texto;
  const Bloco b = blocoDeLinhas(valor);
  const QString bloco = texto.mid(b.inicio, b.fim - b.inicio);
  const Selecao sel = selecaoAtual(valor);
  QString novo = texto;
  if (direcao < 0) {
    novo.insert(b.inicio, bloco + u'\n');
    return comSelecao(std::move(novo), sel.base, sel.extensao);
  }
  novo.insert(b.fim, u'\n' + bloco);
  const qsizetype d = bloco.size() + 1;
  return comSelecao(std::move(novo), sel.base + d, sel.extensao + d);
}

} // namespace edicao
