/*
 * Keeps a running picture of a program's memory and console and freezes it into a step at each
 * `passo`. Whatever `set`, `apagar` and `log` did since the previous step therefore appears
 * together in the next one.
 */
#include "curso/gravador.h"

#include <algorithm>

Gravador::Gravador(QString codigo) : _codigo(std::move(codigo)) {}

void Gravador::set(const QString& nome, ValorJs valor, std::optional<QString> escopo) {
  const auto it =
      std::find_if(_variaveis.begin(), _variaveis.end(), [&](const Entrada& e) { return e.nome == nome; });
  if (it == _variaveis.end()) {
    _variaveis.push_back(Entrada{nome, std::move(valor), std::move(escopo)});
  } else {
    it->valor = std::move(valor);
    if (escopo)
      it->escopo = std::move(escopo);
  }
  // Marked even when the new value equals the old one.
  _alteradas.insert(nome);
}

void Gravador::apagar(const QString& nome) {
  // An unknown name is ignored.
  std::erase_if(_variaveis, [&](const Entrada& e) { return e.nome == nome; });
}

void Gravador::log(const std::vector<ValorJs>& valores) {
  QStringList partes;
  for (const ValorJs& v : valores) {
    const auto* valor = std::get_if<Valor>(&v);
    partes << (valor && valor->tipo() == Valor::Tipo::texto ? valor->texto() : inspecionar(v));
  }
  _console << partes.join(u' ');
}

void Gravador::passo(int linha, const QString& texto, std::optional<int> ate, std::optional<QString> avalia) {
  std::vector<std::pair<QString, Variavel>> memoria;
  memoria.reserve(_variaveis.size());
  // Values become display text now, so a later `set` cannot alter steps already recorded.
  for (const Entrada& e : _variaveis)
    memoria.emplace_back(e.nome,
                         Variavel{mostrar(e.valor), tipoJs(e.valor), _alteradas.contains(e.nome), e.escopo});
  _passos.push_back(Passo{linha,
                          ate.value_or(linha),
                          texto,
                          std::move(avalia),
                          std::move(memoria),
                          _console,
                          colecao,
                          pilha,
                          volta,
                          {},
                          std::nullopt});
  // Without this, a variable set once would show as changed in every later step.
  _alteradas.clear();
}

// Returns copies, so recording may go on afterwards without affecting a script already handed out.
Roteiro Gravador::roteiro() const {
  return Roteiro{_codigo, _passos};
}
