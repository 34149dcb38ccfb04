#pragma once

#include "atualizacao/estado_atualizacao.h"
#include "domain/construtores.h"
#include "state/ambiente_treino.h"
#include "ui/inicio/inicio_page.h"
#include "ui/navegacao.h"

#include <QApplication>
#include <QTest>

#include <memory>

// The updater's settings with update checks turned off: these tests never reach the network.
inline ConfiguracaoAtualizacao semVerificar() {
  ConfiguracaoAtualizacao c = ConfiguracaoAtualizacao::padrao();
  c.repositorio.clear();
  return c;
}

// A concept whose exercise is quick to solve: "dobro(x)" returns twice x.
inline Conceito conceitoDobro(const QString& id = QStringLiteral("dobro")) {
  return conceito(id, Nivel::iniciante, Linguagem::js, {}, [id](Aleatorio&) {
    return Variacao{id,
                    QStringLiteral("Devolva o dobro de `x`."),
                    QStringLiteral("function %1(x) {\n  // seu código\n}\n").arg(id),
                    QStringLiteral("Multiplique por 2."),
                    QStringLiteral("function %1(x) {\n  return 2 * x;\n}\n").arg(id),
                    testes({{id + QStringLiteral("(2)"), Valor(4)}}),
                    std::nullopt};
  });
}

// The start page on a real controller, at the bottom of a screen stack of the application's size.
struct TelaInicio {
  AmbienteTreino amb;
  std::unique_ptr<EstadoAtualizacao> atualizacao;
  std::unique_ptr<Navegador> janela;
  InicioPage* pagina = nullptr;

  TreinoController& c() { return *amb.c; }

  void montar(std::vector<Conceito> catalogo = {conceitoDobro()}, bool iniciar = true,
              ConfiguracaoAtualizacao configuracao = semVerificar()) {
    janela.reset();
    amb.criar(std::move(catalogo));
    atualizacao = std::make_unique<EstadoAtualizacao>(std::move(configuracao));
    janela = std::make_unique<Navegador>();
    janela->resize(1440, 900);
    pagina = new InicioPage(c(), *atualizacao);
    janela->empilhar(pagina);
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    if (iniciar)
      QVERIFY(!amb.iniciar());
  }

  // The widget holding the keyboard focus now.
  static QWidget* focado() { return QApplication::focusWidget(); }
};
