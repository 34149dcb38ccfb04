// Course screen figures on the real screen at the application's size (1440 × 900), printed with
// their limits; the exit code is 1 when one is over:
// - a step change of the visualiser on the lesson with the longest script, back and forth through
//   all its steps (memory, array and console fill up): the change and the repaint of the whole
//   visualiser, median <= 8 ms and 95th percentile <= 16 ms;
// - a frame of the transitions that follow a step change (the visualiser repainted while they
//   run), 95th percentile <= 16 ms, so playback and the slider stay at 60 frames per second;
// - opening a lesson from the trail (its script generated, its page built, laid out and the
//   window repainted), 95th percentile <= 50 ms.
// Run: QT_QPA_PLATFORM=offscreen build/bench/curso/bench_curso [rounds]

#include "audio/saida_falsa.h"
#include "curso/licoes.h"
#include "domain/aleatorio.h"
#include "state/treino_controller.h"
#include "ui/curso/conteudo_licao.h"
#include "ui/curso/curso_page.h"
#include "ui/curso/item_trilha.h"
#include "ui/curso/trilha.h"
#include "ui/curso/visualizador.h"
#include "ui/navegacao.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figura {
  double mediana;
  double p95;
  double maximo;
};

Figura figura(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const auto em = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * (ms.size() - 1) + 0.5))];
  };
  return {em(0.5), em(0.95), ms.back()};
}

double agoraMs(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The layout changes a step asks for are applied before its repaint, as the next frame would.
void aplicarLayout() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

int licaoMaisLonga() {
  int melhor = 0;
  size_t passos = 0;
  for (size_t i = 0; i < licoes().size(); ++i) {
    Aleatorio fonte(1);
    const size_t n = std::get<BlocoAnimacao>(licoes()[i].blocos[1]).gerador(fonte).passos.size();
    if (n > passos) {
      passos = n;
      melhor = static_cast<int>(i);
    }
  }
  return melhor;
}

bool dentro(const char* nome, double valor, double limite) {
  if (valor <= limite)
    return true;
  std::printf("ACIMA DO LIMITE: %s\n", nome);
  return false;
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int voltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  construirTema(app, Brilho::claro);

  QTemporaryDir pasta;
  TreinoController::Dependencias d;
  d.arquivoBanco = pasta.filePath(QStringLiteral("lumora.db"));
  auto saida = std::make_unique<SaidaFalsa>();
  saida->instantanea = true;
  d.saidaSom = std::move(saida);
  TreinoController controlador(std::move(d));

  const int indice = licaoMaisLonga();
  const Licao& licao = licoes()[static_cast<size_t>(indice)];
  Navegador janela;
  janela.resize(1440, 900);
  janela.empilhar(new QWidget);
  CursoPage* pagina = abrirCurso(&janela, controlador, licao.id);
  janela.show();
  QElapsedTimer espera;
  espera.start();
  while (!janela.windowHandle()->isExposed() && espera.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QCoreApplication::processEvents();

  // Step changes, the visualiser in view.
  Visualizador* v = pagina->conteudo()->visualizador();
  pagina->rolagem()->ensureWidgetVisible(v, 0, 0);
  EstadoVisualizador& e = v->estado();
  const int n = e.totalPassos();
  std::vector<double> trocas;
  std::vector<double> quadros;
  QElapsedTimer relogio;
  relogio.start();
  for (int volta = 0; volta <= voltas; ++volta) {
    for (int i = 1; i < 2 * n - 1; ++i) {
      const int k = i < n ? i : 2 * n - 2 - i;
      const double t0 = agoraMs(relogio);
      e.irPara(k);
      aplicarLayout();
      v->repaint();
      const double t1 = agoraMs(relogio);
      // The first round warms the caches up.
      if (volta > 0)
        trocas.push_back(t1 - t0);
      // Every fourth step, the frames of its transitions.
      if (volta > 0 && i % 4 == 0) {
        while (agoraMs(relogio) - t1 < 340) {
          QThread::msleep(16);
          const double q0 = agoraMs(relogio);
          v->repaint();
          quadros.push_back(agoraMs(relogio) - q0);
        }
      }
    }
  }

  // Opening each lesson in turn from the trail.
  std::vector<double> aberturas;
  for (int volta = 0; volta <= std::max(voltas / 2, 1); ++volta) {
    for (int i = 0; i < static_cast<int>(licoes().size()); ++i) {
      const int alvo = (indice + 1 + i) % static_cast<int>(licoes().size());
      const double t0 = agoraMs(relogio);
      pagina->trilha()->item(alvo)->click();
      aplicarLayout();
      aplicarLayout();
      janela.repaint();
      const double t1 = agoraMs(relogio);
      if (volta > 0)
        aberturas.push_back(t1 - t0);
      // The page replaced is deleted on the next turn of the event loop, as in the program.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  const Figura troca = figura(trocas);
  const Figura quadro = figura(quadros);
  const Figura abertura = figura(aberturas);
  std::printf("troca de passo (lição %d \"%s\", %d passos, %zu trocas): mediana %.2f ms, p95 %.2f ms, "
              "máximo %.2f ms (limites: mediana 8, p95 16)\n",
              indice + 1, qPrintable(licao.id), n, trocas.size(), troca.mediana, troca.p95, troca.maximo);
  std::printf(
      "quadro de transição (%zu quadros): mediana %.2f ms, p95 %.2f ms, máximo %.2f ms (limite: p95 16)\n",
      quadros.size(), quadro.mediana, quadro.p95, quadro.maximo);
  std::printf(
      "abrir uma lição (%zu aberturas): mediana %.2f ms, p95 %.2f ms, máximo %.2f ms (limite: p95 50)\n",
      aberturas.size(), abertura.mediana, abertura.p95, abertura.maximo);
  bool ok = dentro("troca de passo, mediana", troca.mediana, 8);
  ok = dentro("troca de passo, p95", troca.p95, 16) && ok;
  ok = dentro("quadro de transição, p95", quadro.p95, 16) && ok;
  ok = dentro("abrir uma lição, p95", abertura.p95, 50) && ok;
  return ok ? 0 : 1;
}
