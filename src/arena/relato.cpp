/*
 * Turns one battle event into a line of text, with the event's own fields first and the state of
 * the field after them. Fields that are absent or hold their neutral value are left out, so a
 * reader sees just what that event carries.
 */
#include "arena/relato.h"

#include <QStringList>

namespace {

// Kinds whose value means something even when it is 0 (a blow that dealt nothing, a status).
bool valorConta(const QString& t) {
  return t == u"acao" || t == u"aliado" || t == u"inimigo" || t == u"api";
}

QString estado(const EventoArena& e) {
  QStringList hp;
  // The charging flags may be fewer than the hit points, so the index is checked before reading; a
  // missing flag counts as not charging. Two enemies can read "14 carregando,6".
  for (size_t i = 0; i < e.hpInimigos.size(); ++i)
    hp << QString::number(e.hpInimigos[i]) + (i < e.carregandoInimigos.size() && e.carregandoInimigos[i]
                                                  ? QStringLiteral(" carregando")
                                                  : QString());
  QString texto = QStringLiteral(" | heroi %1").arg(e.heroi);
  if (!hp.isEmpty())
    texto += QStringLiteral(" | inimigos ") + hp.join(u',');
  if (!e.aliados.isEmpty())
    texto += QStringLiteral(" | aliados ") + e.aliados.join(u',');
  if (e.arma)
    texto += QStringLiteral(" | arma ") + *e.arma;
  if (!e.chegou)
    texto += QStringLiteral(" | a caminho");
  return texto;
}

} // namespace

QString relatarEvento(const EventoArena& e) {
  QStringList partes{e.t};
  if (e.linha > 0)
    partes << QStringLiteral("linha %1").arg(e.linha);
  if (e.acao)
    partes << *e.acao;
  if (e.quem)
    partes << QStringLiteral("quem %1").arg(*e.quem);
  if (e.alvo)
    partes << QStringLiteral("alvo %1").arg(*e.alvo);
  // A zero is printed for the kinds listed in `valorConta` and dropped for the others, where it
  // would say nothing.
  if (e.valor != 0 || valorConta(e.t))
    partes << QStringLiteral("valor %1").arg(e.valor);
  if (e.defendeu)
    partes << QStringLiteral("defendeu");
  if (e.protegido)
    partes << QStringLiteral("protegido");
  if (e.resultado)
    partes << *e.resultado;
  for (const Unidade& u : e.inimigos) {
    QStringList unidade{u.nome, u.sprite, u.tipo, QStringLiteral("hp %1").arg(u.hp)};
    // Units without a type are common in the catalogue; dropping empty parts avoids a doubled
    // space inside the brackets.
    unidade.removeAll(QString());
    partes << u'[' + unidade.join(u' ') + u']';
  }
  if (e.texto)
    partes << u'«' + *e.texto + u'»';
  return partes.join(u' ') + estado(e);
}
