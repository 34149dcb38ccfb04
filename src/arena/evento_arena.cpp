/*
 * Turns one JSON event into an EventoArena. The type and the hero's hit points are checked first
 * and reject the event when absent; other fields are optional or fall back to a default. What
 * happened is read from the object itself, the situation after it from its "estado".
 */
#include "arena/evento_arena.h"

#include "arena/leitura.h"

std::optional<EventoArena> EventoArena::deJson(const Valor& objeto) {
  const auto t = textoOpcional(objeto.em(QStringLiteral("t")));
  const Valor* estado = objeto.em(QStringLiteral("estado"));
  const auto heroi = estado ? inteiroOpcional(estado->em(QStringLiteral("heroi"))) : std::nullopt;
  if (!t || !heroi)
    return std::nullopt;

  EventoArena e;
  e.t = *t;
  e.linha = inteiroTruncado(objeto.em(QStringLiteral("linha")));
  e.acao = textoOpcional(objeto.em(QStringLiteral("acao")));
  e.quem = inteiroOpcional(objeto.em(QStringLiteral("quem")));
  e.alvo = inteiroOpcional(objeto.em(QStringLiteral("alvo")));
  e.valor = inteiroTruncado(objeto.em(QStringLiteral("valor")));
  e.defendeu = verdadeiro(objeto.em(QStringLiteral("defendeu")));
  e.protegido = verdadeiro(objeto.em(QStringLiteral("protegido")));
  for (const char* chave : {"texto", "mensagem", "motivo"}) {
    e.texto = textoOpcional(objeto.em(QString::fromLatin1(chave)));
    if (e.texto)
      break;
  }
  e.resultado = textoOpcional(objeto.em(QStringLiteral("resultado")));

  e.heroi = *heroi;
  // `estado` cannot be null here: without it `heroi` would be empty and the function would have
  // returned.
  if (const Valor* lista = estado->em(QStringLiteral("inimigos")))
    for (const Valor& i : lista->itens()) {
      // Both lists grow together, so one index means the same enemy in each.
      e.hpInimigos.push_back(inteiroTruncado(i.em(QStringLiteral("hp"))));
      e.carregandoInimigos.push_back(verdadeiro(i.em(QStringLiteral("carregando"))));
    }
  if (const Valor* lista = estado->em(QStringLiteral("aliados")))
    for (const Valor& a : lista->itens())
      if (a.tipo() == Valor::Tipo::texto)
        e.aliados << a.texto();
  e.arma = textoOpcional(estado->em(QStringLiteral("arma")));
  const Valor* chegou = estado->em(QStringLiteral("chegou"));
  // Only an explicit false counts as not arrived; a missing or non-boolean value leaves it true.
  e.chegou = !(chegou && chegou->tipo() == Valor::Tipo::booleano && !chegou->booleano());

  // This is the event's own "inimigos", holding whole units, not the snapshot's list read above.
  if (const Valor* lista = objeto.em(QStringLiteral("inimigos")))
    for (const Valor& u : lista->itens())
      e.inimigos.push_back(Unidade::deJson(u));
  return e;
}
