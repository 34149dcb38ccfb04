#pragma once

#include "curso/licoes.h"
#include "data/banco.h"
#include "domain/catalogo/catalogo.h"
#include "state/ambiente_treino.h"
#include "ui/curso/curso_page.h"
#include "ui/navegacao.h"
#include "ui/tema/tema.h"

#include <QTest>

#include <memory>

// The course screen on a real controller over the application's catalogue and a database file, in a
// window of the application's size whose screen stack holds a start screen under it.
struct TelaCurso {
  AmbienteTreino amb;
  std::unique_ptr<Navegador> janela;
  CursoPage* pagina = nullptr;

  TreinoController& c() { return *amb.c; }

  // `concluidas` is stored before the controller starts, as a previous run would have left it.
  void montar(const QString& concluidas = QString(), std::optional<QString> licao = std::nullopt) {
    janela.reset();
    amb.criar(conceitos());
    if (!concluidas.isNull())
      amb.preparar({}, {{QStringLiteral("curso_concluidas"), concluidas}});
    QVERIFY(!amb.iniciar());
    janela = std::make_unique<Navegador>();
    janela->resize(1440, 900);
    janela->empilhar(new QWidget);
    pagina = abrirCurso(janela.get(), c(), std::move(licao));
    QVERIFY(pagina);
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
  }
};

// The completed lessons as the environment's database file holds them.
inline std::optional<QString> licoesGuardadas(const AmbienteTreino& amb) {
  Banco banco;
  banco.abrir(amb.arquivo());
  return banco.lerConfig(QStringLiteral("curso_concluidas"));
}

// Every lesson id, joined as the configuration value stores them.
inline QString todasAsLicoes() {
  QStringList ids;
  for (const Licao& l : licoes())
    ids << l.id;
  return ids.join(u',');
}
