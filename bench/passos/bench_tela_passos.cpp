// bench-tela-passos [RODADAS]: the step-by-step screen on the real screen at the application's size
// (1440 × 900), for a program of about 2 000 steps, the diagnostics server warm. Printed with their
// limits; the exit code is 1 when one is over:
// - from the click to the first step on screen: the screen pushed, the program instrumented, run
//   and recorded, its steps read, the visualiser laid out and the window painted; wall-clock
//   median <= 500 ms (the work is spread over Node.js and the server, so the thread's CPU time
//   would leave most of it out);
// - a step change, forward and back through every step, and a jump to any step (the slider, Home,
//   End): the step made from the recording, the visualiser changed and repainted; in the thread's
//   CPU time, median <= 8 ms and 95th percentile <= 16 ms.
#include "comum/figuras.h"
#include "comum/medidas.h"
#include "comum/tela.h"
#include "passos/programa_passos.h"
#include "runner/servico_diagnosticos.h"
#include "ui/componentes/rotulo.h"
#include "ui/curso/visualizador.h"
#include "ui/navegacao.h"
#include "ui/passos/tela_passos.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Pushes the screen as the training screen's action does, and waits for its recording.
TelaPassos* abrirEEsperar(Navegador& janela, ServicoDiagnosticos& servico) {
  const PedidoGravacao pedido{programaDosPassos, Linguagem::js, std::nullopt, limitePadraoDePassos,
                              std::nullopt};
  TelaPassos* tela = abrirPassos(&janela, servico, pedido, QStringLiteral("Passo a passo · programa"));
  QEventLoop laco;
  QObject::connect(tela, &TelaPassos::gravada, &laco, &QEventLoop::quit);
  if (tela->gravando())
    laco.exec();
  aplicarLayout();
  aplicarLayout();
  janela.repaint();
  return tela;
}

void fechar(Navegador& janela) {
  janela.voltar();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
  telaForaDeVista();
  QApplication app(argc, argv);
  const int rodadas = argc > 1 ? std::max(3, std::atoi(argv[1])) : 10;
  construirTema(app, Brilho::claro);
  ServicoDiagnosticos servico;

  Navegador janela;
  janela.resize(1440, 900);
  janela.empilhar(new QWidget);
  mostrarEEsperar(janela);

  // Warm: the server started and past its first analysis and recording.
  QCoro::waitFor(servico.analisar(programaDosPassos, Linguagem::js, {}));
  TelaPassos* primeira = abrirEEsperar(janela, servico);
  if (!primeira->visualizador()) {
    std::printf("a gravação falhou: %s\n", qPrintable(primeira->situacao()->text()));
    return 1;
  }
  const int passos = primeira->visualizador()->estado().totalPassos();
  fechar(janela);
  // Once idle, the server spends a few seconds of processor time optimising its own code, as it
  // does after the program starts and before the learner's first click.
  QEventLoop ocioso;
  QTimer::singleShot(std::chrono::seconds(10), &ocioso, &QEventLoop::quit);
  ocioso.exec();

  Medida aberturas;
  for (int i = 0; i < rodadas; ++i) {
    medir(aberturas, true, [&] { abrirEEsperar(janela, servico); });
    fechar(janela);
  }
  const Figura abertura = figura(aberturas.parede);
  std::printf("do clique ao primeiro passo na tela (%d passos), %zu medidas\n"
              "  relógio: mediana %6.1f ms, p95 %6.1f ms, máximo %6.1f ms (limite: mediana 500 ms)\n",
              passos, aberturas.parede.size(), abertura.mediana, abertura.p95, abertura.maximo);
  bool ok = abertura.mediana <= 500;
  if (!ok)
    std::printf("  ACIMA DO LIMITE: mediana acima de 500 ms\n");

  TelaPassos* tela = abrirEEsperar(janela, servico);
  Visualizador* v = tela->visualizador();
  const int n = v->estado().totalPassos();
  Medida trocas;
  Medida saltos;
  QRandomGenerator sorteio(7);
  for (int volta = 0; volta <= 2; ++volta) {
    // The first round warms the caches up.
    const bool guardar = volta > 0;
    for (int i = 1; i < 2 * n - 1; ++i) {
      const int k = i < n ? i : 2 * n - 2 - i;
      medir(trocas, guardar, [&] { mostrarPasso(*v, k); });
    }
    for (int i = 0; i < 400; ++i) {
      const int k = i % 10 == 0 ? 0 : i % 10 == 1 ? n - 1 : sorteio.bounded(n);
      medir(saltos, guardar, [&] { mostrarPasso(*v, k); });
    }
  }
  ok = relatar("troca de passo, para a frente e para trás (limites: mediana 8 ms, p95 16 ms)", trocas, 8.0,
               16) &&
       ok;
  ok = relatar("salto a qualquer passo: deslizador, Home, End (limites: mediana 8 ms, p95 16 ms)", saltos,
               8.0, 16) &&
       ok;

  imprimirCarga();
  return ok ? 0 : 1;
}
