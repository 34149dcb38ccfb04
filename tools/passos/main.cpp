// lumora-passos: records a program step by step, as the step-by-step view does, and prints one JSON
// line per step (see passoEmJson).
//   lumora-passos ARQUIVO [--chamada EXPR] [--limite N]
// A .ts or .mts file is TypeScript, anything else JavaScript. EXPR is evaluated after the program,
// as a test call; N is the step limit (2000 unless given, at most 10000). Exit status 1 when
// nothing could be recorded (the message goes to the error output).
#include "../console.h"
#include "passos/json_passos.h"
#include "passos/servico/gravador_passos.h"
#include "runner/servico_diagnosticos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <QCoroTask>

namespace {

int uso() {
  erro() << "uso: lumora-passos ARQUIVO [--chamada EXPR] [--limite N]\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  PedidoGravacao pedido;
  pedido.limite = limitePadraoDePassos;
  QString arquivo;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--chamada") && i + 1 < args.size()) {
      pedido.chamada = args[++i];
    } else if (args[i] == QLatin1String("--limite") && i + 1 < args.size()) {
      bool ok = false;
      pedido.limite = args[++i].toInt(&ok);
      if (!ok || pedido.limite < 2 || pedido.limite > limiteLongoDePassos) {
        erro() << "o limite vai de 2 a " << limiteLongoDePassos << " passos\n";
        return 2;
      }
    } else if (arquivo.isEmpty() && !args[i].startsWith(u'-')) {
      arquivo = args[i];
    } else {
      return uso();
    }
  }
  if (arquivo.isEmpty())
    return uso();
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    erro() << "não foi possível ler " << arquivo << ": " << f.errorString() << '\n';
    return 2;
  }
  pedido.codigo = QString::fromUtf8(f.readAll());
  const QString sufixo = QFileInfo(arquivo).suffix().toLower();
  pedido.linguagem =
      sufixo == QLatin1String("ts") || sufixo == QLatin1String("mts") ? Linguagem::ts : Linguagem::js;

  ServicoDiagnosticos servico;
  const Gravacao g = QCoro::waitFor(gravarPassos(servico, pedido));
  if (g.falha) {
    erro() << *g.falha << '\n';
    return 1;
  }
  for (size_t i = 0; i < g.passos.size(); ++i)
    saida() << json(passoEmJson(g, i)) << '\n';
  saida().flush();
  return 0;
}
