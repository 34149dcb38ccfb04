/*
 * Builds the last four phases, in which the user's code reads a letter before it fights. Each one
 * fills `variantes` with alternative line-ups instead of setting `inimigos`, marks the enemies as
 * still on their way and attaches a letter from the same sender. Because the line-up can differ
 * between battles, an answer fixed in the code is not enough. The weapon table serves phases 7 and
 * 8, recruits belong to phase 9 and the report to phase 10. Hit points are tuned so that the
 * choice made from the letter decides the battle, except in the last phase, where the report is
 * the task.
 */
#include "arena/fases_partes.h"
#include "arena/inimigos.h"

#include <QString>

namespace {

const QString lira = QStringLiteral("Lira, a mensageira");
const QString listaDaCarta = QStringLiteral("array: [{ tipo, hp }, ...]");

// The hero's damage by weapon and enemy type (phases 7 and 8).
std::vector<std::pair<QString, DanoPorTipo>> armas() {
  // The inner keys must match the `tipo` of the enemies, and the outer ones the names the user
  // passes to `equipar`. Sword and hammer mirror each other on goblins and golems, 3 against 1, so
  // neither is better in itself.
  return {{QStringLiteral("espada"),
           {{QStringLiteral("goblin"), 3}, {QStringLiteral("golem"), 1}, {QStringLiteral("curandeiro"), 2}}},
          {QStringLiteral("martelo"),
           {{QStringLiteral("golem"), 3}, {QStringLiteral("goblin"), 1}, {QStringLiteral("curandeiro"), 1}}}};
}

const std::pair<QString, QString> equiparArma{QStringLiteral("equipar(arma)"),
                                              QStringLiteral(R"("espada" ou "martelo")")};

Fase cartaDoMensageiro() {
  Fase f;
  f.id = QStringLiteral("f7");
  f.nome = QStringLiteral("A carta do mensageiro");
  f.assunto = QStringLiteral("fetch GET");
  f.historia = QStringLiteral(
      "Uma mensageira infiltrada no território inimigo deixou uma carta em `__URL_CARTA__`. Os inimigos só "
      "aparecem quando você olha o campo (ao ler `inimigo` ou `inimigos`). Trocar de arma com eles já em "
      "campo "
      "leva 2 turnos, e você não tem esse tempo.");
  f.objetivo =
      QStringLiteral("Leia a carta com `fetch`, descubra quem está vindo e equipe a arma certa ANTES de "
                     "olhar o campo. O inimigo muda a cada luta!");
  f.dica = QStringLiteral(
      R"(Leia a carta: `const resposta = await fetch("__URL_CARTA__");` e `const carta = await resposta.json();`. Use `console.log(carta)` para ver o formato. Depois: `if (carta.inimigos[0].tipo === "golem")`.)");
  f.comandos = {{QStringLiteral("fetch(url)"), QStringLiteral("busca um endereço (use await)")},
                {QStringLiteral("resposta.json()"), QStringLiteral("lê o corpo como objeto (use await)")},
                equiparArma,
                {QStringLiteral("atacar()"), QStringLiteral("golpeia o inimigo da frente")},
                {QStringLiteral("console.log(x)"), QStringLiteral("mostra x no registro")}};
  f.codigoInicial = QStringLiteral(R"(// A carta está em __URL_CARTA__
// "martelo" esmaga golems, "espada" corta goblins.
equipar("espada");

while (inimigo) {
  atacar();
}
)");
  // The right weapon ends the fight in 12 / 3 = 4 blows, the wrong one in 12. At 2 damage a turn
  // the hero falls to the fifth hit, so even changing weapons on the field is too slow: 2 turns
  // lost plus 4 blows makes 6.
  f.heroi = guerreiro(10, 1);
  // The braces make two line-ups of one enemy each, not one line-up of two. Both enemies have 12
  // hit points and 2 damage, so only the type, and with it the weapon, tells them apart.
  f.variantes = {{golem(12, 2)}, {goblin(1, 12, 2, QStringLiteral("Goblin chefe"))}};
  f.chegada = true;
  // Address tokens are not replaced in the letter's own message, so it must not contain one; the
  // story, goal, hint, commands and starting code may.
  f.carta = Carta{lira, QStringLiteral("Algo grande vem pela ponte norte. Prepare-se antes que chegue.")};
  f.armas = armas();
  return f;
}

Fase mapaDaInvasao() {
  Fase f;
  f.id = QStringLiteral("f8");
  f.nome = QStringLiteral("O mapa da invasão");
  f.assunto = QStringLiteral("filter / length");
  f.historia = QStringLiteral("Desta vez a carta traz a lista completa: cinco inimigos, um atrás do outro, "
                              "misturando golems e goblins. Você só consegue carregar uma arma.");
  f.objetivo = QStringLiteral(
      "Conte quantos golems e quantos goblins vêm na carta e equipe a arma do tipo que é MAIORIA.");
  f.dica = QStringLiteral(
      R"(`carta.inimigos.filter((i) => i.tipo === "golem").length` conta os golems. Os goblins são o resto: `carta.inimigos.length - golems`.)");
  f.comandos = {{QStringLiteral("fetch(url)"), QStringLiteral("busca a carta (use await)")},
                {QStringLiteral("carta.inimigos"), listaDaCarta},
                {QStringLiteral("array.filter(fn)"), QStringLiteral("só os itens que passam no teste")},
                {QStringLiteral("array.length"), QStringLiteral("quantos itens")},
                equiparArma};
  f.codigoInicial = QStringLiteral(R"(const resposta = await fetch("__URL_CARTA__");
const carta = await resposta.json();
console.log(carta.inimigos);

// Uma arma só. Qual tipo aparece mais na lista?
equipar("espada");

while (inimigo) {
  atacar();
}
)");
  // With a 3 to 2 split the majority weapon needs 3 × 1 + 2 × 3 = 9 blows and the other 3 × 3 + 2
  // × 1 = 11. The hero's 9 hit points against blows of 1 sit close to that gap, so a small change
  // to any of these numbers can let the wrong weapon win.
  f.heroi = guerreiro(9, 1);
  // Both templates use the default 3 hit points and 1 damage, which keeps the count of each type
  // as the only thing that matters. The goblin's position 0 is a placeholder, since `expandirFila`
  // picks the sprite again for each place.
  const std::vector<std::pair<QChar, Unidade>> moldes{{u'M', golem()}, {u'G', goblin(0)}};
  // Five letters of two kinds cannot tie, so there is always a majority. Golems lead in three rows
  // and goblins in the other three, which means that always equipping the same weapon fails on
  // half of them. A new row should keep an odd length.
  for (const char* fila : {"MMGMM", "GMGGM", "MGMGM", "GGGMG", "MMGGM", "GMGMG"})
    f.variantes.push_back(expandirFila(QString::fromLatin1(fila), moldes));
  f.ondas = true;
  f.chegada = true;
  f.carta = Carta{lira, QStringLiteral("Contei cinco. Vêm em fila pela estrada do vale.")};
  f.armas = armas();
  return f;
}

Fase convocacao() {
  Fase f;
  f.id = QStringLiteral("f9");
  f.nome = QStringLiteral("Convocação");
  f.assunto = QStringLiteral("objeto como mapa · for...of");
  f.historia = QStringLiteral(
      "Três ameaças atacam juntas. No acampamento há três vagas: cada aliado neutraliza um tipo de inimigo. "
      "O "
      "tank segura os golpes de golem, o batedor caça goblins e o arqueiro derruba curandeiros de longe. "
      "Recrutar só dá antes de os inimigos chegarem.");
  f.objetivo = QStringLiteral("Para CADA inimigo da carta, recrute o aliado certo. Depois, lute.");
  f.dica = QStringLiteral(
      R"(Um objeto pode servir de tabela: `const contra = { golem: "tank", goblin: "batedor", curandeiro: "arqueiro" };`. Depois: `for (const i of carta.inimigos) { recrutar(contra[i.tipo]); }`.)");
  f.comandos = {{QStringLiteral("recrutar(classe)"), QStringLiteral(R"("tank", "batedor" ou "arqueiro")")},
                {QStringLiteral("carta.inimigos"), listaDaCarta},
                {QStringLiteral("for (const i of lista)"), QStringLiteral("repete para cada item")},
                {QStringLiteral("objeto[chave]"), QStringLiteral("busca um valor pelo nome")},
                {QStringLiteral("inimigos"), QStringLiteral("array com quem está de pé")}};
  f.codigoInicial = QStringLiteral(R"(const resposta = await fetch("__URL_CARTA__");
const carta = await resposta.json();

// golem → "tank", goblin → "batedor", curandeiro → "arqueiro"
recrutar("batedor");

while (inimigos.length > 0) {
  atacar();
}
)");
  f.heroi = guerreiro(12, 1);
  Unidade curandeiro = lutador(QStringLiteral("Curandeiro"), QStringLiteral("healer_inimigo"),
                               QStringLiteral("curandeiro"), 6, 1);
  // The hero deals only 1 damage here, so without help a healer restoring 4 undoes more than a
  // blow takes.
  curandeiro.cura = 4;
  curandeiro.padrao = QStringLiteral("curandeiro");
  // The tank's reduction of 4 further down equals the golem's damage, so these two numbers have to
  // change together. Goblin and healer have 6 hit points, two blows of 3 from the ally meant for
  // them.
  const std::vector<std::pair<QChar, Unidade>> moldes{
      {u'M', golem(10, 4)}, {u'G', goblin(0, 6, 3)}, {u'C', curandeiro}};
  // Some rows repeat a type on purpose: MMC calls for tank, tank and archer. The hint's loop
  // recruits once per enemy, repeats included, so a solution that recruits each class just once
  // falls short.
  for (const char* fila : {"MMC", "GGM", "CGM", "MGG", "CCG", "GMC"})
    f.variantes.push_back(expandirFila(QString::fromLatin1(fila), moldes));
  f.chegada = true;
  f.carta = Carta{lira, QStringLiteral("Três vêm juntos. Escolha bem quem leva para a batalha.")};
  // Recruits share 10 hit points and 1 damage and differ only in the last three arguments;
  // `contra` must be spelled like the `tipo` of the enemy it answers.
  auto recruta = [](const QString& nome, const QString& sprite, qint64 forte, const QString& contra,
                    qint64 reducao) {
    Unidade u = lutador(nome, sprite, QString(), 10, 1);
    u.forte = forte;
    u.contra = contra;
    u.reducao = reducao;
    return u;
  };
  // The first text of each pair is what the user passes to `recrutar`, so it must agree with the
  // starting code's comment and the hint's table.
  f.recrutas = {{QStringLiteral("tank"),
                 recruta(QStringLiteral("Tank"), QStringLiteral("tank"), 0, QStringLiteral("golem"), 4)},
                {QStringLiteral("batedor"), recruta(QStringLiteral("Batedor"), QStringLiteral("batedor"), 3,
                                                    QStringLiteral("goblin"), 0)},
                {QStringLiteral("arqueiro"), recruta(QStringLiteral("Arqueiro"), QStringLiteral("arqueiro"),
                                                     3, QStringLiteral("curandeiro"), 0)}};
  // One place for each letter of a row; longer rows would leave enemies without an ally.
  f.vagas = 3;
  return f;
}

Fase relatorioAoCastelo() {
  Fase f;
  f.id = QStringLiteral("f10");
  f.nome = QStringLiteral("Relatório ao castelo");
  f.assunto = QStringLiteral("reduce · fetch POST");
  f.historia = QStringLiteral("O rei quer saber como foi. Depois da batalha, envie um relatório para "
                              "`__URL_RELATORIO__` com um POST em JSON.");
  f.objetivo = QStringLiteral("Vença a onda e envie `{ derrotados, vidaTotal, vidaRestante }`: quantos "
                              "inimigos vieram na carta, a soma "
                              "do `hp` deles e a vida que sobrou ao guerreiro.");
  f.dica = QStringLiteral(
      R"(A soma do hp: `carta.inimigos.reduce((soma, i) => soma + i.hp, 0)`. Para enviar: `await fetch(url, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(relatorio) })`.)");
  f.comandos = {{QStringLiteral("array.reduce(fn, 0)"), QStringLiteral("acumula a lista num valor")},
                {QStringLiteral("fetch(url, opções)"), QStringLiteral("POST: method, headers, body")},
                {QStringLiteral("JSON.stringify(obj)"), QStringLiteral("transforma o objeto em texto JSON")},
                {QStringLiteral("heroi.hp"), QStringLiteral("vida do guerreiro")}};
  f.codigoInicial = QStringLiteral(R"(const resposta = await fetch("__URL_CARTA__");
const carta = await resposta.json();

while (inimigo) {
  atacar();
}

// Agora o relatório: POST em __URL_RELATORIO__
// corpo: { derrotados, vidaTotal, vidaRestante }
)");
  // The starting loop is already enough to win: the longest line-up takes 12 blows at 2 damage,
  // and its enemies hit for 1 against 30 hit points. What remains for the user is the report.
  f.heroi = guerreiro(30, 2);
  // Count and total differ in each line-up, so the report has to be computed from the letter: 4
  // enemies with 4 + 6 + 3 + 5 = 18 hit points, then 3 with 11, then 5 with 21. The first argument
  // of `goblin` only chooses the sprite and does not enter the sum.
  f.variantes = {{goblin(0, 4), golem(6), goblin(2, 3), golem(5)},
                 {golem(4), goblin(1, 5), goblin(2, 2)},
                 {goblin(0, 3), goblin(1, 6), golem(7), goblin(2, 2), golem(3)}};
  f.ondas = true;
  f.chegada = true;
  f.carta = Carta{lira, QStringLiteral("O rei vai querer números. Anote tudo.")};
  f.relatorio = true;
  return f;
}

} // namespace

std::vector<Fase> fasesDaCarta() {
  // These follow the six of the first half, so the first entry here lands at position 6 and opens
  // with the victory in f6.
  return {cartaDoMensageiro(), mapaDaInvasao(), convocacao(), relatorioAoCastelo()};
}
