// bench-arena: the two figures of the arena, each measured in one run.
//   1. Repainting the stage during its busiest event: every fighter of phase 9 (three recruits,
//      the hero, three enemies) attacking, every bar sliding, the hero shaking under a popup.
//      Each frame lets the animations advance, then paints the whole stage into an image, at the
//      screen scales 1 and 2; the figure is the processor time of the paint (the wall clock is
//      printed beside it: on a busy machine it also counts the waits for a processor).
//   2. A battle through batalhar against a bare `node` run of the same preamble and program,
//      alternated so both see the same machine load.
#include "arena/batalha.h"
#include "arena/fases.h"
#include "arena/simulador.h"
#include "ui/arena/conteudo_palco.h"
#include "ui/arena/palco.h"
#include "ui/arena/sprites.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

QTextStream& saida() {
  static QTextStream s(stdout);
  return s;
}

double quantil(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  return v[i];
}

QString numero(double x, int casas = 1) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', casas);
}

double cronometrar(auto&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double cpuDaThread() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Processor time of this thread spent in `f`: on a machine shared with other work the wall clock
// also counts the time the thread waited for a processor.
double processar(auto&& f) {
  const double antes = cpuDaThread();
  f();
  return cpuDaThread() - antes;
}

// Phase 9 after all three recruits joined, in the middle of a turn where everyone acts: `rodada`
// grows every counter once more and moves every bar.
ConteudoPalco turnoCheio(const Fase& fase, const std::vector<Unidade>& roster, Cena& cena, int rodada) {
  EventoArena e;
  e.t = QStringLiteral("inimigo");
  e.aliados = QStringList{QStringLiteral("tank"), QStringLiteral("batedor"), QStringLiteral("arqueiro")};
  e.heroi = fase.heroi.hp - rodada % 5;
  for (const Unidade& u : roster)
    e.hpInimigos.push_back(u.hp - (rodada % 4) - 1);
  e.carregandoInimigos = {true, false, false};
  for (qint64 k : {chave::heroi, chave::recruta(0), chave::recruta(1), chave::recruta(2), qint64(0),
                   qint64(1), qint64(2)}) {
    ++cena.golpes[k];
    if (k >= -1)
      ++cena.tremores[k];
  }
  cena.popup(chave::heroi, QStringLiteral("-4 🛡"), Tinta(&Paleta::falha));
  cena.popup(1, QStringLiteral("-3"), Tinta(&Paleta::falha));
  return montarPalco(EntradaPalco{fase, 8, 10, &e, roster, cena, Modo::rodando});
}

int palco(qreal escala) {
  const Fase& fase = *fasePorId(QStringLiteral("f9"));
  const std::vector<Unidade>& roster = fase.variantes[2];
  // Every strip decoded before the measurement, as it is after the first battle of a run.
  for (const QString& nome : {"guerreiro", "tank", "batedor", "arqueiro", "healer_inimigo", "batedor_inimigo",
                              "guerreiro_inimigo", "tank_inimigo"})
    CacheSprites::global().carregar(nome);
  QApplication::processEvents();

  Palco palco;
  palco.resize(1180, Palco::altura);
  palco.show();
  QImage imagem(palco.size() * escala, QImage::Format_ARGB32_Premultiplied);
  imagem.setDevicePixelRatio(escala);
  Cena cena;
  // One event before the measured ones: in the program the fighters stand drawn at rest before a
  // battle starts, so their strips are already scaled.
  palco.definir(turnoCheio(fase, roster, cena, 0));
  QElapsedTimer repouso;
  repouso.start();
  while (repouso.elapsed() < 1200) {
    QApplication::processEvents();
    QPainter p(&imagem);
    palco.render(&p);
  }
  std::vector<double> quadros;
  std::vector<double> relogio;
  for (int rodada = 1; rodada <= 6; ++rodada) {
    palco.definir(turnoCheio(fase, roster, cena, rodada));
    // One event lasts about 850 ms on screen; its animations run for the first 620 of them.
    QElapsedTimer evento;
    evento.start();
    while (evento.elapsed() < 620) {
      QApplication::processEvents();
      double cpu = 0;
      relogio.push_back(cronometrar([&] {
        cpu = processar([&] {
          QPainter p(&imagem);
          palco.render(&p);
        });
      }));
      quadros.push_back(cpu);
    }
  }
  const double mediana = quantil(quadros, 0.5);
  const double p95 = quantil(quadros, 0.95);
  saida() << "palco, escala " << numero(escala, 0) << ", " << quadros.size() << " quadros: mediana "
          << numero(mediana, 2) << " ms, p95 " << numero(p95, 2)
          << " ms de processador (metas ≤ 8 e ≤ 16 ms); "
          << "relógio: mediana " << numero(quantil(relogio, 0.5), 2) << " ms, p95 "
          << numero(quantil(relogio, 0.95), 2) << " ms" << Qt::endl;
  return mediana <= 8 && p95 <= 16 ? 0 : 1;
}

int batalha(const QString& id, const QString& codigo, int rodadas) {
  const Fase& fase = *fasePorId(id);
  constexpr qint64 semente = 12345;
  QTemporaryDir pasta;
  const auto gravar = [&](const QString& nome, const QString& texto) {
    QFile f(pasta.filePath(nome));
    return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) >= 0;
  };
  if (!gravar(QStringLiteral("__preambulo.mjs"), preambuloArena(fase, semente)) ||
      !gravar(nomeArquivoArena + QStringLiteral(".mjs"), codigo))
    return 1;
  const QStringList argumentos{
      QStringLiteral("--no-warnings"), QStringLiteral("--import"),
      QUrl::fromLocalFile(pasta.filePath(QStringLiteral("__preambulo.mjs"))).toString(QUrl::FullyEncoded),
      pasta.filePath(nomeArquivoArena + QStringLiteral(".mjs"))};

  const NodeRunner runner;
  std::vector<double> batalhas, puros;
  for (int i = 0; i < rodadas + 1; ++i) {
    bool ok = true;
    const double a = cronometrar([&] {
      const ResultadoBatalha r = QCoro::waitFor(batalhar(runner, fase, codigo, semente));
      ok = r.eventos.back().resultado == u"vitoria";
    });
    const double b = cronometrar([&] {
      QProcess p;
      p.setWorkingDirectory(pasta.path());
      p.start(QStringLiteral("node"), argumentos);
      ok = ok && p.waitForFinished(30000) && p.readAllStandardOutput().contains("@@ARENA@@");
    });
    if (!ok) {
      saida() << "batalha " << id << ": a batalha não terminou em vitória" << Qt::endl;
      return 1;
    }
    if (i == 0)
      continue; // the first pair warms the disk cache
    batalhas.push_back(a);
    puros.push_back(b);
  }
  const double mb = quantil(batalhas, 0.5);
  const double mp = quantil(puros, 0.5);
  saida() << "batalha " << id << " (" << rodadas << " rodadas alternadas): batalhar mediana " << numero(mb)
          << " ms; node puro " << numero(mp) << " ms; razão " << numero(mb / mp, 3) << " (meta ≤ 1,2)"
          << Qt::endl;
  return mb / mp <= 1.2 ? 0 : 1;
}

QString programa(const QString& id) {
  QFile f(QStringLiteral(LUMORA_FONTE "/tests/arena/programas/") + id + QStringLiteral(".js"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  construirTema(app, Brilho::escuro);
  int r = palco(1) | palco(2);
  for (const QString id : {QStringLiteral("f6"), QStringLiteral("f10")})
    r |= batalha(id, programa(id), 20);
  return r;
}
