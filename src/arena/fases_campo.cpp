/*
 * Builds the first six phases, each as a plain `Fase` value whose texts, starting code and combat
 * numbers are meant to be read together. The enemies are written directly into `inimigos`, so the
 * line-up is the same in each battle. Hit points and damage are chosen against the lesson: they
 * decide whether the starting code falls short and how many turns a right answer takes. Several of
 * these numbers are also quoted in the Portuguese texts, so changing one means changing both.
 */
#include "arena/fases_partes.h"
#include "arena/inimigos.h"

#include <QString>

namespace {

// Shared by the command lists of phases 1 to 5. It is constructed during static initialisation, so
// the catalogue must not be requested from another file's static initialiser, which might run
// first.
const QString golpeia = QStringLiteral("golpeia o inimigo da frente");

Fase primeiroGolpe() {
  Fase f;
  f.id = QStringLiteral("f1");
  f.nome = QStringLiteral("Primeiro golpe");
  f.assunto = QStringLiteral("Sequência");
  f.historia = QStringLiteral(
      "Um goblin bloqueia a ponte. Seu código é o que o guerreiro faz, linha por linha, de cima para baixo.");
  f.objetivo = QStringLiteral("Derrote o goblin. Ele tem 3 de vida e cada golpe tira 1.");
  f.dica = QStringLiteral("Um `atacar();` tira 1 de vida. Quantas linhas iguais você precisa para tirar 3?");
  f.comandos = {{QStringLiteral("atacar()"), golpeia}};
  f.codigoInicial = QStringLiteral(R"(// Cada linha é uma ordem para o guerreiro.
atacar();
)");
  // With 1 damage against 3 hit points the goblin needs three `atacar();` lines; the starting code
  // has one and leaves it with 2.
  f.heroi = guerreiro(10, 1);
  f.inimigos = {lutador(QStringLiteral("Goblin"), QStringLiteral("batedor_inimigo"), QString(), 3, 1)};
  return f;
}

Fase golemPaciente() {
  Fase f;
  f.id = QStringLiteral("f2");
  f.nome = QStringLiteral("O golem paciente");
  f.assunto = QStringLiteral("while");
  f.historia =
      QStringLiteral("Um golem de pedra com 12 de vida. Você poderia escrever `atacar()` seis vezes... "
                     "mas e se ele tivesse 500 de vida?");
  f.objetivo =
      QStringLiteral("Derrote o golem escrevendo `atacar()` uma única vez. Repita enquanto ele tiver vida.");
  f.dica = QStringLiteral(
      "A condição do `while` é testada antes de cada volta. Ele deve continuar enquanto `inimigo.hp > 0`.");
  f.comandos = {{QStringLiteral("atacar()"), golpeia},
                {QStringLiteral("inimigo.hp"), QStringLiteral("vida do inimigo da frente")}};
  f.codigoInicial = QStringLiteral(R"(// inimigo.hp é a vida do golem.
// Troque false por uma condição: repetir ENQUANTO o golem tiver vida.
while (false) {
  atacar();
}
)");
  // 2 damage against 12 hit points makes the six blows that the story mentions. The restriction
  // below rules out writing them one by one, so the answer has to be a loop.
  f.heroi = guerreiro(20, 2);
  f.inimigos = {lutador(QStringLiteral("Golem"), QStringLiteral("tank_inimigo"), QString(), 12, 1)};
  f.restricoes = {umAtacar()};
  return f;
}

Fase ondasDeGoblins() {
  Fase f;
  f.id = QStringLiteral("f3");
  f.nome = QStringLiteral("Ondas de goblins");
  f.assunto = QStringLiteral("if × while");
  f.historia = QStringLiteral(
      "Três goblins vêm um atrás do outro. `inimigo` é o goblin da frente, ou `null` quando não sobrar "
      "nenhum. Numa condição, um objeto conta como verdadeiro e `null` como falso.");
  f.objetivo = QStringLiteral("Derrote as três ondas. O código inicial usa `if`: rode e veja o que acontece. "
                              "Depois transforme em repetição.");
  f.dica = QStringLiteral(
      "O `if` decide uma vez só. Para repetir enquanto houver inimigo, troque `if` por `while (inimigo)`.");
  f.comandos = {{QStringLiteral("atacar()"), golpeia},
                {QStringLiteral("inimigo"), QStringLiteral("o inimigo da frente, ou null")},
                {QStringLiteral("parar()"), QStringLiteral("encerra o seu código")}};
  // Run as it stands, this strikes once: the first goblin goes from 2 to 0 and the other two
  // remain. Changing only `if` to `while` would leave an `else` without an `if`, so that branch
  // has to go as well.
  f.codigoInicial = QStringLiteral(R"(if (inimigo) {
  atacar();
} else {
  parar();
}
)");
  f.heroi = guerreiro(20, 2);
  // The order of the list is the order of the waves. At 2 damage they take 1 + 2 + 2 = 5 blows,
  // all from the single `atacar()` the restriction allows.
  f.inimigos = {
      lutador(QStringLiteral("Goblin"), QStringLiteral("batedor_inimigo"), QString(), 2, 1),
      lutador(QStringLiteral("Goblin guerreiro"), QStringLiteral("guerreiro_inimigo"), QString(), 4, 1),
      lutador(QStringLiteral("Goblin arqueiro"), QStringLiteral("arqueiro_inimigo"), QString(), 4, 1)};
  f.ondas = true;
  f.restricoes = {umAtacar()};
  return f;
}

// Phases 4 and 5 start from the same loop.
const QString enquantoHouverInimigo = QStringLiteral(R"(while (inimigo) {
  atacar();
}
)");

Fase curandeira() {
  Fase f;
  f.id = QStringLiteral("f4");
  f.nome = QStringLiteral("A curandeira");
  f.assunto = QStringLiteral("if / else");
  f.historia =
      QStringLiteral("O golem bate forte (3 por turno) e o guerreiro só tem 10 de vida. Agora uma "
                     "curandeira está no grupo: `curar()` devolve 6 de vida, mas gasta o seu turno.");
  f.objetivo = QStringLiteral(
      "Derrote o golem sem deixar o guerreiro cair: a cada turno, decida entre atacar e curar.");
  f.dica = QStringLiteral("Dentro do laço: `if (heroi.hp <= 5) { curar(); } else { atacar(); }`.");
  f.comandos = {{QStringLiteral("atacar()"), golpeia},
                {QStringLiteral("curar()"), QStringLiteral("a curandeira devolve 6 de vida")},
                {QStringLiteral("heroi.hp"), QStringLiteral("vida do guerreiro")},
                {QStringLiteral("inimigo"), QStringLiteral("o inimigo, ou null")}};
  f.codigoInicial = enquantoHouverInimigo;
  // The golem needs 16 / 2 = 8 blows, but at 3 damage a turn its fourth hit brings 10 hit points
  // down to nothing, so the starting loop cannot win. With the hint's limit of 5 the hero goes 10,
  // 7, 4, then heals to 10 before the next hit.
  f.heroi = guerreiro(10, 2);
  f.aliada = lutador(QStringLiteral("Curandeira"), QStringLiteral("healer"), QString(), 10, 1);
  // `aliada` is optional and has to be assigned before it is dereferenced here. The 6 is repeated
  // in the story and in the description of `curar()`.
  f.aliada->cura = 6;
  f.inimigos = {lutador(QStringLiteral("Golem"), QStringLiteral("tank_inimigo"), QString(), 16, 3)};
  return f;
}

Fase golpeCarregado() {
  Fase f;
  f.id = QStringLiteral("f5");
  f.nome = QStringLiteral("Golpe carregado");
  f.assunto = QStringLiteral("ler o estado");
  f.historia =
      QStringLiteral("Este golem junta força a cada dois golpes. Quando `inimigo.carregando` é `true`, o "
                     "próximo golpe dele tira 9. `defender()` bloqueia tudo naquele turno.");
  f.objetivo = QStringLiteral("Vença defendendo só na hora certa. Defender sempre não derrota ninguém!");
  f.dica = QStringLiteral(
      "Antes de agir, pergunte ao golem: `if (inimigo.carregando) { defender(); } else { atacar(); }`.");
  f.comandos = {
      {QStringLiteral("atacar()"), golpeia},
      {QStringLiteral("defender()"), QStringLiteral("bloqueia todo o dano neste turno")},
      {QStringLiteral("inimigo.carregando"), QStringLiteral("true se o próximo golpe dele é forte")}};
  f.codigoInicial = enquantoHouverInimigo;
  // 12 hit points survive one charged blow of 9 but not two, while the golem takes 14 / 2 = 7
  // attacks. Attacking without looking therefore fails, and defending every turn never lowers the
  // golem's life.
  f.heroi = guerreiro(12, 2);
  Unidade ancestral =
      lutador(QStringLiteral("Golem ancestral"), QStringLiteral("tank_inimigo"), QString(), 14, 1);
  // The ordinary blow stays at the 1 given above; this is the charged one, and the story quotes
  // the same 9 to the user.
  ancestral.forte = 9;
  ancestral.padrao = QStringLiteral("carregar");
  f.inimigos = {ancestral};
  return f;
}

Fase corteOMal() {
  Fase f;
  f.id = QStringLiteral("f6");
  f.nome = QStringLiteral("Corte o mal pela raiz");
  f.assunto = QStringLiteral("arrays");
  f.historia = QStringLiteral(
      R"(Um goblin curandeiro devolve 3 de vida ao golem a cada turno. Batendo só no golem, a luta nunca acaba. `inimigos` é um array com todos de pé; cada um tem `nome`, `tipo` ("golem" ou "curandeiro") e `hp`.)");
  f.objetivo = QStringLiteral("Derrote os dois. Escolha o alvo com `atacar(alvo)`: quem deve cair primeiro?");
  f.dica = QStringLiteral(
      R"(Procure o curandeiro no array: `inimigos.find((i) => i.tipo === "curandeiro")`. Se ele existir, ataque-o; senão, ataque `inimigos[0]`.)");
  f.comandos = {{QStringLiteral("atacar(alvo)"), QStringLiteral("golpeia o inimigo escolhido")},
                {QStringLiteral("inimigos"), QStringLiteral("array com os inimigos de pé")},
                {QStringLiteral("alvo.tipo"), QStringLiteral(R"("golem" ou "curandeiro")")},
                {QStringLiteral("inimigos.find(fn)"), QStringLiteral("o primeiro que passa no teste")}};
  f.codigoInicial = QStringLiteral(R"(// inimigos é um array. atacar(alvo) escolhe em quem bater.
while (inimigos.length > 0) {
  atacar(inimigos[0]);
}
)");
  // The hero's 3 damage equals what the healer restores, which is what makes the starting code
  // endless: the golem goes from 10 to 7 and back to 10. Taking the healer first costs 6 / 3 = 2
  // blows, and the golem then falls in 4. Raising the damage or lowering `cura` would let the
  // wrong target work too.
  f.heroi = guerreiro(24, 3);
  // The type has to be exactly "curandeiro", because the hint tells the user to search the array
  // for that text.
  Unidade curandeiro = lutador(QStringLiteral("Goblin curandeiro"), QStringLiteral("healer_inimigo"),
                               QStringLiteral("curandeiro"), 6, 1);
  curandeiro.cura = 3;
  curandeiro.padrao = QStringLiteral("curandeiro");
  // The golem comes first so that `inimigos[0]` in the starting code picks the wrong target; with
  // the healer in front, the untouched code would already strike in the right order.
  f.inimigos = {golem(10, 2), curandeiro};
  return f;
}

} // namespace

std::vector<Fase> fasesDoCampo() {
  // This order becomes positions 0 to 5 of the catalogue. Moving an entry changes its displayed
  // number and which victory unlocks it, even though its id stays the same.
  return {primeiroGolpe(), golemPaciente(), ondasDeGoblins(), curandeira(), golpeCarregado(), corteOMal()};
}
