/*
 * Works out what was typed by comparing two values, as no key event reaches it. filtrar looks for
 * two shapes, one character in place of the old selection and one deletion before a caret, by
 * checking length, caret and the text on both sides. A typed character goes to _digitado, which
 * builds its answer from the old value or returns nothing, in which case the proposed value
 * stands.
 */
#include "editor/fechamento_automatico.h"

#include "editor/caracteres.h"
#include "editor/edicao.h"

namespace {

bool fechaSozinho(QChar c) {
  return QStringView(u")]}\"'`").contains(c);
}

// [\s)\]};,:.]: what may follow a caret for an opener to get its closer.
bool permiteFechar(QChar c) {
  return caracteres::espaco(c) || QStringView(u")]};,:.").contains(c);
}

} // namespace

ValorEditor FechamentoAutomatico::filtrar(const ValorEditor& antigo, const ValorEditor& novo) const {
  if (novo.composicao.ativa())
    return novo;
  const Selecao& sa = antigo.selecao;
  const Selecao& sn = novo.selecao;
  const QString& ta = antigo.texto;
  const QString& tn = novo.texto;
  if (!sa.valida() || sa.fim() > ta.size() || !sn.valida() || !sn.recolhida())
    return novo;

  const qsizetype s = sa.inicio();
  const qsizetype e = sa.fim();
  // The length test comes first and keeps the slices after it in range. Typing "(" at 1 in "ab"
  // proposes "a(b" with caret 2, and 3 = 2 - 0 + 1.
  if (tn.size() == ta.size() - (e - s) + 1 && sn.base == s + 1 &&
      QStringView(tn).first(s) == QStringView(ta).first(s) &&
      QStringView(tn).sliced(s + 1) == QStringView(ta).sliced(e))
    return _digitado(antigo, tn[s]).value_or(novo);

  // The new caret at b - 1 tells a backspace from a forward delete, which would leave it at b.
  const qsizetype b = sa.base;
  if (sa.recolhida() && b > 0 && b < ta.size() && tn.size() == ta.size() - 1 && sn.base == b - 1 &&
      edicao::fechamentoDe(ta[b - 1]) == ta[b] &&
      QStringView(tn).first(b - 1) == QStringView(ta).first(b - 1) &&
      QStringView(tn).sliced(b - 1) == QStringView(ta).sliced(b)) {
    QString texto = ta;
    texto.remove(b - 1, 2);
    return ValorEditor{texto, Selecao::em(b - 1), Composicao{}};
  }
  return novo;
}

std::optional<ValorEditor> FechamentoAutomatico::_digitado(const ValorEditor& antigo, QChar c) {
  const QString& texto = antigo.texto;
  const qsizetype s = antigo.selecao.inicio();
  const qsizetype e = antigo.selecao.fim();
  const std::optional<QChar> fechamento = edicao::fechamentoDe(c);

  if (s < e) {
    if (!fechamento)
      return std::nullopt;
    // The proposed text has lost the selected characters, so the wrap uses the old text: "ab"
    // fully selected and "(" give "(ab)" with 1..3 selected.
    ValorEditor r = edicao::substituir(antigo, s, e, c + texto.mid(s, e - s) + *fechamento);
    r.selecao = Selecao{s + 1, e + 1};
    return r;
  }

  // A null character stands for "none" at either end of the text.
  const QChar proximo = s < texto.size() ? texto[s] : QChar();
  const QChar anterior = s > 0 ? texto[s - 1] : QChar();
  // Must come before the opener rules: a quote also opens, so typing the closing one would
  // otherwise add another quote.
  if (fechaSozinho(c) && proximo == c)
    return ValorEditor{texto, Selecao::em(s + 1), Composicao{}};

  if (!fechamento) {
    const qsizetype inicio = edicao::inicioDaLinha(texto, s);
    const QStringView antes = QStringView(texto).mid(inicio, s - inicio);
    const bool soEspaco = std::all_of(antes.begin(), antes.end(), caracteres::espaco);
    // Drops two code units before the caret: four spaces and "}" become two spaces and "}".
    if (QStringView(u")]}").contains(c) && antes.size() >= 2 && soEspaco)
      return edicao::substituir(antigo, s - 2, s, QString(c));
    return std::nullopt;
  }

  if (!proximo.isNull() && !permiteFechar(proximo))
    return std::nullopt;
  // The equality holds for quotes alone; after a word character they stay single, as an apostrophe
  // should.
  if (*fechamento == c && caracteres::palavra(anterior))
    return std::nullopt;
  ValorEditor r = edicao::substituir(antigo, s, s, QString(c) + *fechamento);
  r.selecao = Selecao::em(s + 1);
  return r;
}
