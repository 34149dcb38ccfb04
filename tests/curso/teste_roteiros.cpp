/*
 * Plays the lessons' animations with seeds 1 to 200 and checks the recorded steps against rules
 * and against real Node.js output. General tests cover each lesson: steps must be well formed and
 * repeatable, and the final console must equal what Node prints for the same source. The others
 * take one lesson each, or map and filter together, read the generated numbers back from the
 * source with a regular expression, and work out the expected badges, values and console lines on
 * their own. The helpers below produce a script, extract from it and label failures.
 */
#include "curso/licoes.h"
#include "domain/aleatorio.h"
#include "lote_node.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Several tests need this range to be wide enough: they fail unless all branches, array sizes or
// starting ranges turn up within it.
constexpr int sementes = 200;

// Creates a new random source on each call, so the script depends on the id and seed alone. The id
// must belong to a lesson, since the index is dereferenced unchecked, and block 1 must be the
// animation.
Roteiro gerar(const QString& id, qint64 semente) {
  const auto i = indiceLicao(id);
  Aleatorio fonte(static_cast<std::uint64_t>(semente));
  return std::get<BlocoAnimacao>(licoes()[static_cast<size_t>(*i)].blocos[1]).gerador(fonte);
}

// The first capture of a pattern in the script's source.
QString capturar(const Roteiro& r, const QString& padrao) {
  const auto m = QRegularExpression(padrao).match(r.codigo);
  return m.hasMatch() ? m.captured(1) : QString{};
}

// Builds the label for failure messages. The step is passed as an index from 0 and printed from 1,
// so index 0 with seed 3 of the for lesson reads "for, seed 3, step 1".
QString onde(const QString& id, qint64 semente, std::optional<size_t> passo = std::nullopt) {
  const QString r = QStringLiteral("%1, seed %2").arg(id).arg(semente);
  return passo ? r + QStringLiteral(", step %1").arg(*passo + 1) : r;
}

// How many steps carry a narration that starts like this.
int contar(const Roteiro& r, const QString& inicio) {
  return static_cast<int>(std::count_if(r.passos.begin(), r.passos.end(),
                                        [&](const Passo& p) { return p.texto.startsWith(inicio); }));
}

// The distinct repetition badges, in order of first appearance.
QStringList voltas(const Roteiro& r) {
  // A badge stays up for several steps but is listed once: steps showing volta 1, volta 1, volta 2
  // give two entries. Steps without a badge are skipped.
  QStringList v;
  for (const Passo& p : r.passos)
    if (p.volta && !v.contains(*p.volta))
      v << *p.volta;
  return v;
}

} // namespace

class TesteRoteiros : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void invariantes_data() {
    QTest::addColumn<QString>("id");
    for (const Licao& l : licoes())
      QTest::newRow(qPrintable(l.id)) << l.id;
  }

  // What every step of every seed must satisfy for the visualiser to show it sensibly.
  void invariantes() {
    QFETCH(QString, id);
    QSet<QString> codigos;
    for (qint64 s = 1; s <= sementes; ++s) {
      const Roteiro r = gerar(id, s);
      // Generating again from the same seed must give an equal script, steps included.
      QVERIFY2(r == gerar(id, s), qPrintable(onde(id, s)));
      codigos.insert(r.codigo);
      // Newlines plus one gives the line count, the upper limit for the lines a step may
      // highlight.
      const int linhas = static_cast<int>(r.codigo.count(u'\n')) + 1;
      QVERIFY(!r.passos.empty());
      QStringList console;
      for (size_t k = 0; k < r.passos.size(); ++k) {
        const Passo& p = r.passos[k];
        const QByteArray aqui = onde(id, s, k).toUtf8();
        QVERIFY2(1 <= p.linha && p.linha <= p.ate && p.ate <= linhas, aqui);
        QVERIFY2(!p.texto.isEmpty(), aqui);
        QVERIFY2(p.texto.count(u'`') % 2 == 0 && p.texto.count(QStringLiteral("**")) % 2 == 0, aqui);
        QVERIFY2(!p.avalia || !p.avalia->isEmpty(), aqui);
        QVERIFY2(!p.volta || !p.volta->isEmpty(), aqui);
        QVERIFY2(!p.pilha.isEmpty() && p.pilha.first() == QStringLiteral("global"), aqui);
        if (p.colecao && p.colecao->atual)
          QVERIFY2(0 <= *p.colecao->atual && *p.colecao->atual < p.colecao->itens.size(), aqui);
        // The console only grows, by at most one line per step.
        QVERIFY2(p.console.mid(0, console.size()) == console, aqui);
        QVERIFY2(p.console.size() <= console.size() + 1, aqui);
        console = p.console;
        for (const auto& [nome, v] : p.variaveis)
          QVERIFY2(!nome.isEmpty() && !v.valor.isEmpty(), aqui);
      }
      QVERIFY2(!console.isEmpty(), qPrintable(onde(id, s)));
    }
    // New data brings a different program.
    QVERIFY(codigos.size() > 1);
  }

  // The example programs are real JavaScript: Node.js prints what the last step's console shows.
  // Seeds that give the same program share one run.
  void consoleComoNode() {
    QStringList programas;
    // Maps each distinct source to its index in programas, which is also the index of its output
    // in the vector returned by rodarNoNode.
    QHash<QString, qsizetype> posicao;
    struct Caso {
      QString id;
      qint64 semente;
      qsizetype programa;
      QStringList console;
    };
    std::vector<Caso> casos;
    for (const Licao& l : licoes())
      for (qint64 s = 1; s <= sementes; ++s) {
        const Roteiro r = gerar(l.id, s);
        // A source seen before keeps its first index. If seeds 1 and 3 give the same program, Node
        // runs it once, yet both seeds are compared with the output.
        if (!posicao.contains(r.codigo)) {
          posicao.insert(r.codigo, programas.size());
          programas << r.codigo;
        }
        casos.push_back(Caso{l.id, s, posicao.value(r.codigo), r.passos.back().console});
      }
    const std::vector<SaidaNode> saidas = rodarNoNode(programas);
    QVERIFY2(!saidas.empty(), "node could not be run");
    for (const Caso& c : casos) {
      const SaidaNode& saida = saidas[static_cast<size_t>(c.programa)];
      const QByteArray aqui = onde(c.id, c.semente).toUtf8();
      // Checked before the lines, so a program that throws is reported with its error instead of
      // as a difference in output.
      QVERIFY2(saida.erro.isEmpty(), aqui + ": " + saida.erro.toUtf8());
      QVERIFY2(saida.linhas == c.console,
               aqui + ": node printed [" + saida.linhas.join(QStringLiteral(" | ")).toUtf8() +
                   "], the script shows [" + c.console.join(QStringLiteral(" | ")).toUtf8() + "]");
    }
  }

  void ifElseUmRamo() {
    QSet<QString> ramos;
    for (qint64 s = 1; s <= sementes; ++s) {
      const Roteiro r = gerar(QStringLiteral("if-else"), s);
      // The pattern has no multiline flag, so ^ matches only at the start of the source and the
      // declaration has to open the program.
      const double nota = capturar(r, QStringLiteral("^const nota = ([0-9.]+);")).toDouble();
      const QString ramo = nota >= 7   ? QStringLiteral("Aprovado")
                           : nota >= 5 ? QStringLiteral("Recuperação")
                                       : QStringLiteral("Reprovado");
      ramos.insert(ramo);
      // A grade of 7 or more takes five steps; both lower branches take six. A grade of 5
      // therefore gives Recuperação in six steps.
      QVERIFY2(r.passos.size() == (nota >= 7 ? 5u : 6u), qPrintable(onde(QStringLiteral("if-else"), s)));
      QCOMPARE(r.passos.back().console, QStringList{ramo});
      QCOMPARE(r.passos.back().linha, 9);
    }
    QCOMPARE(ramos.size(), 3);
  }

  // Each row groups starting values that need the same number of halvings, rounded down, to reach
  // 1: 10, 5, 2, 1 and 15, 7, 3, 1 both take three, while 16 takes four and 32 takes five.
  void whileVoltas_data() {
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<int>("esperadas");
    QTest::newRow("10 to 15 halve three times") << 10 << 15 << 3;
    QTest::newRow("16 to 31 halve four times") << 16 << 31 << 4;
    QTest::newRow("32 to 60 halve five times") << 32 << 60 << 5;
  }

  void whileVoltas() {
    QFETCH(int, minimo);
    QFETCH(int, maximo);
    QFETCH(int, esperadas);
    int vistos = 0;
    for (qint64 s = 1; s <= sementes; ++s) {
      const Roteiro r = gerar(QStringLiteral("while"), s);
      const int n0 = capturar(r, QStringLiteral("^let n = (\\d+);")).toInt();
      // Seeds whose start lies outside this row's range are left to the other rows. The vistos
      // count keeps a row from passing without having tested a seed.
      if (n0 < minimo || n0 > maximo)
        continue;
      ++vistos;
      QStringList badges;
      for (int k = 1; k <= esperadas; ++k)
        badges << QStringLiteral("volta %1").arg(k);
      QCOMPARE(voltas(r), badges);
      QCOMPARE(r.passos.back().console, QStringList{QString::number(esperadas)});
      QCOMPARE(r.passos.back().variavel(QStringLiteral("n"))->valor, QStringLiteral("1"));
    }
    QVERIFY(vistos > 0);
  }

  void forSomaEContador() {
    for (qint64 s = 1; s <= sementes; ++s) {
      const Roteiro r = gerar(QStringLiteral("for"), s);
      // The limit comes from the loop's own condition. With a limit of 5, the badges run from
      // "volta 1 de 5" to "volta 5 de 5" and the sum is 5 * 6 / 2 = 15.
      const int n = capturar(r, QStringLiteral("i <= (\\d+);")).toInt();
      QStringList badges;
      for (int i = 1; i <= n; ++i)
        badges << QStringLiteral("volta %1 de %2").arg(i).arg(n);
      QCOMPARE(voltas(r), badges);
      const Passo& fim = r.passos.back();
      QCOMPARE(fim.variavel(QStringLiteral("i")), nullptr);
      QCOMPARE(fim.variavel(QStringLiteral("soma"))->valor, QString::number(n * (n + 1) / 2));
      // i lives only in the loop's scope.
      for (const Passo& p : r.passos)
        if (const Variavel* i = p.variavel(QStringLiteral("i")))
          QCOMPARE(i->escopo, QStringLiteral("for"));
    }
  }

  // The stack shows a second frame exactly while the program is inside dobro.
  void funcoesPilhaSoDentroDeDobro() {
    for (qint64 s = 1; s <= sementes; ++s) {
      const Roteiro r = gerar(QStringLiteral("funcoes"), s);
      int dentro = 0;
      for (size_t k = 0; k < r.passos.size(); ++k) {
        const Passo& p = r.passos[k];
        const Variavel* x = p.variavel(QStringLiteral("x"));
        // A step counts as inside the call when it ends within the first two lines. The first step
        // is excluded because nothing has been called yet: it must show only the global frame and
        // no x.
        const bool chamada = k > 0 && p.ate <= 2;
        QVERIFY2(chamada == (p.pilha.size() > 1), qPrintable(onde(QStringLiteral("funcoes"), s, k)));
        QVERIFY2(chamada == (x != nullptr), qPrintable(onde(QStringLiteral("funcoes"), s, k)));
        if (chamada) {
          ++dentro;
          // The frame's label carries the current argument, so with x at 3 the stack reads global,
          // dobro(3).
          QCOMPARE(p.pilha,
                   (QStringList{QStringLiteral("global"), QStringLiteral("dobro(") + x->valor + u')'}));
          QCOMPARE(x->escopo, QStringLiteral("dobro"));
        }
      }
      // Each script must spend exactly four steps inside dobro, added up over its calls.
      QCOMPARE(dentro, 4);
    }
  }

  void forEachChamadas() {
    QSet<int> tamanhos;
    for (qint64 s = 1; s <= sementes; ++s) {
      const Roteiro r = gerar(QStringLiteral("foreach"), s);
      const Passo& primeiro = r.passos.front();
      // The array's length is read from the collection in the first step, before the calls begin.
      const int k = static_cast<int>(primeiro.colecao->itens.size());
      tamanhos.insert(k);
      QStringList badges;
      QStringList linhas;
      for (int j = 0; j < k; ++j) {
        badges << QStringLiteral("chamada %1 de %2").arg(j + 1).arg(k);
        const QString fruta = primeiro.colecao->itens[j];
        // Collection items show text in quotes while the console prints it bare, so the first and
        // last characters are cut: a five-character item with quotes leaves three letters, and at
        // index 0 the line is "0: " plus those letters.
        linhas << QString::number(j) + QStringLiteral(": ") + fruta.mid(1, fruta.size() - 2);
      }
      QCOMPARE(voltas(r), badges);
      const Passo& fim = r.passos.back();
      QCOMPARE(fim.console, linhas);
      QCOMPARE(fim.variavel(QStringLiteral("fruta")), nullptr);
      QCOMPARE(fim.variavel(QStringLiteral("i")), nullptr);
      QCOMPARE(fim.pilha, QStringList{QStringLiteral("global")});
      // When the loop is over, the collection is still shown but no item is highlighted.
      QCOMPARE(fim.colecao->atual, std::nullopt);
    }
    // Both array lengths, three and four, must occur among the seeds, and no other.
    QCOMPARE(tamanhos, (QSet<int>{3, 4}));
  }

  // Wants at least two kept and two dropped values per seed, so the example shows both outcomes.
  // The expected array is rebuilt from the source: ages 12, 18, 35, 9 would give [18, 35], as 18
  // itself is kept.
  void filterMantemEDescarta() {
    for (qint64 s = 1; s <= sementes; ++s) {
      const Roteiro r = gerar(QStringLiteral("filter"), s);
      QVERIFY2(contar(r, QStringLiteral("Devolveu `true`")) >= 2,
               qPrintable(onde(QStringLiteral("filter"), s)));
      QVERIFY2(contar(r, QStringLiteral("Devolveu `false`")) >= 2,
               qPrintable(onde(QStringLiteral("filter"), s)));
      QStringList adultos;
      for (const QString& idade :
           capturar(r, QStringLiteral("^const idades = \\[(.*)\\];")).split(QStringLiteral(", ")))
        if (idade.toInt() >= 18)
          adultos << idade;
      const QString esperado = u'[' + adultos.join(QStringLiteral(", ")) + u']';
      QCOMPARE(r.passos.back().variavel(QStringLiteral("adultos"))->valor, esperado);
    }
  }

  // While map and filter run, "novo array" grows into the array they finally return.
  void novoArrayViraResultado_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("map") << "map"
                         << "^const (\\w+) = precos\\.map";
    QTest::newRow("filter") << "filter"
                            << "^const (\\w+) = idades\\.filter";
  }

  void novoArrayViraResultado() {
    QFETCH(QString, id);
    QFETCH(QString, pattern);
    for (qint64 s = 1; s <= sementes; ++s) {
      const Roteiro r = gerar(id, s);
      QString novo;
      // Overwrites novo at each step that shows the variable, so after the loop it holds the last
      // value seen while the array was growing.
      for (const Passo& p : r.passos)
        if (const Variavel* v = p.variavel(QStringLiteral("novo array")))
          novo = v->valor;
      // The (?m) flag lets ^ match at the start of any line, since the result need not be declared
      // on the first one. The captured name is then used to look up the variable.
      const QString resultado = capturar(r, QStringLiteral("(?m)") + pattern);
      QVERIFY(!resultado.isEmpty());
      QCOMPARE(r.passos.back().variavel(resultado)->valor, novo);
      QCOMPARE(r.passos.back().variavel(QStringLiteral("novo array")), nullptr);
    }
  }
};

// Creates a QCoreApplication, with no GUI, that lives while the tests run their Node.js processes.
QTEST_GUILESS_MAIN(TesteRoteiros)
#include "teste_roteiros.moc"
