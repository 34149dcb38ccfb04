/*
 * Looks things up in a recorded run: the name of a step kind, the binding a name resolves to, the
 * step's boxes by id and the console as it stood at a step. The methods read the recording and
 * change nothing, so they can be called in any order. The binding is returned as a pointer into
 * the step's own data.
 */
#include "passos/gravacao.h"

QString nomeDoTipo(TipoPasso tipo) {
  switch (tipo) {
  case TipoPasso::inicio: return QStringLiteral("inicio");
  case TipoPasso::instrucao: return QStringLiteral("instrucao");
  case TipoPasso::condicao: return QStringLiteral("condicao");
  case TipoPasso::volta: return QStringLiteral("volta");
  case TipoPasso::chamada: return QStringLiteral("chamada");
  case TipoPasso::retorno: return QStringLiteral("retorno");
  case TipoPasso::lancamento: return QStringLiteral("lancamento");
  case TipoPasso::salto: return QStringLiteral("salto");
  case TipoPasso::captura: return QStringLiteral("captura");
  case TipoPasso::excecao: return QStringLiteral("excecao");
  case TipoPasso::espera: return QStringLiteral("espera");
  case TipoPasso::retomada: return QStringLiteral("retomada");
  case TipoPasso::cessao: return QStringLiteral("cessao");
  case TipoPasso::disparo: return QStringLiteral("disparo");
  case TipoPasso::teste: return QStringLiteral("teste");
  case TipoPasso::limite: return QStringLiteral("limite");
  case TipoPasso::tempoEsgotado: return QStringLiteral("tempo");
  case TipoPasso::fim: return QStringLiteral("fim");
  }
  return {};
}

// The first match wins, so an inner binding hides an outer one: with `x` in a block and in the
// globals, the block's `x` is returned.
const Vinculo* PassoGravado::vinculo(const QString& nome) const {
  const auto procurar = [&](const std::vector<Escopo>& escopos) -> const Vinculo* {
    for (const Escopo& e : escopos)
      for (const Vinculo& v : e.vinculos)
        if (v.nome == nome)
          return &v;
    return nullptr;
  };
  if (const Quadro* q = quadroAtual()) {
    if (const Vinculo* v = procurar(q->escopos))
      return v;
    if (const Vinculo* v = procurar(q->closure))
      return v;
  }
  for (const Vinculo& v : globais)
    if (v.nome == nome)
      return &v;
  return nullptr;
}

TabelaCaixas PassoGravado::tabelaCaixas() const {
  TabelaCaixas t;
  for (const auto& c : caixas)
    t.emplace(c->id, c);
  return t;
}

QStringList Gravacao::consoleAte(size_t i) const {
  if (i >= passos.size())
    return {};
  QString texto = console.left(passos[i].console);
  if (texto.endsWith(u'\n'))
    texto.chop(1);
  // A console of 0 means nothing was printed and gives no lines, while a lone line end is chopped
  // to empty text and still gives one blank line.
  return texto.isEmpty() && passos[i].console == 0 ? QStringList() : texto.split(u'\n');
}
