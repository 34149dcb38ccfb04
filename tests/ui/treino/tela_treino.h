#pragma once

#include "domain/construtores.h"
#include "state/ambiente_treino.h"
#include "ui/componentes/botao.h"
#include "ui/navegacao.h"
#include "ui/tema/tema.h"
#include "ui/treino/treino_page.h"

#include <QTest>

#include <memory>

// The concepts of the screen tests, in a catalogue order that is not the level order: "somar" (value
// tests, one hidden), "eco" (output tests), "caixa" (TypeScript, a statement with <T>), "ultimo",
// and enough short concepts after them for the deck to scroll.
inline std::vector<Conceito> catalogoDaTela(int extras = 0) {
  const auto simples = [](QString funcao, QString enunciado, QString inicial, QString solucao,
                          std::vector<Teste> testes) {
    return [=](Aleatorio&) {
      return Variacao{
          funcao,  enunciado, inicial,     QStringLiteral("Use o operador `+` entre **a** e **b**."),
          solucao, testes,    std::nullopt};
    };
  };
  std::vector<Conceito> c;
  c.push_back(
      conceito(QStringLiteral("ultimo"), Nivel::avancado, Linguagem::js, {},
               simples(QStringLiteral("ultimo"), QStringLiteral("Devolva o último item de `lista`."),
                       QStringLiteral("function ultimo(lista) {\n  // seu código\n}\n"),
                       QStringLiteral("function ultimo(lista) {\n  return lista[lista.length - 1];\n}\n"),
                       testes({{QStringLiteral("ultimo([1, 2])"), Valor(2)}}))));
  c.push_back(conceito(
      QStringLiteral("somar"), Nivel::iniciante, Linguagem::js, {},
      simples(QStringLiteral("somar"),
              QStringLiteral("Escreva `somar(a, b)`, que devolve a soma de **dois** números.\nExemplo: "
                             "`somar(1, 2)` dá 3."),
              QStringLiteral("function somar(a, b) {\n  // seu código\n}\n"),
              QStringLiteral("function somar(a, b) {\n  return a + b;\n}\n"),
              testes({{QStringLiteral("somar(1, 2)"), Valor(3)},
                      {QStringLiteral("somar(20, 22)"), Valor(42)}}))));
  c.push_back(
      conceito(QStringLiteral("caixa"), Nivel::intermediario, Linguagem::ts, {},
               simples(QStringLiteral("caixa"),
                       QStringLiteral("Escreva `caixa<T>(x: T): T[]`, que põe `x` numa lista."),
                       QStringLiteral("function caixa<T>(x: T): T[] {\n  // seu código\n  return [];\n}\n"),
                       QStringLiteral("function caixa<T>(x: T): T[] {\n  return [x];\n}\n"),
                       testes({{QStringLiteral("caixa(1)"), Valor::lista({Valor(1)})}}))));
  c.push_back(
      conceito(QStringLiteral("eco"), Nivel::iniciante, Linguagem::js, {},
               simples(QStringLiteral("eco"), QStringLiteral("Mostre `x` no console com `console.log`."),
                       QStringLiteral("function eco(x) {\n  // seu código\n}\n"),
                       QStringLiteral("function eco(x) {\n  console.log(x);\n}\n"),
                       testesSaida({{QStringLiteral("eco(\"oi\")"), {QStringLiteral("oi")}},
                                    {QStringLiteral("eco(\"tchau\")"), {QStringLiteral("tchau")}}}))));
  for (int i = 0; i < extras; ++i) {
    const QString id = QStringLiteral("extra%1").arg(i);
    c.push_back(conceito(id, Nivel::avancado, Linguagem::js, {},
                         simples(id, QStringLiteral("Devolva 1."),
                                 QStringLiteral("function %1() {\n  // seu código\n}\n").arg(id),
                                 QStringLiteral("function %1() {\n  return 1;\n}\n").arg(id),
                                 testes({{id + QStringLiteral("()"), Valor(1)}}))));
  }
  return c;
}

// The training screen on a real controller, in a window of the application's size whose screen stack
// holds a start screen under the training screen.
struct TelaTreino {
  AmbienteTreino amb;
  std::unique_ptr<Navegador> janela;
  TreinoPage* pagina = nullptr;

  TreinoController& c() { return *amb.c; }

  // A controller over the test catalogue and its screen; the controller is started unless told not.
  void montar(std::vector<Conceito> catalogo = catalogoDaTela(),
              AmbienteTreino::Diagnosticos diagnosticos = AmbienteTreino::Diagnosticos::ausentes,
              bool iniciar = true) {
    janela.reset();
    amb.criar(std::move(catalogo), diagnosticos);
    if (iniciar)
      QVERIFY(!amb.iniciar());
    janela = std::make_unique<Navegador>();
    janela->resize(1440, 900);
    janela->empilhar(new QWidget);
    pagina = new TreinoPage(c());
    janela->empilhar(pagina);
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
  }

  // Past the boot screen, as its start and hand-over would do.
  void ativar() { amb.ativar(); }

  // Clicks a button and waits until the operation it started no longer holds the controller.
  void clicarEsperar(Botao* botao) {
    QVERIFY(botao->isEnabled());
    botao->click();
    QVERIFY(QTest::qWaitFor([&] { return !c().ocupado(); }, 20000));
  }
};
