/*
 * Turns a phase and a seed into the script text that goes in front of the battle. The phase
 * becomes one JSON value, which is written into the simulator's template together with the file
 * name and the addresses. The key names form the contract with that script, so renaming one here
 * requires the same change there.
 */
#include "arena/simulador.h"

#include "arena/enderecos.h"

namespace {

Valor listaDeUnidades(const std::vector<Unidade>& unidades) {
  Valor lista = Valor::lista();
  for (const Unidade& u : unidades)
    lista.acrescentar(u.json());
  return lista;
}

Valor armasJson(const Fase& fase) {
  // No weapons gives a null value rather than an empty map, so the two cases stay distinct in the
  // JSON.
  if (fase.armas.empty())
    return Valor();
  Valor armas = Valor::mapa({});
  for (const auto& [nome, tabela] : fase.armas) {
    Valor danos = Valor::mapa({});
    for (const auto& [tipo, dano] : tabela)
      danos.definir(tipo, dano);
    armas.definir(nome, danos);
  }
  return armas;
}

} // namespace

Valor configuracaoBatalha(const Fase& fase, qint64 semente) {
  Valor variantes = Valor::lista();
  for (const auto& v : fase.variantes)
    variantes.acrescentar(listaDeUnidades(v));
  Valor recrutas = Valor::mapa({});
  for (const auto& [classe, unidade] : fase.recrutas)
    recrutas.definir(classe, unidade.json());
  // The set of keys is the same for each phase; what a phase lacks is sent as null or as an empty
  // collection. The fixed line-up is sent only when there are no variants, so the two never
  // compete.
  return Valor::mapa({{"heroi", fase.heroi.json()},
                      {"aliada", fase.aliada ? fase.aliada->json() : Valor()},
                      {"inimigos", fase.variantes.empty() ? listaDeUnidades(fase.inimigos) : Valor::lista()},
                      {"variantes", variantes},
                      {"ondas", fase.ondas},
                      {"chegada", fase.chegada},
                      {"carta", fase.carta ? Valor::mapa({{"remetente", fase.carta->remetente},
                                                          {"mensagem", fase.carta->mensagem}})
                                           : Valor()},
                      {"armas", armasJson(fase)},
                      {"recrutas", recrutas},
                      {"vagas", fase.vagas},
                      {"relatorio", fase.relatorio},
                      {"semente", semente},
                      {"limiteTurnos", fase.limiteTurnos},
                      {"limiteEventos", limiteEventos}});
}

QString preambuloArena(const Fase& fase, qint64 semente) {
  QString texto = textoSimulador();
  const QString marcador = QStringLiteral("__CONFIG__");
  // Only the first `__CONFIG__` is replaced, and the template must contain it. As the JSON goes in
  // before the other two replacements, their tokens would also be replaced inside the phase's
  // data.
  texto.replace(texto.indexOf(marcador), marcador.size(), json(configuracaoBatalha(fase, semente)));
  texto.replace(QStringLiteral("__ARQUIVO__"), nomeArquivoArena);
  return comEnderecos(texto);
}
