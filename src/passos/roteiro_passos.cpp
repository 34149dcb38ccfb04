/*
 * Builds the visualiser's view of one step from the recording, on demand and without changing it.
 * passoDoRoteiro settles which place to light, copies the narration, then feeds the step's scopes
 * to one Memoria, and last writes the stack and the queue. That Memoria remembers names and boxes
 * across its calls, so the scopes must be handed over from the innermost outwards.
 */
#include "passos/roteiro_passos.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The memory rows of one step, the innermost names first.
class Memoria {
public:
  Memoria(const PassoGravado& passo, std::vector<std::pair<QString, Variavel>>& destino)
      : _passo(passo), _caixas(passo.tabelaCaixas()), _destino(destino) {}

  void acrescentar(const std::vector<Vinculo>& vinculos, const std::optional<QString>& escopo) {
    for (const Vinculo& v : vinculos) {
      // The first binding of a name wins, which is how an inner one hides an outer one; a skipped
      // binding also never becomes the owner of a box.
      if (_vistos.contains(v.nome))
        continue;
      _vistos.insert(v.nome);
      Variavel variavel;
      variavel.tipo = tipoDoValor(v.valor, _caixas);
      variavel.escopo = escopo;
      variavel.mudou = v.mudou;
      if (v.valor.tipo == ValorPasso::Tipo::objeto) {
        const int id = v.valor.caixa;
        // A name that still points to the same box counts as changed when the box's contents did.
        variavel.mudou =
            variavel.mudou || std::ranges::find(_passo.caixasMudadas, id) != _passo.caixasMudadas.end();
        // If `a` and `b` both hold box 7 and `a` comes first, `b` reads "→ o mesmo objeto que a".
        if (const auto dono = _donos.constFind(id); dono != _donos.cend()) {
          variavel.valor = QStringLiteral("→ o mesmo objeto que ") + *dono;
        } else {
          _donos.insert(id, v.nome);
          variavel.valor = mostrarValor(v.valor, _caixas);
        }
      } else {
        variavel.valor = mostrarValor(v.valor, _caixas);
      }
      _destino.emplace_back(v.nome, std::move(variavel));
    }
  }

private:
  const PassoGravado& _passo;
  const TabelaCaixas _caixas;
  std::vector<std::pair<QString, Variavel>>& _destino;
  QSet<QString> _vistos;
  // The first name each box was shown under.
  QHash<int, QString> _donos;
};

} // namespace

Passo passoDoRoteiro(const Gravacao& gravacao, size_t i) {
  const PassoGravado& gravado = gravacao.passos.at(i);
  Passo passo;
  // A step with no place of its own (the end) keeps lit the last line that ran.
  size_t lugar = i;
  while (lugar > 0 && gravacao.passos[lugar].posicao.linha < 1)
    --lugar;
  const Posicao& onde = gravacao.passos[lugar].posicao;
  passo.linha = std::max(onde.linha, 1);
  passo.ate = std::max(onde.linhaFim, passo.linha);
  // The stretch needs both columns; without them only whole lines are lit.
  if (onde.linha >= 1 && onde.coluna >= 1 && onde.colunaFim >= 1)
    passo.trecho = Posicao{onde.linha, onde.coluna, std::max(onde.linhaFim, onde.linha), onde.colunaFim};
  passo.texto = gravado.narracao;
  if (gravado.dica)
    passo.texto += QStringLiteral(" **Dica:** ") + *gravado.dica;
  passo.avalia = gravado.avalia;
  passo.volta = gravado.volta;
  passo.console = gravacao.consoleAte(i);

  Memoria memoria(gravado, passo.variaveis);
  const Quadro* atual = gravado.quadroAtual();
  // A single frame is the program's own, so its names carry no scope label.
  const bool noGlobal = !atual || gravado.pilha.size() == 1;
  if (atual && !noGlobal) {
    for (const Escopo& e : atual->escopos)
      memoria.acrescentar(e.vinculos, atual->nome);
    for (const Escopo& e : atual->closure)
      memoria.acrescentar(e.vinculos, e.dono.isEmpty() ? QStringLiteral("closure")
                                                       : QStringLiteral("closure de ") + e.dono);
  } else if (atual) {
    // The program's own block scopes (a for's `i`) before its globals.
    for (const Escopo& e : atual->escopos)
      memoria.acrescentar(e.vinculos, std::nullopt);
  }
  memoria.acrescentar(gravado.globais,
                      noGlobal ? std::nullopt : std::optional<QString>(QStringLiteral("global")));

  for (size_t q = 0; q < gravado.pilha.size(); ++q) {
    passo.pilha << gravado.pilha[q]->rotulo;
    // The count of hidden calls goes right after the first frame: with 12 hidden, the stack reads
    // first frame, "… 12 chamadas", then the rest.
    if (q == 0 && gravado.ocultos > 0)
      passo.pilha << QStringLiteral("… %1 chamadas").arg(gravado.ocultos);
  }
  if (passo.pilha.isEmpty())
    passo.pilha << QStringLiteral("global");
  // The queue panel paints plain text: the narration's code marks would show as backticks.
  for (const Espera& e : gravado.fila)
    passo.fila << QString(e.descricao).remove(u'`');
  return passo;
}
