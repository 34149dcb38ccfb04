// The relayout of each real screen (start page, training with an open exercise, course, arena)
// when the window goes from 1024 × 600 to 1920 × 1080 and back: the resize, every layout change it
// brings (the screens pick their arrangement from their size) and the repaint of the whole screen,
// judged against one frame, 16 ms at the 95th percentile of the thread's CPU time; the wall-clock
// times are printed beside it with the load average. The exit code is 1 when a screen is over.
// Run: QT_QPA_PLATFORM=offscreen build/bench/telas/bench_telas [rounds]

#include "atualizacao/estado_atualizacao.h"
#include "audio/saida_falsa.h"
#include "comum/figuras.h"
#include "curso/licoes.h"
#include "runner/servico_diagnosticos.h"
#include "state/treino_controller.h"
#include "ui/arena/arena_page.h"
#include "ui/curso/curso_page.h"
#include "ui/inicio/inicio_page.h"
#include "ui/navegacao.h"
#include "ui/tema/tema.h"
#include "ui/treino/treino_page.h"

#include <QApplication>
#include <QCoroTask>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <stdlib.h>

namespace {

// Everything the resize asked for, as the frame that follows it would have it.
void assentar() {
  for (int i = 0; i < 4; ++i)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The screen stack, a child of a window of the largest size, resized back and forth.
bool medirTela(const char* nome, Navegador& navegador, int voltas) {
  const QSize tamanhos[] = {QSize(1024, 600), QSize(1920, 1080)};
  Medida medida;
  for (int volta = 0; volta <= voltas; ++volta) {
    for (const QSize& tamanho : tamanhos) {
      // The first round builds what a screen builds on its first paint and warms the caches.
      medir(medida, volta > 0, [&] {
        navegador.resize(tamanho);
        assentar();
        navegador.repaint();
      });
      QCoreApplication::processEvents();
    }
  }
  const QByteArray titulo = QByteArray(nome) + " (1024 × 600 ↔ 1920 × 1080; limite: p95 16 ms)";
  return relatar(titulo.constData(), medida, std::nullopt, 16);
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int voltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  construirTema(app, Brilho::claro);

  QTemporaryDir pasta;
  TreinoController::Dependencias d;
  d.arquivoBanco = pasta.filePath(QStringLiteral("lumora.db"));
  auto saida = std::make_unique<SaidaFalsa>();
  saida->instantanea = true;
  d.saidaSom = std::move(saida);
  // The training's live analysis is not measured here: no diagnostics server is started for it.
  auto diagnosticos = std::make_shared<OpcoesDiagnosticos>();
  diagnosticos->script = pasta.filePath(QStringLiteral("sem-servidor.cjs"));
  diagnosticos->retratos.reset();
  d.diagnosticos = diagnosticos;
  TreinoController controlador(std::move(d));
  ConfiguracaoAtualizacao semVerificar = ConfiguracaoAtualizacao::padrao();
  semVerificar.repositorio.clear();
  EstadoAtualizacao atualizacao(semVerificar);

  QWidget janela;
  janela.resize(1920, 1080);
  auto* navegador = new Navegador(&janela);
  navegador->empilhar(new InicioPage(controlador, atualizacao));
  janela.show();
  QCoro::waitFor(controlador.iniciar());
  QCoreApplication::processEvents();

  bool ok = medirTela("tela inicial", *navegador, voltas);

  const std::pair<const char*, std::function<void()>> telas[] = {
      {"treino com um exercício aberto",
       [&] {
         abrirTreino(navegador, controlador);
         controlador.iniciarAtividade();
         controlador.concluirBoot(controlador.sessao());
       }},
      {"curso, lição 10", [&] { abrirCurso(navegador, controlador, licoes().back().id); }},
      {"arena", [&] { abrirArena(navegador, controlador); }},
  };
  for (const auto& [nome, abrir] : telas) {
    abrir();
    QCoreApplication::processEvents();
    ok = medirTela(nome, *navegador, voltas) && ok;
    navegador->voltar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  imprimirCarga();
  return ok ? 0 : 1;
}
