/*
 * Turns one recorded step, gathered beforehand into a CenaDoPasso, into a Portuguese sentence and,
 * where an expression has a value worth showing, a bubble such as "a + 1 → 3". The step's kind
 * picks the wording in narrar, which hands the richer kinds to a function of their own. These
 * build clauses, put what changed and what was printed ahead of the step's own clause where they
 * tell effects, and let frase close the result as one sentence. Values arrive already written as
 * text, so a few choices rest on how that text begins: "ƒ " for a function, "Promise" for a
 * promise. Nothing is remembered between calls.
 */
#include "passos/narracao_passos.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace {

// At most this many changes are told one by one; the rest are counted.
constexpr size_t mudancasContadas = 3;

// A code span of the narration. A backtick inside would close it early: it is shown as a look-alike.
QString codigo(const QString& t) {
  return u'`' + QString(t).replace(u'`', QChar(0x02CB)) + u'`';
}

// Applied once, to the finished text, so that only its first letter is raised and one full stop is
// added. A text that opens with a code span starts with a backtick, which is not lower case, so a
// name like `total` keeps its spelling.
QString frase(QString t) {
  if (t.isEmpty())
    return t;
  if (t[0].isLower())
    t[0] = t[0].toUpper();
  // A text that ends in "…" or "!" is already closed; after a code span the full stop goes outside
  // the backtick.
  if (!t.endsWith(u'.') && !t.endsWith(u'…') && !t.endsWith(u'!'))
    t += u'.';
  return t;
}

// A null function means the step is at the top level, which is told as the program itself; a
// function without a name is told apart from that.
QString nomeDaFuncao(const CenaDoPasso& c) {
  if (!c.funcao)
    return QStringLiteral("o programa");
  if (c.funcao->nome.isEmpty())
    return QStringLiteral("a função anônima");
  return codigo(c.funcao->nome);
}

// For a gain or a loss the item is in `depois` and `antes` is not read; only a plain value
// compares the two.
QString mudanca(const Mudanca& m) {
  switch (m.tipo) {
  case Mudanca::Tipo::ganho: return codigo(m.nome) + QStringLiteral(" ganha ") + codigo(m.depois);
  case Mudanca::Tipo::perda: return codigo(m.nome) + QStringLiteral(" perde ") + codigo(m.depois);
  case Mudanca::Tipo::valor: break;
  }
  // No earlier value means a new name: "`total` recebe `1`". With one, going from 1 to 3 gives
  // "`total` passa de `1` para `3`".
  if (!m.antes)
    return codigo(m.nome) + QStringLiteral(" recebe ") + codigo(m.depois);
  return codigo(m.nome) + QStringLiteral(" passa de ") + codigo(*m.antes) + QStringLiteral(" para ") +
         codigo(m.depois);
}

QString impresso(const QString& novo) {
  QString t = novo;
  // The newline that ends the output would leave an empty last piece in the split: "a\nb\n" must
  // count as 2 lines, not 3. Only one is dropped, so a lone "\n" becomes one empty line and is
  // told as such.
  if (t.endsWith(u'\n'))
    t.chop(1);
  const QStringList linhas = t.split(u'\n');
  if (linhas.size() > 1)
    return QStringLiteral("imprime %1 linhas").arg(linhas.size());
  QString linha = linhas.first();
  // A line of 60 characters stays whole; one of 61 keeps its first 59 and the ellipsis, which
  // makes 60 again.
  if (linha.size() > 60)
    linha = linha.left(59) + QStringLiteral("…");
  return linha.isEmpty() ? QStringLiteral("imprime uma linha vazia")
                         : QStringLiteral("imprime ") + codigo(linha);
}

// The changes and what was printed, as clauses.
QStringList efeitos(const CenaDoPasso& c) {
  QStringList r;
  for (size_t i = 0; i < c.mudancas.size() && i < mudancasContadas; ++i)
    r << mudanca(c.mudancas[i]);
  // With 4 changes, three are told and "mais uma mudança" follows; with 5, "mais 2 mudanças".
  if (c.mudancas.size() > mudancasContadas) {
    const auto resto = c.mudancas.size() - mudancasContadas;
    r << (resto == 1 ? QStringLiteral("mais uma mudança") : QStringLiteral("mais %1 mudanças").arg(resto));
  }
  if (!c.consoleNovo.isEmpty())
    r << impresso(c.consoleNovo);
  return r;
}

// The step's own clause goes last, after its effects, and frase runs over the joined text, not
// over each part.
QString comEfeitos(const CenaDoPasso& c, const QString& depois) {
  QStringList partes = efeitos(c);
  partes << depois;
  return frase(partes.join(QStringLiteral("; ")));
}

// A missing expression, a missing value or two equal texts give no bubble, so callers can pass
// what they have without checking it first.
std::optional<QString> bolha(const QString& expressao, const std::optional<QString>& valor) {
  // "3 → 3" says nothing.
  if (expressao.isEmpty() || !valor || expressao == *valor)
    return std::nullopt;
  return expressao + QStringLiteral(" → ") + *valor;
}

// An assignment as written: the right side carries the whole of x++ and x--.
QString escritaDaAtribuicao(const TrechoPasso& t) {
  if (t.operador == QLatin1String("++") || t.operador == QLatin1String("--"))
    return t.expressao;
  // `total += 2` is rebuilt from its target, operator and right side. first() needs a target: both
  // uses in instrucao check that there is one.
  return t.alvos.first() + u' ' + t.operador + u' ' + t.expressao;
}

Narrado instrucao(const CenaDoPasso& c) {
  const TrechoPasso& t = c.trecho;
  QStringList partes = efeitos(c);
  // What the statement did says more than its source, so the source is told only when nothing
  // changed and nothing was printed.
  if (partes.isEmpty()) {
    // The order matters: a class is named by its target before its text is considered, and a
    // declaration skips the expression branch so that it reaches "declara" with its names.
    if (t.tipo == QLatin1String("classe") && !t.alvos.isEmpty())
      partes << QStringLiteral("declara a classe ") + codigo(t.alvos.first());
    else if (t.tipo == QLatin1String("atribuicao") && !t.alvos.isEmpty())
      partes << QStringLiteral("executa ") + codigo(escritaDaAtribuicao(t));
    else if (!t.expressao.isEmpty() && t.tipo != QLatin1String("declaracao"))
      partes << QStringLiteral("executa ") + codigo(t.expressao);
    else if (!t.alvos.isEmpty())
      partes << QStringLiteral("declara ") + codigo(t.alvos.join(QStringLiteral(", ")));
    else
      partes << QStringLiteral("executa a instrução");
  }
  Narrado n{frase(partes.join(QStringLiteral("; "))), std::nullopt};
  // A function's value only repeats its name.
  if (t.alvos.size() == 1 && c.valorDoAlvo && !c.valorDoAlvo->startsWith(QStringLiteral("ƒ "))) {
    // For `const b = a + 1` the bubble is "a + 1 → 3". A plain `=` also shows just the right side,
    // but a compound one needs the whole, "total += 2 → 5", because 2 alone does not become 5.
    if (t.tipo == QLatin1String("declaracao"))
      n.avalia = bolha(t.expressao, c.valorDoAlvo);
    else if (t.tipo == QLatin1String("atribuicao"))
      n.avalia =
          bolha(t.operador == QLatin1String("=") ? t.expressao : escritaDaAtribuicao(t), c.valorDoAlvo);
  }
  return n;
}

Narrado condicao(const CenaDoPasso& c) {
  const TrechoPasso& t = c.trecho;
  const QString valor = c.valor.value_or(QStringLiteral("undefined"));
  if (t.tipo == QLatin1String("switch"))
    return {comEfeitos(c, codigo(t.expressao) + QStringLiteral(" vale ") + codigo(valor) +
                              QStringLiteral(": o `switch` procura o `case` igual")),
            bolha(t.expressao, valor)};
  // Without a test there is no value to judge and nothing for a bubble, so only the new turn is
  // told.
  if (t.expressao.isEmpty())
    return {comEfeitos(c, QStringLiteral("nova volta do laço")), std::nullopt};
  QString teste = QStringLiteral("a condição ") + codigo(t.expressao);
  // A true boolean reads "é verdadeira"; another value is shown along with how it counts, as in
  // "vale `0`, que conta como falso".
  if (c.valorBooleano)
    teste += c.verdadeiro ? QStringLiteral(" é verdadeira") : QStringLiteral(" é falsa");
  else
    teste += QStringLiteral(" vale ") + codigo(valor) +
             (c.verdadeiro ? QStringLiteral(", que conta como verdadeiro")
                           : QStringLiteral(", que conta como falso"));
  // An `if` never speaks of turns, and its false side depends on whether there is an `else`. The
  // other kinds are taken as loops, where a turn count of 0 or 1 is an entry and 2 or more a
  // further turn.
  QString destino;
  if (t.tipo == QLatin1String("if"))
    destino = c.verdadeiro
                  ? QStringLiteral("entra no `if`")
                  : (t.senao ? QStringLiteral("vai para o `else`") : QStringLiteral("pula o bloco do `if`"));
  else if (c.verdadeiro)
    destino = c.volta <= 1 ? QStringLiteral("entra no laço") : QStringLiteral("mais uma volta");
  else
    destino = QStringLiteral("o laço termina");
  return {comEfeitos(c, teste + QStringLiteral(": ") + destino), bolha(t.expressao, valor)};
}

// Gives the opening of a call's sentence, left unfinished so that "chama …" can follow: "a
// promessa se cumpre com `5`: o `then` chama `f(5)`". The settled value is used only for `then`
// and `catch`; an origin not listed adds nothing.
QString prefixoDaOrigem(const CenaDoPasso& c) {
  const QString valor = c.valorDaOrigem ? QStringLiteral(" com ") + codigo(*c.valorDaOrigem) : QString();
  if (c.origem == QLatin1String("temporizador"))
    return QStringLiteral("o temporizador dispara: ");
  if (c.origem == QLatin1String("intervalo"))
    return QStringLiteral("o intervalo dispara: ");
  if (c.origem == QLatin1String("imediato"))
    return QStringLiteral("o `setImmediate` dispara: ");
  if (c.origem == QLatin1String("microtarefa"))
    return QStringLiteral("a microtarefa roda: ");
  if (c.origem == QLatin1String("then"))
    return QStringLiteral("a promessa se cumpre") + valor + QStringLiteral(": o `then` ");
  if (c.origem == QLatin1String("catch"))
    return QStringLiteral("a promessa é rejeitada") + valor + QStringLiteral(": o `catch` ");
  return {};
}

Narrado chamada(const CenaDoPasso& c) {
  QString t;
  // The constructor is tested first, so that one without a name still reads as `new` with its
  // label. A nameless function shows its arguments alone, since its label would carry "(anônima)".
  if (c.funcao && c.funcao->tipo == QLatin1String("construtor"))
    t = QStringLiteral("cria um objeto com ") + codigo(QStringLiteral("new ") + c.rotulo);
  else if (c.funcao && c.funcao->nome.isEmpty())
    t = c.argumentos.isEmpty() ? QStringLiteral("chama uma função anônima")
                               : QStringLiteral("chama uma função anônima com ") + codigo(c.argumentos);
  else
    t = QStringLiteral("chama ") + codigo(c.rotulo);
  return {frase(prefixoDaOrigem(c) + t), std::nullopt};
}

Narrado retorno(const CenaDoPasso& c) {
  const QString quem = nomeDaFuncao(c);
  const QString valor = c.valor.value_or(QStringLiteral("undefined"));
  // Reaching the end without a `return` has no expression to show, so there is no bubble. A
  // constructor gets its own wording because saying it returns `undefined` would mislead: `new`
  // yields the object.
  if (c.implicito) {
    if (c.funcao && c.funcao->tipo == QLatin1String("construtor"))
      return {frase(QStringLiteral("o construtor termina: o objeto está pronto")), std::nullopt};
    return {frase(quem + QStringLiteral(" chega ao fim sem `return` e devolve `undefined`")), std::nullopt};
  }
  QString t = quem + QStringLiteral(" devolve ") + codigo(valor);
  if (c.funcao && c.funcao->assincrona)
    t += QStringLiteral(": a promessa que ela deu a quem chamou se cumpre com esse valor");
  return {frase(t), bolha(c.trecho.expressao, valor)};
}

Narrado espera(const CenaDoPasso& c) {
  const QString valor = c.valor.value_or(QStringLiteral("undefined"));
  // Judged by the written value, the only form the scene carries it in.
  const bool promessa = valor.startsWith(QLatin1String("Promise"));
  const QString quem = c.teste ? QStringLiteral("o teste") : nomeDaFuncao(c);
  QString t = quem + QStringLiteral(" espera a promessa…");
  // The default text ends in "…", which frase leaves alone; adding the clause about the caller
  // makes it end in a word, so it then gets a full stop. A value that is not a promise replaces
  // the text altogether.
  if (!promessa)
    t = quem + QStringLiteral(" espera ") + codigo(valor) +
        QStringLiteral(", que não é promessa: segue assim que a fila andar");
  else if (c.funcao)
    t += QStringLiteral(" e, enquanto isso, quem a chamou segue em frente");
  // "await " is added only to an expression that exists: added to an empty one, it would get past
  // bolha's check and show a bubble with nothing awaited.
  const QString expressao =
      c.trecho.expressao.isEmpty() ? QString() : QStringLiteral("await ") + c.trecho.expressao;
  return {frase(t), bolha(expressao, valor)};
}

Narrado retomada(const CenaDoPasso& c) {
  const QString valor = c.valor.value_or(QStringLiteral("undefined"));
  // A generator receives its value from whoever resumed it, not from an `await`, so the bubble is
  // left out here.
  if (c.gerador)
    return {frase(nomeDaFuncao(c) + QStringLiteral(" continua de onde parou e recebe ") + codigo(valor)),
            std::nullopt};
  const QString expressao =
      c.trecho.expressao.isEmpty() ? QString() : QStringLiteral("await ") + c.trecho.expressao;
  return {frase(nomeDaFuncao(c) + QStringLiteral(" retoma depois do `await` e recebe ") + codigo(valor)),
          bolha(expressao, valor)};
}

// Tells a firing by itself, without a call after it; here an unlisted origin is told as a timer,
// whereas prefixoDaOrigem says nothing.
Narrado disparo(const CenaDoPasso& c) {
  if (c.origem == QLatin1String("intervalo"))
    return {frase(QStringLiteral("o intervalo dispara")), std::nullopt};
  if (c.origem == QLatin1String("imediato"))
    return {frase(QStringLiteral("o `setImmediate` dispara")), std::nullopt};
  if (c.origem == QLatin1String("microtarefa"))
    return {frase(QStringLiteral("a microtarefa roda")), std::nullopt};
  return {frase(QStringLiteral("o temporizador dispara")), std::nullopt};
}

} // namespace

QString comMilhares(int n) {
  QString digitos = QString::number(std::abs(n));
  // Works from the right, so an inserted blank does not shift the places still to come: 1234567
  // becomes "1234 567" and then "1 234 567". Stopping at 0 keeps "123" from gaining a blank in
  // front.
  for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
    digitos.insert(i, u' ');
  return n < 0 ? u'-' + digitos : digitos;
}

QString textoDoLimite(int limite) {
  return QStringLiteral("Limite de %1 passos: o programa continua além daqui").arg(comMilhares(limite));
}

QString rotuloDaChamada(const FuncaoInstrumentada& funcao, const QString& argumentos) {
  return (funcao.nome.isEmpty() ? QStringLiteral("(anônima)") : funcao.nome) + u'(' + argumentos + u')';
}

Narrado narrar(const CenaDoPasso& c) {
  switch (c.tipo) {
  case TipoPasso::inicio: {
    // Declared functions exist before the first line runs.
    QStringList funcoes;
    // Functions are known by the "ƒ " that leads their written value; other changes in the first
    // step are not told.
    for (const Mudanca& m : c.mudancas)
      if (m.depois.startsWith(QStringLiteral("ƒ ")))
        funcoes << codigo(m.nome);
    if (funcoes.isEmpty())
      return {QStringLiteral("O programa começa."), std::nullopt};
    return {QStringLiteral("O programa começa; as funções declaradas já existem desde o início: %1.")
                .arg(funcoes.join(QStringLiteral(", "))),
            std::nullopt};
  }
  case TipoPasso::instrucao: return instrucao(c);
  case TipoPasso::condicao: return condicao(c);
  case TipoPasso::volta:
    // The count is raised to at least 1, so a step with no turn recorded does not read "volta 0".
    return {comEfeitos(c, QStringLiteral("volta %1 do laço").arg(std::max(1, c.volta))), std::nullopt};
  case TipoPasso::chamada: return chamada(c);
  case TipoPasso::retorno: return retorno(c);
  case TipoPasso::lancamento:
    return {frase(QStringLiteral("lança o erro ") + codigo(c.mensagem)), std::nullopt};
  case TipoPasso::salto:
    if (c.trecho.tipo == QLatin1String("continue"))
      return {frase(QStringLiteral("`continue`: pula para a próxima volta")), std::nullopt};
    // For a `break`, the expression field holds what is being left; anything but "switch" is told
    // as a loop.
    if (c.trecho.expressao == QLatin1String("switch"))
      return {frase(QStringLiteral("`break`: sai do `switch`")), std::nullopt};
    return {frase(QStringLiteral("`break`: sai do laço")), std::nullopt};
  case TipoPasso::captura:
    return {frase(c.mensagem.isEmpty() ? QStringLiteral("o `catch` captura o erro")
                                       : QStringLiteral("o `catch` captura o erro ") + codigo(c.mensagem)),
            std::nullopt};
  case TipoPasso::excecao:
    return {frase(QStringLiteral("acontece um erro: ") + codigo(c.mensagem)), std::nullopt};
  case TipoPasso::espera: return espera(c);
  case TipoPasso::retomada: return retomada(c);
  case TipoPasso::cessao:
    return {frase(nomeDaFuncao(c) + QStringLiteral(" cede ") +
                  codigo(c.valor.value_or(QStringLiteral("undefined"))) + QStringLiteral(" e pausa")),
            std::nullopt};
  case TipoPasso::disparo: return disparo(c);
  case TipoPasso::teste: {
    const QString valor = c.valor.value_or(QStringLiteral("undefined"));
    return {frase(QStringLiteral("o teste devolve ") + codigo(valor)), bolha(c.trecho.expressao, valor)};
  }
  // Does not go through frase, so the text stays without a full stop.
  case TipoPasso::limite: return {textoDoLimite(c.limite), std::nullopt};
  case TipoPasso::tempoEsgotado:
  case TipoPasso::fim: return {QStringLiteral("O programa termina."), std::nullopt};
  }
  return {};
}
