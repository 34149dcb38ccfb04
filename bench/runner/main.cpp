// bench-runner: a validation through NodeRunner against a bare `node --no-warnings file.mjs` of the
// same program (code and harness), alternated so both see the same machine load. The diagnostics
// server's figures are bench-diagnosticos'.
#include "comum/medidas.h"
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"
#include "runner/harness.h"
#include "runner/node_runner.h"
#include "runner/supervisor.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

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
  const QByteArray marca = novaMarca();
  if (!f.open(QIODevice::WriteOnly) ||
      f.write(montarHarness(v.solucao, c->linguagem, chamadas, marca).toUtf8()) < 0)
    return 1;
  f.close();
  QFile commonJs(pasta.filePath(QString::fromLatin1(arquivoCommonJs)));
  if (!commonJs.open(QIODevice::WriteOnly) || commonJs.write(textoCommonJs().toUtf8()) < 0)
    return 1;
  commonJs.close();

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
      // The results channel is the standard output here, opened by the shell as that descriptor.
      QProcess p;
      p.start(QStringLiteral("sh"),
              {QStringLiteral("-c"),
               QStringLiteral("exec node --no-warnings \"$0\" %1>&1").arg(descritorDoCanal), arquivo});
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
          << ms(mp) << "; razão " << QLocale(QLocale::Portuguese, QLocale::Brazil).toString(mv / mp, 'f', 3)
          << " (meta ≤ 1,15)" << Qt::endl;
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return validacao(20);
}
