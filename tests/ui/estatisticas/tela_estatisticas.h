#pragma once

#include "ui/treino/tela_treino.h"

#include "data/banco.h"
#include "domain/agendador.h"
#include "ui/estatisticas/estatisticas_page.h"

#include <QApplication>

// Reviews of the screen tests' concepts over the `dias` days up to the controller's clock: the
// first concept every fourth day, the second every third, the third every other day and the fourth
// every day, each time when due (its stability near that interval), now and then with the solution
// seen; and the memory states they leave.
inline void gravarSemanas(const QString& arquivo, int dias, const std::vector<Conceito>& catalogo) {
  constexpr qint64 msPorDia = 86'400'000;
  qint64 agora = 0;
  Banco banco([&agora] { return agora; });
  banco.abrir(arquivo);
  int i = 0;
  for (const Conceito& c : catalogo) {
    const int intervalo = 4 - i;
    EstadoMemoria e(c.id);
    for (int d = -dias; d <= 0; ++d) {
      if (d % intervalo != 0)
        continue;
      agora = AmbienteTreino::inicioDoRelogio + d * msPorDia - (i + 1) * 3'600'000;
      const qint64 rating = (d * 7 + i * 3) % 5 == 0 ? 1 : ((d + i) % 3 == 0 ? 4 : 3);
      agendar(e, rating, agora);
      e.estabilidade = rating == 1 ? 0.3 : intervalo * (0.8 + 0.1 * ((-d / intervalo) % 3));
      e.proximaRevisao = agora + std::llround(e.estabilidade * msPorDia);
      e.ultimaNota = rating == 1 ? 0 : (rating == 4 ? 95 : 80);
      banco.salvarEstado(e);
      banco.registrarRevisao(RegistroRevisao{c.id, d, rating == 3 ? 1 : 0, 90, false, rating == 1,
                                             *e.ultimaNota, rating, e.estabilidade,
                                             QStringLiteral("// ") + c.id, agora});
    }
    ++i;
  }
}

// The statistics screen on a real controller, in a window whose screen stack holds the training
// screen under it, as the training header opens it.
struct TelaEstatisticas {
  AmbienteTreino amb;
  std::unique_ptr<Navegador> janela;
  TreinoPage* treino = nullptr;
  EstatisticasPage* pagina = nullptr;

  TreinoController& c() { return *amb.c; }

  // `dias` of reviews stored before the start (none when 0), the training screen, then this one.
  void montar(int dias, QSize tamanho = QSize(1440, 900), bool comTreino = true) {
    janela.reset();
    const std::vector<Conceito> catalogo = catalogoDaTela(8);
    if (dias > 0)
      gravarSemanas(amb.arquivo(), dias, std::vector<Conceito>(catalogo.begin(), catalogo.begin() + 4));
    amb.criar(catalogo);
    QVERIFY(!amb.iniciar());
    janela = std::make_unique<Navegador>();
    janela->resize(tamanho);
    janela->empilhar(new QWidget);
    if (comTreino) {
      treino = new TreinoPage(c());
      janela->empilhar(treino);
    }
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    pagina = abrirEstatisticas(janela.get(), c());
    QVERIFY(pagina);
    QTest::qWait(20);
  }
};
