/*
 * Turns one recorded step into a nested JSON value. The step's boxes are first gathered into a
 * table by id, and that table then formats the bindings of the frames, closures and globals and
 * the contents of the boxes. Where a value is an object, its box id goes beside the formatted
 * text, so a reader can follow it into the map of boxes. The recording is left unchanged.
 */
#include "passos/json_passos.h"

#include <algorithm>

namespace {

// A missing text becomes a default Valor, so the key stays in the output.
Valor opcional(const std::optional<QString>& t) {
  return t ? Valor(*t) : Valor();
}

Valor vinculos(const std::vector<Vinculo>& lista, const TabelaCaixas& caixas) {
  std::vector<Valor> r;
  for (const Vinculo& v : lista) {
    std::vector<Valor::Par> campos{{"nome", v.nome},
                                   {"valor", mostrarValor(v.valor, caixas)},
                                   {"tipo", tipoDoValor(v.valor, caixas)},
                                   {"mudou", v.mudou}};
    // The id shows when two names share one box, which the formatted text alone cannot tell; a
    // plain value has no such key.
    if (v.valor.tipo == ValorPasso::Tipo::objeto)
      campos.emplace_back("caixa", v.valor.caixa);
    r.push_back(Valor::mapa(campos));
  }
  return Valor::lista(std::move(r));
}

Valor escopos(const std::vector<Escopo>& lista, const TabelaCaixas& caixas) {
  std::vector<Valor> r;
  for (const Escopo& e : lista)
    r.push_back(Valor::mapa({{"dono", e.dono}, {"vinculos", vinculos(e.vinculos, caixas)}}));
  return Valor::lista(std::move(r));
}

QString nomeDaCaixa(CaixaPasso::Tipo t) {
  switch (t) {
  case CaixaPasso::Tipo::objeto: return QStringLiteral("objeto");
  case CaixaPasso::Tipo::array: return QStringLiteral("array");
  case CaixaPasso::Tipo::map: return QStringLiteral("map");
  case CaixaPasso::Tipo::set: return QStringLiteral("set");
  case CaixaPasso::Tipo::outro: return QStringLiteral("outro");
  }
  return {};
}

} // namespace

Valor passoEmJson(const Gravacao& gravacao, size_t indice) {
  // at() throws std::out_of_range for an index past the last step, before anything is built.
  const PassoGravado& p = gravacao.passos.at(indice);
  const TabelaCaixas caixas = p.tabelaCaixas();
  std::vector<Valor> quadros;
  for (const auto& quadro : p.pilha) {
    const Quadro& q = *quadro;
    // Here `vinculos` holds a list of scopes, each with its own `vinculos`, unlike `globais`,
    // which is a flat list of bindings.
    quadros.push_back(Valor::mapa({{"id", q.id},
                                   {"nome", q.nome},
                                   {"rotulo", q.rotulo},
                                   {"vinculos", escopos(q.escopos, caixas)},
                                   {"closure", escopos(q.closure, caixas)}}));
  }
  std::vector<Valor::Par> mapaCaixas;
  for (const auto& c : p.caixas) {
    std::vector<Valor> entradas;
    for (const EntradaCaixa& e : c->entradas) {
      std::vector<Valor::Par> campos;
      // An object's key is plain text and goes out raw; a Map's key can be a value of another
      // kind, so it is formatted like one. Array and Set entries carry no key, just their place in
      // the list.
      if (c->tipo == CaixaPasso::Tipo::objeto)
        campos.emplace_back("chave", e.chave.texto);
      else if (c->tipo == CaixaPasso::Tipo::map)
        campos.emplace_back("chave", mostrarValor(e.chave, caixas));
      campos.emplace_back("valor", mostrarValor(e.valor, caixas));
      if (e.valor.tipo == ValorPasso::Tipo::objeto)
        campos.emplace_back("caixa", e.valor.caixa);
      entradas.push_back(Valor::mapa(campos));
    }
    const bool mudou =
        std::find(p.caixasMudadas.begin(), p.caixasMudadas.end(), c->id) != p.caixasMudadas.end();
    std::vector<Valor::Par> campos{{"tipo", nomeDaCaixa(c->tipo)}};
    if (!c->classe.isEmpty())
      campos.emplace_back("classe", c->classe);
    // A box of kind `outro` is given by its text and has no `entradas`; the other kinds give the
    // list even when it is empty.
    if (c->tipo == CaixaPasso::Tipo::outro)
      campos.emplace_back("texto", c->texto);
    else
      campos.emplace_back("entradas", Valor::lista(std::move(entradas)));
    if (c->omitidas)
      campos.emplace_back("omitidas", c->omitidas);
    campos.emplace_back("mudou", mudou);
    // JSON object keys are strings, so box 7 is found under "7".
    mapaCaixas.emplace_back(QString::number(c->id), Valor::mapa(campos));
  }
  std::vector<Valor> console;
  for (const QString& linha : gravacao.consoleAte(indice))
    console.emplace_back(linha);
  std::vector<Valor> fila;
  for (const Espera& e : p.fila)
    fila.push_back(Valor::mapa({{"tipo", e.tipo}, {"descricao", e.descricao}, {"linha", e.linha}}));
  return Valor::mapa({{"passo", static_cast<qint64>(indice + 1)},
                      {"tipo", nomeDoTipo(p.tipo)},
                      {"linha", p.posicao.linha},
                      {"coluna", p.posicao.coluna},
                      {"linhaFim", p.posicao.linhaFim},
                      {"colunaFim", p.posicao.colunaFim},
                      {"narracao", p.narracao},
                      {"avalia", opcional(p.avalia)},
                      {"volta", opcional(p.volta)},
                      {"erro", opcional(p.erro)},
                      {"dica", opcional(p.dica)},
                      {"quadros", Valor::lista(std::move(quadros))},
                      {"ocultos", p.ocultos},
                      {"globais", vinculos(p.globais, caixas)},
                      {"caixas", Valor::mapa(mapaCaixas)},
                      {"console", Valor::lista(std::move(console))},
                      {"fila", Valor::lista(std::move(fila))}});
}
