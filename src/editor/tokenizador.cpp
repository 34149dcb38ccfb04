/*
 * Assigns a class to each code unit by walking the text line by line. classesDeToken splits the
 * text, lets AdianteDoTexto work out the answers about following lines, then walks the lines from
 * top to bottom, because each starts in the state the previous one ended in. Within a line, Linha
 * tries the alternatives at each position and writes straight into the caller's array. Whenever it
 * has to ask about later lines, the line that decided the answer is folded into the reported
 * reach.
 */
#include "editor/tokenizador.h"

#include "editor/caracteres.h"

#include <algorithm>

namespace tokens {

namespace {

using caracteres::palavraRegex;

struct Palavra {
  QStringView texto;
  int classe;
};

// The keywords and built-in type names with their classes, sorted for binary search.
constexpr Palavra palavras[] = {
    {u"any", 6},        {u"as", 5},        {u"async", 5},   {u"await", 4},   {u"bigint", 6},
    {u"boolean", 6},    {u"break", 4},     {u"case", 4},    {u"catch", 4},   {u"class", 5},
    {u"const", 5},      {u"continue", 4},  {u"default", 4}, {u"do", 4},      {u"else", 4},
    {u"export", 4},     {u"extends", 5},   {u"false", 5},   {u"finally", 4}, {u"for", 4},
    {u"from", 4},       {u"function", 5},  {u"if", 4},      {u"import", 4},  {u"in", 4},
    {u"instanceof", 5}, {u"interface", 5}, {u"keyof", 5},   {u"let", 5},     {u"never", 6},
    {u"new", 5},        {u"null", 5},      {u"number", 6},  {u"object", 6},  {u"of", 4},
    {u"readonly", 5},   {u"return", 4},    {u"string", 6},  {u"switch", 4},  {u"symbol", 6},
    {u"this", 5},       {u"throw", 4},     {u"true", 5},    {u"try", 4},     {u"type", 5},
    {u"typeof", 5},     {u"undefined", 5}, {u"unknown", 6}, {u"var", 5},     {u"void", 6},
    {u"while", 4}};

// lower_bound yields the first entry not less than `w`, so equality still has to be checked. An
// entry out of order in the table could be missed. The result 0 doubles as "not a keyword" in the
// caller's condition.
int classeDaPalavra(QStringView w) {
  const auto menor = [](const Palavra& p, QStringView v) { return p.texto.compare(v) < 0; };
  const auto* it = std::lower_bound(std::begin(palavras), std::end(palavras), w, menor);
  return it != std::end(palavras) && it->texto == w ? it->classe : 0;
}

// Walks one line; the state of the walk is the position and what was learnt about the
// identifier run under it.
class Linha {
public:
  // `classes` must have room for one entry per code unit of `texto`; it is written through, not
  // owned. The reach starts at the line itself.
  Linha(QStringView texto, qsizetype indice, Adiante& adiante, unsigned char* classes)
      : _t(texto), _n(texto.size()), _indice(indice), _adiante(adiante), _classes(classes), _alcance(indice) {
  }

  Varredura varrer(Estado inicio) {
    qsizetype pos = 0;
    if (inicio == Estado::comentario) {
      const qsizetype k = _t.indexOf(u"*/");
      if (k < 0)
        return preencherAteOFim(0, 1, Estado::comentario);
      pos = marcar(0, k + 2, 1);
    } else if (inicio == Estado::modelo) {
      const NaLinha m = modeloNaLinha(_t, 0);
      if (m.fim != Fim::fecha)
        return preencherAteOFim(0, 2, Estado::modelo);
      pos = marcar(0, m.pos + 1, 2);
    }
    while (pos < _n) {
      const std::optional<Varredura> fim = passo(pos);
      if (fim)
        return *fim;
    }
    return Varredura{Estado::normal, _alcance};
  }

private:
  // Past the end it reads as a line break, so the end of a line counts as a word boundary.
  QChar em(qsizetype i) const { return i < _n ? _t[i] : QChar(u'\n'); }
  bool limite(qsizetype i) const { return i == 0 || !palavraRegex(_t[i - 1]); }

  // Fills the half-open range and returns its end, so callers can mark and advance in one step.
  qsizetype marcar(qsizetype de, qsizetype ate, unsigned char classe) {
    std::fill(_classes + de, _classes + ate, classe);
    return ate;
  }

  Varredura preencherAteOFim(qsizetype de, unsigned char classe, Estado estado) {
    marcar(de, _n, classe);
    return Varredura{estado, _alcance};
  }

  // Answers from `_adiante` have to pass through here; otherwise the reach would be too short and
  // a caller redoing only some lines could keep stale classes.
  Desfecho consultar(Desfecho d) {
    _alcance = std::max(_alcance, d.linha);
    return d;
  }

  // Tries every alternative at `pos` in order; moves `pos` past a match or by one code unit.
  // Returns the end of the walk when a construct runs to the end of the line and past it.
  std::optional<Varredura> passo(qsizetype& pos) {
    const QChar c = _t[pos];
    // Plain is the default, written before the alternatives are tried, so the array need not be
    // cleared beforehand.
    _classes[pos] = 0;
    if (c == u'/' && pos + 1 < _n) {
      if (_t[pos + 1] == u'/')
        return preencherAteOFim(pos, 1, Estado::normal);
      if (_t[pos + 1] == u'*') {
        const qsizetype k = _t.indexOf(u"*/", pos + 2);
        if (k >= 0) {
          pos = marcar(pos, k + 2, 1);
          return std::nullopt;
        }
        // If no later line closes it, the slash is plain and the walk resumes at the star, so the
        // rest of the line is still read as code.
        if (consultar(_adiante.comentario(_indice + 1)).vale)
          return preencherAteOFim(pos, 1, Estado::comentario);
        ++pos;
        return std::nullopt;
      }
    }
    if (c == u'"' || c == u'\'') {
      const qsizetype k = fimDoTexto(pos);
      // An unclosed quote is plain by itself, and what follows is read as code.
      pos = k > 0 ? marcar(pos, k, 2) : pos + 1;
      return std::nullopt;
    }
    if (c == u'`') {
      const NaLinha m = modeloNaLinha(_t, pos + 1);
      if (m.fim == Fim::fecha) {
        pos = marcar(pos, m.pos + 1, 2);
        return std::nullopt;
      }
      // The later lines are asked only if this one leaves the template open; a bad escape settles
      // it here without widening the reach.
      if (m.fim == Fim::segue && consultar(_adiante.modelo(_indice + 1)).vale)
        return preencherAteOFim(pos, 2, Estado::modelo);
      ++pos;
      return std::nullopt;
    }
    if (limite(pos) && palavraRegex(c)) {
      if (caracteres::digito(c)) {
        const qsizetype k = fimDoNumero(pos);
        pos = k > 0 ? marcar(pos, k, 3) : pos + 1;
        return std::nullopt;
      }
      qsizetype k = pos;
      while (k < _n && palavraRegex(_t[k]))
        ++k;
      // Keywords are tried before names, so "if (" keeps class 4 instead of becoming a name before
      // a parenthesis.
      if (const int classe = classeDaPalavra(_t.sliced(pos, k - pos))) {
        pos = marcar(pos, k, static_cast<unsigned char>(classe));
        return std::nullopt;
      }
    }
    // No word boundary is required on the left here. In "12ab(" the number fails and both digits
    // stay plain, yet "ab" gets class 7.
    if ((c.isLetter() && c.unicode() < 128) || c == u'_' || c == u'$') {
      const qsizetype k = fimDoIdentificador(pos);
      if (pos >= _semParenteseAte && antesDeParentese(k)) {
        pos = marcar(pos, k, 7);
        return std::nullopt;
      }
      _semParenteseAte = k;
    }
    if (limite(pos) && c.unicode() >= 'A' && c.unicode() <= 'Z') {
      // Backs off from the longest name to the last word boundary, as the expression would: in
      // "Foo$ " there is none between "$" and the space, so "Foo" alone is marked.
      for (qsizetype k = fimDoIdentificador(pos); k > pos; --k) {
        if (palavraRegex(_t[k - 1]) != palavraRegex(em(k))) {
          pos = marcar(pos, k, 6);
          return std::nullopt;
        }
      }
    }
    ++pos;
    return std::nullopt;
  }

  // One past the closing quote of the string opening at `pos`, or -1.
  qsizetype fimDoTexto(qsizetype pos) const {
    const QChar aspa = _t[pos];
    for (qsizetype i = pos + 1; i < _n; ++i) {
      if (_t[i] == aspa)
        return i + 1;
      // An escape skips the unit after it, so an escaped quote does not close the string. A
      // backslash with nothing after it, or a line terminator, makes the string fail.
      if (_t[i] == u'\\') {
        if (i + 1 >= _n || caracteres::terminador(_t[i + 1]))
          return -1;
        ++i;
      }
    }
    return -1;
  }

  // End of the number starting at `pos` (digits, then an optional fraction, then a word
  // boundary), or -1.
  qsizetype fimDoNumero(qsizetype pos) const {
    qsizetype a = pos;
    while (a < _n && caracteres::digito(_t[a]))
      ++a;
    // The fraction counts only if a word boundary follows it. "1.5" is marked whole, but in "1.5x"
    // it is given up and the number is just "1".
    if (a + 1 < _n && _t[a] == u'.' && caracteres::digito(_t[a + 1])) {
      qsizetype b = a + 1;
      while (b < _n && caracteres::digito(_t[b]))
        ++b;
      if (!palavraRegex(em(b)))
        return b;
    }
    return palavraRegex(em(a)) ? -1 : a;
  }

  qsizetype fimDoIdentificador(qsizetype pos) const {
    qsizetype k = pos + 1;
    while (k < _n && caracteres::palavra(_t[k]))
      ++k;
    return k;
  }

  // White space may run over line breaks, so when the rest of the line is blank the lines below
  // decide: a name at the end of one line gets class 7 if the next starts with "(".
  bool antesDeParentese(qsizetype k) {
    while (k < _n && caracteres::espaco(_t[k]))
      ++k;
    if (k < _n)
      return _t[k] == u'(';
    return consultar(_adiante.parentese(_indice + 1)).vale;
  }

  QStringView _t;
  qsizetype _n;
  qsizetype _indice;
  Adiante& _adiante;
  unsigned char* _classes;
  qsizetype _alcance;
  // An identifier that failed to come before "(" fails at every later start inside it too.
  qsizetype _semParenteseAte = 0;
};

} // namespace

Varredura varrerLinha(QStringView linha, qsizetype indice, Estado inicio, Adiante& adiante,
                      unsigned char* classes) {
  return Linha(linha, indice, adiante, classes).varrer(inicio);
}

// Returns the position of the backtick itself, so callers add 1 to include it. Escapes are skipped
// in pairs, and one left open at the end of the line is a failure, since an escape cannot span the
// break.
NaLinha modeloNaLinha(QStringView linha, qsizetype de) {
  for (qsizetype i = de; i < linha.size(); ++i) {
    if (linha[i] == u'`')
      return NaLinha{Fim::fecha, i};
    if (linha[i] == u'\\') {
      if (i + 1 >= linha.size() || caracteres::terminador(linha[i + 1]))
        return NaLinha{Fim::falha, -1};
      ++i;
    }
  }
  return NaLinha{Fim::segue, -1};
}

qsizetype primeiroNaoEspaco(QStringView linha) {
  for (qsizetype i = 0; i < linha.size(); ++i)
    if (!caracteres::espaco(linha[i]))
      return i;
  return -1;
}

} // namespace tokens

namespace {

// Answers for a whole text known at once, worked out from the last line upwards.
class AdianteDoTexto : public tokens::Adiante {
public:
  explicit AdianteDoTexto(const QList<QStringView>& linhas) {
    using namespace tokens;
    const qsizetype n = linhas.size();
    // The extra entry answers for the position after the last line, which the walk of the last
    // line asks about; its default says "does not hold, decided by the end".
    _comentario.resize(n + 1);
    _modelo.resize(n + 1);
    _parentese.resize(n + 1);
    for (qsizetype i = n - 1; i >= 0; --i) {
      const QStringView l = linhas[i];
      // Each line either decides the answer or takes over the one already found for the line
      // below, so the whole text is covered in a single pass.
      _comentario[i] = l.contains(u"*/") ? Desfecho{true, i} : _comentario[i + 1];
      const NaLinha m = modeloNaLinha(l, 0);
      _modelo[i] = m.fim == Fim::segue ? _modelo[i + 1] : Desfecho{m.fim == Fim::fecha, i};
      const qsizetype k = primeiroNaoEspaco(l);
      _parentese[i] = k < 0 ? _parentese[i + 1] : Desfecho{l[k] == u'(', i};
    }
  }

  tokens::Desfecho comentario(qsizetype linha) override { return _comentario[linha]; }
  tokens::Desfecho modelo(qsizetype linha) override { return _modelo[linha]; }
  tokens::Desfecho parentese(qsizetype linha) override { return _parentese[linha]; }

private:
  QList<tokens::Desfecho> _comentario, _modelo, _parentese;
};

} // namespace

QList<unsigned char> classesDeToken(QStringView texto) {
  QList<QStringView> linhas;
  // Yields one line more than there are breaks: an empty text gives one empty line, and a trailing
  // break gives an empty last one.
  for (qsizetype de = 0;;) {
    const qsizetype fim = texto.indexOf(u'\n', de);
    linhas.append(texto.sliced(de, (fim < 0 ? texto.size() : fim) - de));
    if (fim < 0)
      break;
    de = fim + 1;
  }
  QList<unsigned char> classes(texto.size(), 0);
  AdianteDoTexto adiante(linhas);
  tokens::Estado estado = tokens::Estado::normal;
  qsizetype pos = 0;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    // `pos` is the line's start in the text, so each walk fills its own stretch of the array.
    estado = tokens::varrerLinha(linhas[i], i, estado, adiante, classes.data() + pos).fim;
    pos += linhas[i].size();
    if (pos < texto.size()) {
      // The break belongs to no line and takes its class from the state the line ended in. The
      // last line has no break, hence the test above.
      classes[pos] = estado == tokens::Estado::comentario ? 1 : estado == tokens::Estado::modelo ? 2 : 0;
      ++pos;
    }
  }
  return classes;
}
