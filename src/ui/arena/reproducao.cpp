/*
 * Translates battle events into changes to a Cena. aplicarEvento picks a handler by the event's
 * type; the handler bumps animation counters, replaces popups and appends log lines, then returns
 * the sound and, for the end of the battle, its result. duracaoEvento separately gives the pause
 * that follows the same event. State carries over between events, such as the raised shield and
 * the letter read, so events must be applied in order, with limpar before a new playback. The
 * lookups at the end return an empty text or null for an index out of range.
 */
#include "ui/arena/reproducao.h"

#include "arena/dicas_erro.h"
#include "ui/tema/paleta.h"

namespace {

// These hold a pointer to a palette member, not a colour; the colour is picked when em() is given
// a palette, so stored lines and popups can follow a theme.
const Tinta ok(&Paleta::ok);
const Tinta falha(&Paleta::falha);
const Tinta aviso(&Paleta::aviso);
const Tinta destaque(&Paleta::destaque);
const Tinta suave(&Paleta::textoSuave);
const Tinta apagada = Tinta::fixa(QColor::fromRgba(corApagada));

QString linha(const EventoArena& e) {
  return QStringLiteral("linha ") + QString::number(e.linha);
}

QString menos(qint64 v) {
  return u'-' + QString::number(v);
}

QString mais(qint64 v) {
  return u'+' + QString::number(v);
}

// A missing key is ignored. A key seen for the first time starts at 0 in the map, so its first
// count is 1.
void contar(std::map<qint64, qint64>& contadores, std::optional<qint64> chave) {
  if (chave)
    ++contadores[*chave];
}

EfeitoEvento som(Som s) {
  return EfeitoEvento{s, false, std::nullopt};
}

// The hero's turn.
EfeitoEvento acao(Cena& c, const EventoArena& e, const ContextoEvento& ctx) {
  // An event without an action gives an empty name, which matches no branch and ends in the
  // generic one below.
  const QString a = e.acao.value_or(QString());
  if (a == u"atacar") {
    contar(c.golpes, chave::heroi);
    // A swing without a target still counts as a strike of the hero, but no fighter shakes.
    if (!e.alvo) {
      c.popup(chave::heroi, QStringLiteral("no ar!"), suave);
      c.registrar(linha(e) + QStringLiteral(": atacar() → ninguém para acertar"), suave);
    } else {
      contar(c.tremores, e.alvo);
      c.popup(*e.alvo, menos(e.valor), falha);
      c.registrar(linha(e) + QStringLiteral(": atacar() → ") + nomeNoRoster(ctx.roster, e.alvo) + u' ' +
                  menos(e.valor));
    }
    return som(Som::golpe);
  }
  if (a == u"curar") {
    // The ally makes the movement while the popup rises over the hero, who receives the healing.
    contar(c.golpes, chave::aliada);
    c.popup(chave::heroi, mais(e.valor), ok);
    c.registrar(linha(e) + QStringLiteral(": curar() → Guerreiro ") + mais(e.valor), ok);
    return som(Som::cura);
  }
  if (a == u"defender") {
    // The shield stays up across the following events until an enemy acts or the scene is cleared.
    c.defendendo = true;
    c.popup(chave::heroi, QStringLiteral("🛡"), destaque);
    c.registrar(linha(e) + QStringLiteral(": defender()"), destaque);
    return som(Som::escudo);
  }
  if (a == u"equipar") {
    const QString arma = e.arma.value_or(QString());
    c.popup(chave::heroi, QStringLiteral("⚔ ") + arma, aviso);
    c.registrar(linha(e) + QStringLiteral(": trocando para ") + arma +
                    QStringLiteral(" no meio da luta… (turno perdido)"),
                aviso);
    return som(Som::escudo);
  }
  c.popup(chave::heroi, QStringLiteral("…"), suave);
  c.registrar(linha(e) + QStringLiteral(": ") + a + QStringLiteral("()"), suave);
  return {};
}

// A recruit's turn.
EfeitoEvento aliado(Cena& c, const EventoArena& e, const ContextoEvento& ctx) {
  // e.quem is the recruit's position here, not a roster index. recruta() maps 0 to -10 and 2 to
  // -12, so recruits share the counter maps with the enemies (0 and up) and the hero (-1) without
  // colliding.
  const Unidade* quem = aliadoDe(ctx.fase, e.aliados, e.quem);
  const QString n = quem ? quem->nome : QStringLiteral("Aliado");
  if (e.quem)
    contar(c.golpes, chave::recruta(*e.quem));
  if (e.acao == u"curar") {
    c.popup(chave::heroi, mais(e.valor), ok);
    c.registrar(n + QStringLiteral(" curou o Guerreiro ") + mais(e.valor), ok);
    return som(Som::cura);
  }
  contar(c.tremores, e.alvo);
  if (e.alvo)
    c.popup(*e.alvo, menos(e.valor), falha);
  c.registrar(n + QStringLiteral(" atacou ") + nomeNoRoster(ctx.roster, e.alvo) + QStringLiteral(": ") +
                  menos(e.valor),
              destaque);
  return som(Som::golpe);
}

// An enemy's turn.
EfeitoEvento inimigo(Cena& c, const EventoArena& e, const ContextoEvento& ctx) {
  contar(c.golpes, e.quem);
  // Any enemy turn lowers the shield, healing included. Whether the blow was blocked comes from
  // e.defendeu, so lowering it first loses nothing.
  c.defendendo = false;
  const QString quem = nomeNoRoster(ctx.roster, e.quem);
  if (e.acao == u"curar") {
    if (e.alvo)
      c.popup(*e.alvo, mais(e.valor), ok);
    c.registrar(quem + QStringLiteral(" curou ") + nomeNoRoster(ctx.roster, e.alvo) + u' ' + mais(e.valor),
                aviso);
    return som(Som::cura);
  }
  if (e.defendeu) {
    c.popup(chave::heroi, QStringLiteral("bloqueou!"), destaque);
    c.registrar(quem + QStringLiteral(" atacou: bloqueado pelo escudo"), destaque);
    return som(Som::escudo);
  }
  const bool forte = e.acao == u"golpe forte";
  // A blow of 0 still gets its popup and log line, but the hero does not shake.
  if (e.valor > 0)
    contar(c.tremores, chave::heroi);
  // A strong blow of 12 shows "-12!!", and a protected normal one of 5 shows "-5 🛡". A blow that
  // is both shows only the "!!"; the log line mentions the protection.
  const QString popup = forte ? menos(e.valor) + QStringLiteral("!!")
                              : menos(e.valor) + (e.protegido ? QStringLiteral(" 🛡") : QString());
  c.popup(chave::heroi, popup, e.valor < 1 ? destaque : falha);
  c.registrar(quem + (forte ? QStringLiteral(" deu um GOLPE FORTE") : QStringLiteral(" atacou")) +
                  QStringLiteral(": ") + menos(e.valor) +
                  (e.protegido ? QStringLiteral(" (o tank segurou parte)") : QString()),
              falha);
  return som(forte ? Som::golpeForte : Som::golpe);
}

// A fetch of the user's code.
EfeitoEvento api(Cena& c, const EventoArena& e) {
  const QString a = e.acao.value_or(QString());
  // e.valor carries the response status here: 200 and 201 count as success, 404 does not.
  const bool sucesso = e.valor < 300;
  const bool cartaLida = a.startsWith(QStringLiteral("GET")) && sucesso;
  // The whole optional is assigned, so a successful GET without a text also drops the letter read
  // before.
  if (cartaLida)
    c.cartaLida = e.texto;
  c.registrar(QStringLiteral("📜 ") + linha(e) + QStringLiteral(": ") + a + QStringLiteral(" → ") +
                  QString::number(e.valor),
              sucesso ? aviso : falha);
  if (e.texto)
    c.registrar((cartaLida ? QStringLiteral("   ") : QStringLiteral("   corpo: ")) + *e.texto, apagada);
  return som(sucesso ? Som::dica : Som::erro);
}

EfeitoEvento erro(Cena& c, const EventoArena& e, const ContextoEvento& ctx) {
  const QString mensagem = e.texto.value_or(QString());
  c.registrar(linha(e) + QStringLiteral(": ") + mensagem, falha);
  // The hint depends on the message and on the source line it points to; a line number outside the
  // code passes an empty text. Without a hint only the error is logged.
  if (const auto dica = explicarErroArena(mensagem, textoDaLinha(ctx.codigo, e.linha)))
    c.registrar(QStringLiteral("  dica: ") + semCrases(*dica), aviso);
  return som(Som::erro);
}

EfeitoEvento fim(Cena& c, const EventoArena& e) {
  const bool vitoria = e.resultado == u"vitoria";
  c.registrar(e.texto.value_or(QString()), vitoria ? ok : falha);
  // fim is filled even when the event has no result, so a caller can tell the end of the battle
  // from other events. Every result but "vitoria" takes the failure colour and the other sound.
  return EfeitoEvento{vitoria ? Som::perfeito : Som::solucao, true, e.resultado.value_or(QString())};
}

} // namespace

void Cena::registrar(QString texto, std::optional<Tinta> tinta) {
  registro.push_back(LinhaRegistro{std::move(texto), std::move(tinta)});
}

void Cena::popup(qint64 chave, QString texto, Tinta tinta) {
  // Raised before use, so the first popup has serial 1, above the default 0. A fighter has one
  // popup at a time: the new one replaces the old.
  ++serialPopup;
  popups.insert_or_assign(chave, Popup{std::move(texto), std::move(tinta), serialPopup});
}

void Cena::limpar() {
  registro.clear();
  golpes.clear();
  tremores.clear();
  popups.clear();
  defendendo = false;
  cartaLida.reset();
  ++limpezas;
}

EfeitoEvento aplicarEvento(Cena& c, const EventoArena& e, const ContextoEvento& ctx) {
  const QString& t = e.t;
  if (t == u"ler")
    return som(Som::tecla);
  if (t == u"acao")
    return acao(c, e, ctx);
  if (t == u"aliado")
    return aliado(c, e, ctx);
  if (t == u"inimigo")
    return inimigo(c, e, ctx);
  if (t == u"api")
    return api(c, e);
  if (t == u"preparo") {
    const QString arma = e.texto.value_or(QString());
    c.popup(chave::heroi, QStringLiteral("⚔ ") + arma, aviso);
    c.registrar(linha(e) + QStringLiteral(": equipou ") + arma +
                    QStringLiteral(" (antes da chegada, sem gastar turno)"),
                aviso);
    return som(Som::escudo);
  }
  if (t == u"recruta") {
    // The newest recruit is the last name in the list: with three names d is 2 and the popup goes
    // to key -12. If the phase has no such recruit, the log falls back to the name in e.acao.
    const qint64 d = e.aliados.size() - 1;
    const Unidade* novo = aliadoDe(ctx.fase, e.aliados, d);
    c.popup(chave::recruta(d), QStringLiteral("+1"), ok);
    c.registrar(linha(e) + QStringLiteral(": recrutou ") + (novo ? novo->nome : e.acao.value_or(QString())),
                ok);
    return som(Som::cartucho);
  }
  if (t == u"chegada") {
    c.registrar(QStringLiteral("⚠ ") + linha(e) +
                    QStringLiteral(": você olhou o campo, e os inimigos chegaram!"),
                falha);
    return som(Som::iniciar);
  }
  if (t == u"vitoriaBatalha") {
    c.registrar(QStringLiteral("Batalha vencida! Agora falta o relatório."), ok);
    return som(Som::acerto);
  }
  if (t == u"log") {
    c.registrar(linha(e) + QStringLiteral(": console.log → ") + e.texto.value_or(QString()),
                Tinta(&Paleta::sintaxeTexto));
    return {};
  }
  if (t == u"erro")
    return erro(c, e, ctx);
  if (t == u"parar") {
    c.registrar(linha(e) + QStringLiteral(": parar()"), suave);
    return {};
  }
  if (t == u"fim")
    return fim(c, e);
  // Types without a branch, such as "inicio", leave the scene untouched and play nothing.
  return {};
}

int duracaoEvento(const EventoArena& e, bool rapido) {
  const QString& t = e.t;
  // The pause for types not listed below, among them "erro", "vitoriaBatalha" and "fim".
  int ms = 500;
  // A GET answered with exactly 200 waits 1800 ms, other requests 1000. At the fast speed 1800
  // becomes 720 and 950 becomes 380.
  if (t == u"inicio")
    ms = 0;
  else if (t == u"ler")
    ms = 420;
  else if (t == u"acao")
    ms = 950;
  else if (t == u"inimigo")
    ms = 850;
  else if (t == u"aliado" || t == u"preparo" || t == u"recruta")
    ms = 750;
  else if (t == u"api")
    ms = e.acao && e.acao->startsWith(QStringLiteral("GET")) && e.valor == 200 ? 1800 : 1000;
  else if (t == u"chegada")
    ms = 1000;
  else if (t == u"log")
    ms = 450;
  return rapido ? static_cast<int>(ms / 2.5) : ms;
}

QString textoDaLinha(const QString& codigo, qint64 n) {
  if (n < 1)
    return QString();
  const QStringList linhas = codigo.split(u'\n');
  return n <= linhas.size() ? linhas[n - 1] : QString();
}

QString nomeNoRoster(const std::vector<Unidade>& roster, std::optional<qint64> i) {
  // The order matters: the optional is tested before it is read, and negatives are rejected before
  // the cast to size_t would turn them into huge indexes.
  if (!i || *i < 0 || *i >= static_cast<qint64>(roster.size()))
    return QString();
  return roster[static_cast<size_t>(*i)].nome;
}

const Unidade* aliadoDe(const Fase& fase, const QStringList& aliados, std::optional<qint64> k) {
  if (!k || *k < 0 || *k >= aliados.size())
    return nullptr;
  return fase.recruta(aliados[*k]);
}

QString semCrases(QString texto) {
  return texto.remove(u'`');
}
