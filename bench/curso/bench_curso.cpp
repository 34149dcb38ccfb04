// Course screen figures on the real screen at the application's size (1440 × 900), printed with
// their limits; the exit code is 1 when one is over:
// - a step change of the visualiser, back and forth through all the steps of every lesson's first
//   script (the longest script, and the fullest panels with reduce's array of objects, array view
//   and call stack, among them): the change and the repaint of the whole visualiser, median
//   <= 8 ms and 95th percentile <= 16 ms, for each lesson;
// - a frame of the transitions that follow a step change (the visualiser repainted while they
//   run), 95th percentile <= 16 ms, so playback and the slider stay at 60 frames per second;
// - opening a lesson from the trail (its script generated, its page built, laid out and the
//   window repainted), 95th percentile <= 50 ms;
// - resizing the window between 1024 × 600 and 1920 × 1080 with lesson 10's example in view (the
//   trail's and the example's arrangement chosen anew, laid out and repainted), 95th percentile
//   <= 16 ms.
// The limits are judged on the thread's CPU time, which a machine busy with other work does not
// inflate; the wall-clock times are printed beside them with the load average.
// Run: QT_QPA_PLATFORM=offscreen build/bench/curso/bench_curso [rounds]

#include "audio/saida_falsa.h"
#include "comum/figuras.h"
#include "comum/tela.h"
#include "curso/licoes.h"
#include "state/treino_controller.h"
#include "ui/curso/conteudo_licao.h"
#include "ui/curso/curso_page.h"
#include "ui/curso/item_trilha.h"
#include "ui/curso/trilha.h"
#include "ui/curso/visualizador.h"
#include "ui/navegacao.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <stdlib.h>

namespace {} // namespace

int main(int argc, char** argv) {
  telaForaDeVista();
  QApplication app(argc, argv);
  const int voltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  construirTema(app, Brilho::claro);

  QTemporaryDir pasta;
  TreinoController::Dependencias d;
  d.arquivoBanco = pasta.filePath(QStringLiteral("lumora.db"));
  auto saida = std::make_unique<SaidaFalsa>();
  saida->instantanea = true;
  d.saidaSom = std::move(saida);
  TreinoController controlador(std::move(d));

  Navegador janela;
  janela.resize(1440, 900);
  janela.empilhar(new QWidget);
  CursoPage* pagina = abrirCurso(&janela, controlador, licoes().front().id);
  mostrarEEsperar(janela);

  // Step changes, lesson by lesson, the visualiser in view.
  bool ok = true;
  Medida quadros;
  for (int indice = 0; indice < static_cast<int>(licoes().size()); ++indice) {
    pagina->trilha()->item(indice)->click();
    QCoreApplication::processEvents();
    Visualizador* v = pagina->conteudo()->visualizador();
    pagina->rolagem()->ensureWidgetVisible(v, 0, 0);
    const int n = v->estado().totalPassos();
    Medida trocas;
    for (int volta = 0; volta <= voltas; ++volta) {
      // The first round warms the caches up.
      const bool guardar = volta > 0;
      for (int i = 1; i < 2 * n - 1; ++i) {
        const int k = i < n ? i : 2 * n - 2 - i;
        medir(trocas, guardar, [&] { mostrarPasso(*v, k); });
        // Every fourth step, the frames of its transitions.
        if (guardar && i % 4 == 0) {
          const double fim = relogioMs(CLOCK_MONOTONIC) + 340;
          while (relogioMs(CLOCK_MONOTONIC) < fim) {
            QThread::msleep(16);
            medir(quadros, true, [&] { v->repaint(); });
          }
        }
      }
    }
    const QByteArray nome =
        QStringLiteral("troca de passo, lição %1 \"%2\" (%3 passos; limites: mediana 8 ms, p95 16 ms)")
            .arg(indice + 1)
            .arg(licoes()[static_cast<size_t>(indice)].id)
            .arg(n)
            .toUtf8();
    ok = relatar(nome.constData(), trocas, 8.0, 16) && ok;
  }
  ok = relatar("quadro de transição (limite: p95 16 ms)", quadros, std::nullopt, 16) && ok;

  // Opening each lesson in turn from the trail.
  Medida aberturas;
  for (int volta = 0; volta <= std::max(voltas / 2, 1); ++volta) {
    for (int i = 0; i < static_cast<int>(licoes().size()); ++i) {
      const int alvo = (pagina->atual() + 1 + i) % static_cast<int>(licoes().size());
      medir(aberturas, volta > 0, [&] {
        pagina->trilha()->item(alvo)->click();
        aplicarLayout();
        aplicarLayout();
        janela.repaint();
      });
      // The page replaced is deleted on the next turn of the event loop, as in the program.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  ok = relatar("abrir uma lição (limite: p95 50 ms)", aberturas, std::nullopt, 50) && ok;

  // The window resized between a small laptop's size and full HD, lesson 10's example in view:
  // the trail narrows or widens, the example refits its height and its columns, all repainted.
  pagina->trilha()->item(static_cast<int>(licoes().size()) - 1)->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  Medida redimensionamentos;
  for (int volta = 0; volta <= voltas * 4; ++volta) {
    for (const QSize tamanho : {QSize(1024, 600), QSize(1920, 1080)}) {
      medir(redimensionamentos, volta > 0, [&] {
        janela.resize(tamanho);
        aplicarLayout();
        aplicarLayout();
        pagina->rolagem()->ensureWidgetVisible(pagina->conteudo()->visualizador(), 0, 0);
        janela.repaint();
      });
    }
  }
  ok = relatar("redimensionar 1024×600 ↔ 1920×1080 (limite: p95 16 ms)", redimensionamentos, std::nullopt,
               16) &&
       ok;

  imprimirCarga();
  return ok ? 0 : 1;
}
