// bench-runner: the two figures of the code-execution path, each measured in one run.
//   1. A validation through NodeRunner against a bare `node --no-warnings file.mjs` of the same
//      program (code and harness), alternated so both see the same machine load.
//   2. The diagnostics server: the first reply after the service starts, and the median warm reply
//      for a 60-line TypeScript exercise edited between requests.
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "runner/harness.h"
#include "runner/node_runner.h"
#include "runner/servico_diagnosticos.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

QTextStream& saida() {
  static QTextStream s(stdout);
  return s;
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString ms(double x) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 1) + QStringLiteral(" ms");
}

double cronometrar(auto&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

int validacao(int rodadas) {
  const Conceito* c = conceitoPorId(QStringLiteral("while-digitos"));
  Aleatorio fonte(1);
  const Variacao v = c->gerar(fonte);
  QStringList chamadas;
  for (const Teste& t : v.testes)
    chamadas << t.chamada;

  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(v.funcao + QStringLiteral(".mjs"));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly) || f.write(montarHarness(v.solucao, chamadas).toUtf8()) < 0)
    return 1;
  f.close();

  const NodeRunner runner;
  std::vector<double> validacoes, puros;
  for (int i = 0; i < rodadas + 1; ++i) {
    bool ok = true;
    const double a = cronometrar([&] {
      const ResultadoExecucao r =
          QCoro::waitFor(runner.executar(v.solucao, c->linguagem, v.funcao, v.preambulo, chamadas));
      ok = r.resultados && r.resultados->size() == v.testes.size();
    });
    const double b = cronometrar([&] {
      QProcess p;
      p.start(QStringLiteral("node"), {QStringLiteral("--no-warnings"), arquivo});
      ok = ok && p.waitForFinished(30000) && p.readAllStandardOutput().contains(marcadorResultado);
    });
    if (!ok) {
      saida() << "validação: a execução falhou" << Qt::endl;
      return 1;
    }
    if (i == 0)
      continue; // the first pair warms the disk cache
    validacoes.push_back(a);
    puros.push_back(b);
  }
  const double mv = mediana(validacoes), mp = mediana(puros);
  saida() << "validação (" << rodadas << " rodadas alternadas): mediana " << ms(mv) << "; node puro "
          << ms(mp) << "; razão " << QLocale(QLocale::Portuguese, QLocale::Brazil).toString(mv / mp, 'f', 3)
          << " (meta ≤ 1,15)" << Qt::endl;
  return 0;
}

// A 60-line exercise of the kind the TypeScript concepts use.
QString exercicio(int versao) {
  QStringList l{
      "type Status = \"aberta\" | \"andamento\" | \"feita\";",
      "",
      "interface Tarefa {",
      "  id: number;",
      "  titulo: string;",
      "  status: Status;",
      "  prazo?: { dia: number; mes: number };",
      "}",
      "",
      "type Forma =",
      "  | { tipo: \"circulo\"; raio: number }",
      "  | { tipo: \"retangulo\"; largura: number; altura: number };",
      "",
      "function area(forma: Forma): number {",
      "  switch (forma.tipo) {",
      "    case \"circulo\":",
      "      return Math.round(Math.PI * forma.raio * forma.raio * 100) / 100;",
      "    case \"retangulo\":",
      "      return Math.round(forma.largura * forma.altura * 100) / 100;",
      "  }",
      "}",
      "",
      "function contarPorStatus(tarefas: Tarefa[]): Record<Status, number> {",
      "  const total: Record<Status, number> = { aberta: 0, andamento: 0, feita: 0 };",
      "  for (const t of tarefas) total[t.status]++;",
      "  return total;",
      "}",
      "",
      "function ultimo<T>(lista: T[]): T | undefined {",
      "  return lista.at(-1);",
      "}",
      "",
      "function prazoDe(tarefa: Tarefa): string {",
      "  const dia = tarefa.prazo?.dia ?? 1;",
      "  const mes = tarefa.prazo?.mes ?? 1;",
      "  return `${String(dia).padStart(2, \"0\")}/${String(mes).padStart(2, \"0\")}`;",
      "}",
      "",
      "async function listarTarefas(limite: number): Promise<Tarefa[]> {",
      "  const res = await fetch(\"http://127.0.0.1/tarefas\");",
      "  const todas: Tarefa[] = await res.json();",
      "  return todas.slice(0, limite);",
      "}",
      "",
      "const tarefas: Tarefa[] = [",
      "  { id: 1, titulo: \"Estudar fetch\", status: \"aberta\" },",
      "  { id: 2, titulo: \"Revisar PR\", status: \"feita\", prazo: { dia: 3, mes: 4 } },",
      "  { id: 3, titulo: \"Fazer deploy\", status: \"andamento\" },",
      "];",
      "",
      "const porStatus = contarPorStatus(tarefas);",
      "const formas: Forma[] = [{ tipo: \"circulo\", raio: 2 }, { tipo: \"retangulo\", largura: 3, altura: 4 "
      "}];",
      "const areas = formas.map(area);",
      "const maior = Math.max(...areas);",
      "console.log(porStatus, ultimo(tarefas)?.titulo, prazoDe(tarefas[1]), maior);",
      "const copia = structuredClone(tarefas);",
      "console.log(copia.length + " + QString::number(versao) + ");",
      "if (process.argv.length > 5) console.log(await listarTarefas(2));",
      "const resumo = Object.entries(porStatus).map(([s, n]) => `${s}: ${n}`).join(\", \");",
      "console.log(resumo);",
  };
  return l.join(u'\n') + u'\n';
}

int diagnosticos(int rodadas) {
  ServicoDiagnosticos servico;
  if (!ServicoDiagnosticos::localizarScript()) {
    saida() << "diagnósticos: " << ServicoDiagnosticos::mensagemSemScript << Qt::endl;
    return 1;
  }
  const QStringList usados;
  int erros = 0;
  const auto pedir = [&](int versao) {
    const auto r = QCoro::waitFor(servico.analisar(exercicio(versao), Linguagem::ts, usados));
    erros += !r || std::any_of(r->begin(), r->end(), [](const Diagnostico& d) { return d.erro; });
  };
  const double primeira = cronometrar([&] { pedir(0); });
  std::vector<double> quentes;
  for (int i = 1; i <= rodadas; ++i)
    quentes.push_back(cronometrar([&] { pedir(i); }));
  if (erros) {
    saida() << "diagnósticos: o exercício deveria analisar sem erro" << Qt::endl;
    return 1;
  }
  saida() << "diagnósticos: primeira resposta após o início " << ms(primeira) << " (meta ≤ 2000 ms); "
          << "resposta quente, exercício TS de 60 linhas: mediana " << ms(mediana(quentes)) << " em "
          << rodadas << " pedidos (meta ≤ 60 ms)" << Qt::endl;
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int r = validacao(20);
  return r | diagnosticos(40);
}
