#pragma once

#include "arena/evento_arena.h"
#include "ui/arena/reproducao.h"
#include "ui/tema/paleta.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

// Names the colours of the battle log and the popups as they are shown (the dark palette, or the
// log's muted grey), for comparing screen state in words.
inline QString nomeDaCor(const std::optional<Tinta>& tinta) {
  if (!tinta)
    return QStringLiteral("terminal");
  const QColor c = tinta->em(Paleta::escura());
  const Paleta& p = Paleta::escura();
  const std::pair<const char*, QColor> nomes[] = {{"ok", p.ok},
                                                  {"falha", p.falha},
                                                  {"aviso", p.aviso},
                                                  {"destaque", p.destaque},
                                                  {"textoSuave", p.textoSuave},
                                                  {"sintaxeTexto", p.sintaxeTexto},
                                                  {"apagada", QColor::fromRgba(corApagada)}};
  for (const auto& [nome, cor] : nomes)
    if (cor == c)
      return QString::fromLatin1(nome);
  return c.name();
}

// The log as "colour: text" lines.
inline QStringList descreverRegistro(const Cena& cena) {
  QStringList linhas;
  for (const LinhaRegistro& l : cena.registro)
    linhas << nomeDaCor(l.tinta) + QStringLiteral(": ") + l.texto;
  return linhas;
}

// Counters, popups and the shield, as "golpes -1=1 | tremores 0=1 | popup 0 -1 falha | escudo".
inline QString descreverCena(const Cena& cena) {
  QStringList partes;
  const auto contadores = [&](const char* nome, const std::map<qint64, qint64>& m) {
    QStringList itens;
    for (const auto& [chave, n] : m)
      itens << QStringLiteral("%1=%2").arg(chave).arg(n);
    if (!itens.isEmpty())
      partes << QString::fromLatin1(nome) + u' ' + itens.join(u',');
  };
  contadores("golpes", cena.golpes);
  contadores("tremores", cena.tremores);
  for (const auto& [chave, popup] : cena.popups)
    partes << QStringLiteral("popup %1 %2 %3").arg(chave).arg(popup.texto, nomeDaCor(popup.tinta));
  if (cena.defendendo)
    partes << QStringLiteral("escudo");
  if (cena.cartaLida)
    partes << QStringLiteral("carta ") + *cena.cartaLida;
  return partes.join(QStringLiteral(" | "));
}

// An event of kind `t` at `linha`; the test sets the rest.
inline EventoArena evento(const QString& t, qint64 linha = 0) {
  EventoArena e;
  e.t = t;
  e.linha = linha;
  return e;
}
