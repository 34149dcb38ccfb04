#pragma once

#include "arena/fases.h"
#include "editor/codigo_controller.h"
#include "state/ambiente_treino.h"
#include "ui/arena/arena_page.h"
#include "ui/arena/estado_arena.h"
#include "ui/arena/lista_fases.h"
#include "ui/arena/painel_codigo.h"
#include "ui/componentes/botao_rotulado.h"
#include "ui/editor/code_editor.h"
#include "ui/navegacao.h"

#include <QFile>
#include <QTest>

#include <chrono>
#include <memory>

// The ids of the first n phases.
inline QStringList primeirasFases(qsizetype n) {
  QStringList ids;
  for (qsizetype i = 0; i < n && i < static_cast<qsizetype>(fases().size()); ++i)
    ids << fases()[static_cast<size_t>(i)].id;
  return ids;
}

// A program of the arena tests (tests/arena/programas), which wins its phase.
inline QString programaVencedor(const QString& id) {
  QFile f(qEnvironmentVariable("LUMORA_FONTE") + QStringLiteral("/tests/arena/programas/") + id +
          QStringLiteral(".js"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The arena screen on a real controller (a database file, recorded sounds, the project's Node.js),
// in a window of the application's size whose screen stack holds a start screen under it.
struct TelaArena {
  AmbienteTreino amb;
  std::unique_ptr<Navegador> janela;
  ArenaPage* pagina = nullptr;

  TreinoController& c() { return *amb.c; }
  EstadoArena& estado() { return pagina->estado(); }
  PainelCodigo& codigo() { return *pagina->painelCodigo(); }

  // The controller with `vencidas` stored as won, and the screen over it. Battles and diagnostics
  // get time to spare: the machine running the tests may be busy.
  void montar(const QStringList& vencidas = {},
              AmbienteTreino::Diagnosticos diagnosticos = AmbienteTreino::Diagnosticos::ausentes) {
    janela.reset();
    if (!vencidas.isEmpty())
      amb.preparar({}, {{QStringLiteral("arena_vencidas"), vencidas.join(u',')}});
    amb.criar({}, diagnosticos);
    QVERIFY(!amb.iniciar());
    janela = std::make_unique<Navegador>();
    janela->resize(1440, 900);
    janela->empilhar(new QWidget);
    EstadoArena::Dependencias d;
    d.diagnosticos = amb.opcoesDiagnosticos(diagnosticos);
    d.prazoDiagnosticos = std::chrono::seconds(60);
    d.tempoBatalha = std::chrono::seconds(20);
    pagina = new ArenaPage(c(), d);
    janela->empilhar(pagina);
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
  }

  // Puts the code in the editor as a paste would.
  void escrever(const QString& texto) { estado().codigo().setTexto(texto); }

  // Clicks "Lutar!" and waits until the battle is being played back (or the fight was refused).
  void lutar() {
    BotaoRotulado* botao = codigo().lutar();
    QVERIFY(botao->isEnabled());
    QTest::mouseClick(botao, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !estado().verificando(); }, 60000));
  }

  // A blow of the hero that lands is being shown: the hero lunges, the enemy shakes under its popup.
  bool heroiAcerta() {
    const EventoArena* e = estado().eventoAtual();
    return e && e->t == u"acao" && e->alvo && e->hpInimigos.at(static_cast<size_t>(*e->alvo)) > 0;
  }

  // Clicks a row of the phase list.
  void clicarFase(qsizetype i) { QTest::mouseClick(pagina->lista()->linha(i), Qt::LeftButton); }
};
