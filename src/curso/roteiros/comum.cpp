/*
 * Helpers that keep the collection panel, call stack, badge and callback variables in step while a
 * script walks an array.
 */
#include "curso/roteiros/comum.h"

Colecao colecaoDe(const QString& nome, const std::vector<Valor>& itens, std::optional<int> atual) {
  QStringList textos;
  for (const Valor& v : itens)
    textos << mostrar(v);
  return Colecao{nome, textos, atual};
}

Colecao apresentarArray(Gravador& g, const QString& nome, const std::vector<Valor>& itens) {
  g.set(nome, Valor::lista(itens));
  g.colecao = colecaoDe(nome, itens);
  return *g.colecao;
}

void entrarCallback(Gravador& g, const Colecao& vista, int j, int total) {
  g.volta = QStringLiteral("chamada %1 de %2").arg(j + 1).arg(total);
  g.pilha = {QStringLiteral("global"), QStringLiteral("callback")};
  // Works on a copy, so `vista` stays without a current item for the next call.
  Colecao atual = vista;
  atual.atual = j;
  g.colecao = atual;
}

void sairCallback(Gravador& g, const Colecao& vista, const QStringList& locais) {
  g.volta.reset();
  g.pilha = {QStringLiteral("global")};
  Colecao semAtual = vista;
  semAtual.atual.reset();
  g.colecao = semAtual;
  // Callers list the names to drop, including any temporary result they showed.
  for (const QString& nome : locais)
    g.apagar(nome);
}
