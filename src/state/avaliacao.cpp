/*
 * Turns the outcome of running a learner's code into a verdict for each test and into coloured
 * lines for the terminal. The verdict path goes from a test and its result through a canonical
 * comparison, and a failure carries the received text plus, where one fits, a hint about the
 * likely mistake. When type errors or a broken rule stop the run, every test is given as failed
 * with the same text instead. The terminal path builds a list that opens with a command line, then
 * adds output, errors and a summary. Nothing is kept between calls except constant patterns, but
 * the validation lines need an evaluation made beforehand.
 */
#include "state/avaliacao.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

std::optional<double> lerNumero(const QString& texto) {
  static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (!decimal.match(texto).hasMatch())
    return std::nullopt;
  return texto.toDouble();
}

TesteNaTela falhou(const Teste& teste, QString recebido) {
  return TesteNaTela{teste, EstadoTeste::falha, std::move(recebido)};
}

// Characters a reader cannot tell from a blank, or cannot see at all.
bool invisivel(QChar c) {
  const char16_t u = c.unicode();
  // The range 0x2000 to 0x200D takes in the typographic spaces and the zero-width characters.
  // Plain blanks and line breaks are left out, so they are never escaped.
  return u == u'\t' || u == 0x00A0 || (u >= 0x2000 && u <= 0x200D) || u == 0x202F || u == 0x205F ||
         u == 0x2060 || u == 0x3000 || u == 0xFEFF;
}

// The received text with every invisible character the expected text does not have written as
// its JavaScript escape (\u00a0, \t), so that a difference no one could see shows.
QString comInvisiveisVisiveis(const QString& recebido, const QString& esperado) {
  QString r;
  for (const QChar c : recebido) {
    if (!invisivel(c) || esperado.contains(c))
      r += c;
    else if (c == u'\t')
      r += QStringLiteral("\\t");
    else
      r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  }
  return r;
}

// The received JSON text as a failed test shows it. An output test's text is shown decoded by
// the screen, so its characters are made visible inside the text.
QString recebidoVisivel(const Teste& teste, const QString& json, const std::optional<Valor>& recebido) {
  // Escapes go in before the text is made JSON again, so that they survive the decoding on the
  // screen. In the other cases the JSON text itself is shown, and it is compared with the
  // canonical form of the expected value.
  if (teste.porSaida && recebido && recebido->tipo() == Valor::Tipo::texto &&
      teste.esperado.tipo() == Valor::Tipo::texto)
    return textoJson(comInvisiveisVisiveis(recebido->texto(), teste.esperado.texto()));
  return comInvisiveisVisiveis(json, canonico(teste.esperado));
}

// The order of the checks matters: an inspected value, one that has no JSON form, fails first
// whatever the other fields say, then an error, then undefined, and only what remains is read as
// JSON.
TesteNaTela comparar(const Teste& teste, const ResultadoTeste& r) {
  if (r.inspecao)
    return falhou(teste, *r.inspecao + avisoDeInspecao(*r.inspecao));
  if (!r.ok)
    return falhou(teste, r.error.value_or(QStringLiteral("erro")));
  // undefined has no JSON text, so it is settled here: it passes only when the expected value has
  // the same canonical form as undefined.
  if (r.undef)
    return canonico(Valor::indefinido()) == canonico(teste.esperado)
               ? TesteNaTela{teste, EstadoTeste::ok, std::nullopt}
               : falhou(teste, QStringLiteral("undefined"));
  // A missing JSON text becomes an empty one. If lerJson gives no value, the test fails with the
  // raw text and no type hint, since there is no value to take a type from.
  const QString textoJson = r.json.value_or(QString());
  const std::optional<Valor> recebido = lerJson(textoJson);
  if (recebido && canonico(*recebido) == canonico(teste.esperado))
    return TesteNaTela{teste, EstadoTeste::ok, std::nullopt};
  return falhou(teste, recebidoVisivel(teste, textoJson, recebido) +
                           (recebido ? avisoDeTipo(*recebido, teste.esperado) : QString()));
}

LinhaTerminal linha(QString texto, TipoLinha tipo) {
  return LinhaTerminal{std::move(texto), tipo};
}

void acrescentar(std::vector<LinhaTerminal>& destino, const std::vector<LinhaTerminal>& origem) {
  destino.insert(destino.end(), origem.begin(), origem.end());
}

} // namespace

// Tests and results are paired by position, so both must be in the same order. With three tests
// and two results, the third fails with the fatal message, or "erro" when there is none; results
// beyond the last test are ignored.
Avaliacao avaliar(const std::vector<Teste>& testes, const ResultadoExecucao& resultado) {
  Avaliacao a;
  const QString semResultado = resultado.fatal.value_or(QStringLiteral("erro"));
  for (size_t i = 0; i < testes.size(); ++i) {
    const bool temResultado = resultado.resultados && i < resultado.resultados->size();
    a.testes.push_back(temResultado ? comparar(testes[i], (*resultado.resultados)[i])
                                    : falhou(testes[i], semResultado));
    if (a.testes.back().estado == EstadoTeste::ok)
      ++a.passaram;
  }
  return a;
}

Avaliacao bloqueadaPorTipos(const std::vector<Teste>& testes, const Diagnostico& primeiroErro) {
  Avaliacao a;
  const QString texto = QStringLiteral("não compilou: erro de tipo na linha %1").arg(primeiroErro.linha);
  for (const Teste& t : testes)
    a.testes.push_back(falhou(t, texto));
  return a;
}

Avaliacao bloqueadaPorRegra(const std::vector<Teste>& testes, const Diagnostico& regra) {
  Avaliacao a;
  for (const Teste& t : testes)
    a.testes.push_back(falhou(t, regra.mensagem));
  return a;
}

// The hint starts with two blanks because it is appended directly to the received text. It is
// given only when both sides are the same number in different types: "3.50" received for 3.5 gets
// it, "3.51" does not, and the plain failure is shown.
QString avisoDeTipo(const Valor& recebido, const Valor& esperado) {
  if (recebido.tipo() == Valor::Tipo::texto && esperado.ehNumero()) {
    const std::optional<double> n = lerNumero(recebido.texto().trimmed());
    if (n && *n == esperado.numero())
      return QStringLiteral(
          "  ← isso é texto, não número. toFixed() devolve texto: use Number(...) ou Math.round");
  }
  if (recebido.ehNumero() && esperado.tipo() == Valor::Tipo::texto) {
    const std::optional<double> n = lerNumero(esperado.texto());
    if (n && *n == recebido.numero())
      return QStringLiteral("  ← isso é número, mas o esperado é texto: use String(...)");
  }
  return {};
}

// Works on the printed form of the value, by its beginning, so what follows, such as a function's
// name or a Map's entries, does not matter. BigInt is the exception: the whole text must match, as
// in "-12n". The last return gives every other form a general hint.
QString avisoDeInspecao(const QString& inspecao) {
  static const QRegularExpression bigInt(QStringLiteral("^-?\\d+n$"));
  if (inspecao.startsWith(QLatin1String("Map(")))
    return QStringLiteral("  ← um Map não vira JSON: retorne Object.fromEntries(mapa)");
  if (inspecao.startsWith(QLatin1String("Set(")))
    return QStringLiteral("  ← um Set não vira JSON: retorne [...conjunto]");
  if (bigInt.match(inspecao).hasMatch())
    return QStringLiteral("  ← isso é um BigInt, não um number: converta com Number(...)");
  if (inspecao.startsWith(QLatin1String("[Function")) ||
      inspecao.startsWith(QLatin1String("[AsyncFunction")) || inspecao.startsWith(QLatin1String("[class")))
    return QStringLiteral("  ← isso é uma função: faltou chamá-la?");
  if (inspecao.startsWith(QLatin1String("Promise {")))
    return QStringLiteral("  ← isso é uma Promise: faltou um await?");
  return QStringLiteral("  ← esse valor não vira JSON");
}

// `texto` must be the text that was checked, since the diagnostic's line is looked up in it. A
// code without an explanation gives none, and the caller then prints no hint.
std::optional<QString> explicarErroDeTipo(const Diagnostico& d, const QString& texto) {
  switch (d.codigo) {
  case 2366:
    return QStringLiteral(
        "o TypeScript não sabe que seus if cobrem todos os casos. Se nenhum bater, a função "
        "termina sem return. Troque o último if por um return sem condição (ou use else).");
  case 7030: return QStringLiteral("nem todo caminho da função tem return. Garanta um return no fim.");
  case 2322:
  case 2345: {
    const QStringList linhas = texto.split(u'\n');
    const bool temToFixed = d.codigo == 2322 && d.linha >= 1 && d.linha <= linhas.size() &&
                            linhas[static_cast<qsizetype>(d.linha - 1)].contains(QLatin1String("toFixed"));
    if (temToFixed)
      return QStringLiteral("toFixed() devolve texto (string). Para número, use Math.round(x * 100) / 100 ou "
                            "Number(x.toFixed(2)).");
    return QStringLiteral("o valor tem um tipo diferente do que foi declarado. Confira o tipo de retorno da "
                          "função e o que você está devolvendo.");
  }
  case 2304: return QStringLiteral("esse nome não existe aqui: confira se foi digitado igual à declaração.");
  case 1294:
    return QStringLiteral("o Node roda TypeScript apagando só os tipos, e isso não dá para apagar. Escreva "
                          "em JavaScript comum: no lugar de enum, um objeto com `as const`; no lugar de "
                          "namespace, funções ou um objeto; em vez de `private x` no construtor, declare o "
                          "campo na classe; decorators ainda não rodam no Node.");
  default: return std::nullopt;
  }
}

LinhaTerminal linhaDeComando(const QString& nomeArquivo, bool validacao) {
  return linha(QStringLiteral("$ node ") + nomeArquivo +
                   (validacao ? QStringLiteral("   # validação") : QString()),
               TipoLinha::comando);
}

std::vector<LinhaTerminal> linhasDoResultado(const ResultadoExecucao& r, bool mostrarFatal) {
  std::vector<LinhaTerminal> linhas;
  if (!r.stdout.isEmpty())
    for (const QString& l : r.stdout.split(u'\n'))
      linhas.push_back(linha(l, TipoLinha::saida));
  // At most the first 12 lines of stderr are shown. Those starting with "  dica: " are hints, so
  // they take the command style instead of the error one.
  if (!r.stderr.isEmpty())
    for (const QString& l : r.stderr.split(u'\n').mid(0, 12))
      linhas.push_back(
          linha(l, l.startsWith(QLatin1String("  dica: ")) ? TipoLinha::comando : TipoLinha::erro));
  // The fatal message appears only when stderr is empty, so the terminal does not report a failure
  // twice.
  if (r.fatal && mostrarFatal && r.stderr.isEmpty())
    linhas.push_back(linha(*r.fatal, TipoLinha::erro));
  if (r.aviso)
    linhas.push_back(linha(*r.aviso, TipoLinha::comando));
  return linhas;
}

std::vector<LinhaTerminal> linhasDaExecucao(const QString& nomeArquivo, const ResultadoExecucao& r) {
  std::vector<LinhaTerminal> linhas{linhaDeComando(nomeArquivo, false)};
  acrescentar(linhas, linhasDoResultado(r));
  // A fatal message counts as something to show, so "(sem saída)" is kept for runs that ended with
  // neither output nor a fatal error. A notice does not prevent it.
  if (r.stdout.isEmpty() && r.stderr.isEmpty() && !r.fatal)
    linhas.push_back(linha(QStringLiteral("(sem saída)"), TipoLinha::comando));
  return linhas;
}

std::vector<LinhaTerminal> linhasDaValidacao(const QString& nomeArquivo, const ResultadoExecucao& r,
                                             const Avaliacao& a) {
  std::vector<LinhaTerminal> linhas{linhaDeComando(nomeArquivo, true)};
  // The fatal message is left out once there are results: avaliar already puts it on each test
  // that has none.
  acrescentar(linhas, linhasDoResultado(r, !r.resultados));
  linhas.push_back(linha(QStringLiteral("%1/%2 testes passaram").arg(a.passaram).arg(a.testes.size()),
                         a.todosPassaram() ? TipoLinha::sucesso : TipoLinha::erro));
  return linhas;
}

std::vector<LinhaTerminal> linhasDeRegrasQuebradas(const QString& nomeArquivo,
                                                   const std::vector<Diagnostico>& regras) {
  std::vector<LinhaTerminal> linhas{linhaDeComando(nomeArquivo, true)};
  QStringList ditas;
  // Rules broken in several places with the same message give one line, at the position of the
  // first.
  for (const Diagnostico& d : regras)
    if (!ditas.contains(d.mensagem)) {
      ditas << d.mensagem;
      linhas.push_back(linha(d.mensagem, TipoLinha::erro));
    }
  return linhas;
}

std::vector<LinhaTerminal> linhasDeErrosDeTipo(const QString& funcao, const std::vector<Diagnostico>& erros,
                                               const QString& texto) {
  const QString arquivo = funcao + QStringLiteral(".ts");
  std::vector<LinhaTerminal> linhas{linha(QStringLiteral("$ tsc --noEmit ") + arquivo, TipoLinha::comando)};
  // Only the first 8 errors are listed, but the closing line counts all of them: 11 errors give 8
  // entries and "11 erros".
  for (size_t i = 0; i < erros.size() && i < 8; ++i) {
    const Diagnostico& d = erros[i];
    QString mensagem = d.mensagem;
    // The pair \r\n is replaced first so that it becomes a single blank; each diagnostic then
    // stays on one terminal line.
    mensagem.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    // All the values go in through a single arg call, so a "%1" inside the compiler's message is
    // not taken for a place to fill.
    linhas.push_back(linha(QStringLiteral("%1:%2:%3 - TS%4: %5")
                               .arg(arquivo, QString::number(d.linha), QString::number(d.coluna),
                                    QString::number(d.codigo), mensagem),
                           TipoLinha::erro));
    if (const auto dica = explicarErroDeTipo(d, texto))
      linhas.push_back(linha(QStringLiteral("  dica: ") + *dica, TipoLinha::comando));
  }
  linhas.push_back(linha(QStringLiteral("%1 %2 de tipo. Os testes não foram executados.")
                             .arg(erros.size())
                             .arg(erros.size() == 1 ? QStringLiteral("erro") : QStringLiteral("erros")),
                         TipoLinha::erro));
  return linhas;
}
