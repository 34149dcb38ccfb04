#include "ui/curso/quebra_valor.h"

#include <algorithm>
#include <vector>

namespace {

struct Quebra {
  qsizetype posicao; // Just after the comma.
  int profundidade;
};

// Every ", " outside strings, with the number of brackets and braces open around it.
std::vector<Quebra> quebrasDe(const QString& v) {
  std::vector<Quebra> quebras;
  int profundidade = 0;
  QChar aspas;
  for (qsizetype i = 0; i < v.size(); ++i) {
    const QChar c = v.at(i);
    if (!aspas.isNull()) {
      if (c == u'\\')
        ++i;
      else if (c == aspas)
        aspas = QChar();
      continue;
    }
    if (c == u'"' || c == u'\'' || c == u'`')
      aspas = c;
    else if (c == u'[' || c == u'{' || c == u'(')
      ++profundidade;
    else if (c == u']' || c == u'}' || c == u')')
      profundidade = std::max(0, profundidade - 1);
    else if (c == u',' && profundidade > 0 && i + 1 < v.size() && v.at(i + 1) == u' ')
      quebras.push_back({i + 1, profundidade});
  }
  return quebras;
}

} // namespace

QStringList quebrarValor(const QString& valor, int colunas) {
  colunas = std::max(colunas, 4);
  const std::vector<Quebra> quebras = quebrasDe(valor);
  QStringList linhas;
  qsizetype inicio = 0;
  int recuo = 0;
  while (valor.size() - inicio + recuo > colunas) {
    const qsizetype limite = inicio + colunas - recuo;
    // The shallowest place on the line, and the last of those: whole items, as many as fit.
    const Quebra* melhor = nullptr;
    for (const Quebra& q : quebras)
      if (q.posicao > inicio && q.posicao <= limite && (!melhor || q.profundidade <= melhor->profundidade))
        melhor = &q;
    const qsizetype fim = melhor ? melhor->posicao : limite;
    linhas << QString(recuo, u' ') + valor.mid(inicio, fim - inicio);
    inicio = melhor ? fim + 1 : fim;
    recuo = melhor ? std::min(melhor->profundidade, colunas / 4) : recuo;
  }
  linhas << QString(recuo, u' ') + valor.mid(inicio);
  return linhas;
}
