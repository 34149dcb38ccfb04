// Cost of one keystroke in the code editor (the edit, the re-colouring and the repaint of the
// visible lines) on files of 200, 2 000 and 10 000 lines, next to what colouring the whole
// text once costs. Run: QT_QPA_PLATFORM=offscreen build/bench/editor/bench_editor

#include "editor/codigo_controller.h"
#include "editor/tokenizador.h"
#include "ui/editor/code_editor.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

const QString trecho = QStringLiteral("/* Soma os itens\n"
                                      "   de um carrinho */\n"
                                      "function total(itens) {\n"
                                      "  let soma = 0; // acumulador\n"
                                      "  for (const item of itens) {\n"
                                      "    soma += item.preco * 1.5;\n"
                                      "  }\n"
                                      "  const rotulo = `Total:\n"
                                      "${soma}`;\n"
                                      "  return Math.round(soma, \"x\");\n"
                                      "}\n");

QString programa(int linhas) {
  return trecho.repeated((linhas + 10) / 11);
}

void enviar(QWidget* w, int tecla, const QString& texto) {
  QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
  QCoreApplication::sendEvent(w, &e);
}

void tecla(benchmark::State& estado) {
  const int linhas = static_cast<int>(estado.range(0));
  CodigoController c;
  const QString texto = programa(linhas);
  // The caret in the middle of a line inside the file's middle.
  const qsizetype meio = texto.indexOf(QStringLiteral("soma +="), texto.size() / 2) + 4;
  c.setValor(ValorEditor{texto, Selecao::em(meio), {}});
  CodeEditor editor(c);
  editor.resize(900, 700);
  editor.show();
  QCoreApplication::processEvents();
  bool apagar = false;
  for (auto _ : estado) {
    if (apagar)
      enviar(&editor, Qt::Key_Backspace, QString());
    else
      enviar(&editor, Qt::Key_X, QStringLiteral("x"));
    apagar = !apagar;
    if (estado.range(1))
      editor.repaint();
  }
}

void textoInteiro(benchmark::State& estado) {
  const QString texto = programa(static_cast<int>(estado.range(0)));
  for (auto _ : estado)
    benchmark::DoNotOptimize(classesDeToken(texto));
}

} // namespace

// Second argument: 1 repaints the visible lines after each key, 0 leaves painting out.
BENCHMARK(tecla)->ArgsProduct({{200, 2000, 10000}, {1, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(textoInteiro)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
