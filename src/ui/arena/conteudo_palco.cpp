/*
 * Turns the phase, the current battle event and the playback's scene into plain values for the
 * stage to draw. `montarPalco` is the entry point: it builds the party, then either the enemies or
 * the letter, and adds the closing banner once the battle has ended. Nothing is kept between
 * calls, so the same input gives the same content.
 */
#include "ui/arena/conteudo_palco.h"

namespace {

qint64 contador(const std::map<qint64, qint64>& contadores, qint64 chave) {
  const auto it = contadores.find(chave);
  // A key with no entry has had no hits or shakes yet, so it counts as 0.
  return it == contadores.end() ? 0 : it->second;
}

std::optional<Popup> popupDe(const Cena& cena, qint64 chave) {
  const auto it = cena.popups.find(chave);
  return it == cena.popups.end() ? std::nullopt : std::optional<Popup>(it->second);
}

// A fighter of the party: no bar, no hit animation.
DadosLutador companheiro(const Unidade& u, qint64 chave, qreal tamanho, const Cena& cena) {
  DadosLutador d;
  d.chave = chave;
  d.sprite = u.sprite;
  d.nome = u.nome;
  d.tamanho = tamanho;
  d.golpes = contador(cena.golpes, chave);
  d.popup = popupDe(cena, chave);
  return d;
}

std::vector<DadosLutador> grupo(const EntradaPalco& en) {
  const Cena& cena = en.cena;
  std::vector<DadosLutador> g;
  if (en.atual)
    for (qsizetype k = 0; k < en.atual->aliados.size(); ++k)
      if (const Unidade* r = en.fase.recruta(en.atual->aliados[k]))
        g.push_back(companheiro(*r, chave::recruta(k), tamanhoRecruta, cena));
  if (en.fase.aliada)
    g.push_back(companheiro(*en.fase.aliada, chave::aliada, tamanhoAliada, cena));

  DadosLutador h;
  h.chave = chave::heroi;
  h.sprite = en.fase.heroi.sprite;
  h.nome = en.fase.heroi.nome;
  if (en.atual && en.atual->arma)
    h.nome += QStringLiteral(" ⚔ ") + *en.atual->arma;
  // Before the first event the hero has full health; afterwards the event holds the current value,
  // while the maximum stays the phase's.
  h.hp = en.atual ? en.atual->heroi : en.fase.heroi.hp;
  h.hpMax = en.fase.heroi.hp;
  h.tamanho = tamanhoHeroi;
  h.golpes = contador(cena.golpes, chave::heroi);
  h.tremores = contador(cena.tremores, chave::heroi);
  h.popup = popupDe(cena, chave::heroi);
  h.escudo = cena.defendendo;
  g.push_back(std::move(h));
  return g;
}

std::vector<DadosLutador> inimigos(const EntradaPalco& en) {
  std::vector<qint64> hp;
  std::vector<bool> carregando;
  if (en.atual) {
    hp = en.atual->hpInimigos;
    carregando = en.atual->carregandoInimigos;
  } else {
    for (const Unidade& u : en.roster)
      hp.push_back(u.hp);
  }
  // Guards the indexing below when the event and the roster differ in length.
  const size_t n = std::min(en.roster.size(), hp.size());
  // The front enemy is the first one still standing; it stays empty when all have fallen.
  std::optional<size_t> frente;
  for (size_t i = 0; i < n && !frente; ++i)
    if (hp[i] > 0)
      frente = i;

  std::vector<DadosLutador> lista;
  for (size_t i = 0; i < n; ++i) {
    const Unidade& u = en.roster[i];
    const auto chave = static_cast<qint64>(i);
    // In a phase with waves, everyone but the front enemy is drawn small. With hit points 0, 12,
    // 30 the front is index 1; index 0 is small but opaque, and index 2 is small and faded to
    // 0.45. With no front enemy, all are small.
    const bool naFila = en.fase.ondas && frente != i;
    DadosLutador d;
    d.chave = chave;
    d.sprite = u.sprite;
    d.nome = u.nome;
    d.hp = hp[i];
    d.hpMax = u.hp;
    d.tamanho = naFila ? tamanhoNaFila : tamanhoInimigo;
    d.golpes = contador(en.cena.golpes, chave);
    d.tremores = contador(en.cena.tremores, chave);
    d.popup = popupDe(en.cena, chave);
    d.carregando = i < carregando.size() && carregando[i];
    d.direcao = -1;
    d.opacidade = naFila && hp[i] >= 1 ? opacidadeNaFila : 1;
    lista.push_back(std::move(d));
  }
  return lista;
}

} // namespace

ConteudoPalco montarPalco(const EntradaPalco& en) {
  ConteudoPalco c;
  c.legenda = QStringLiteral("FASE %1 · ").arg(en.posicao + 1) + en.fase.nome.toUpper();
  c.grupo = grupo(en);
  // In a phase with an arrival, the enemies stay hidden until an event reports it, so also before
  // the first event.
  c.inimigosVisiveis = !en.fase.chegada || (en.atual && en.atual->chegou);
  if (c.inimigosVisiveis)
    c.inimigos = inimigos(en);
  else
    c.carta = en.cena.cartaLida;
  if (en.modo == Modo::terminado && en.atual) {
    DadosFaixa f{en.atual->resultado.value_or(QString()), en.atual->texto.value_or(QString()), false};
    // Set after construction because `vitoria()` reads the result. At position 9 of 10, 9 + 1 < 10
    // is false, so no next phase is offered.
    f.proxima = f.vitoria() && en.posicao + 1 < en.total;
    c.faixa = std::move(f);
  }
  return c;
}
