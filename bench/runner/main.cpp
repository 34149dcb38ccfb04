// bench-runner: a validation through NodeRunner, confinement included, against a bare
// `node --no-warnings file.mjs` of the same program (the code with its test calls, the CommonJS
// globals, the harness) with the same Node.js, alternated so both see the same machine load; then
// the processor time the program spends watching a run whose code closed its output and lives on.
// The diagnostics server's figures are bench-diagnosticos'.
#include "comum/medidas.h"
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "runner/harness.h"
#include "runner/localizar_node.h"
#include "runner/node_runner.h"
#include "runner/supervisor.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include <sys/resource.h>

namespace {

QString decimal(double x) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 3);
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
  const QByteArray marca = novaMarca();
  const std::pair<QString, QString> arquivos[] = {
      {arquivo, montarArquivo(v.solucao, c->linguagem, chamadas)},
      {pasta.filePath(QLatin1String(arquivoCommonJs)), textoCommonJs()},
      {pasta.filePath(QLatin1String(arquivoHarness)), montarHarness(marca, chamadas)},
  };
  for (const auto& [caminho, texto] : arquivos) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0)
      return 1;
  }

  // The Node.js the runner uses, whichever is first on the path.
  const QString node = localizarNode();
  const NodeRunner runner(std::chrono::seconds(3), node);
  std::vector<double> validacoes, puros;
  for (int i = 0; i < rodadas + 1; ++i) {
    bool ok = true;
    const double a = cronometrar([&] {
      const ResultadoExecucao r =
          QCoro::waitFor(runner.executar(v.solucao, c->linguagem, v.funcao, v.preambulo, chamadas));
      ok = r.resultados && r.resultados->size() == v.testes.size();
    });
    const double b = cronometrar([&] {
      // The results channel is the standard output here, opened by the shell as that descriptor.
      QProcess p;
      p.start(QStringLiteral("sh"),
              {QStringLiteral("-c"),
               QStringLiteral("exec \"$1\" --no-warnings \"$0\" %1>&1").arg(descritorDoCanal), arquivo,
               node});
      ok = ok && p.waitForFinished(30000) && p.readAllStandardOutput().contains(marca);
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
          << ms(mp) << "; razão " << decimal(mv / mp) << " (meta ≤ 1,15)" << Qt::endl;
  return 0;
}

// This process's processor time so far, in milliseconds.
double cpu() {
  rusage r{};
  ::getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// A run whose code closes its standard output and error and then waits: the program watching it
// must spend no more than on one that keeps them open.
int saidasFechadas(int rodadas) {
  const QString espera = QStringLiteral("await new Promise((ok) => setTimeout(ok, 1500));\n");
  const QString fecha =
      QStringLiteral("import { closeSync } from 'node:fs';\ncloseSync(1);\ncloseSync(2);\n");
  const NodeRunner runner;
  std::vector<double> fechadas, abertas;
  for (int i = 0; i < rodadas; ++i)
    for (const bool fechar : {true, false}) {
      const double antes = cpu();
      QCoro::waitFor(
          runner.executar((fechar ? fecha : QString()) + espera, Linguagem::js, QStringLiteral("saidas")));
      (fechar ? fechadas : abertas).push_back(cpu() - antes);
    }
  saida() << "saídas fechadas (" << rodadas << " rodadas de 1,5 s): processador do programa, mediana "
          << ms(mediana(fechadas)) << "; com as saídas abertas " << ms(mediana(abertas)) << Qt::endl;
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return validacao(20) | saidasFechadas(3);
}
