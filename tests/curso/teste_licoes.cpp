/*
 * Checks the fixed content of the course: the shape of its ten lessons, the grouping into modules,
 * lookup by id, the markup of the texts and the concept ids offered for practice. The tests read
 * the shared list from licoes() and pick blocks by position, so the order text, animation, text,
 * practice underlies them all. One test also plays the animations, to confirm that their example
 * programs differ.
 */
#include "curso/licoes.h"
#include "domain/aleatorio.h"
#include "domain/catalogo/catalogo.h"

#include <QSet>
#include <QTest>

namespace {

// Every concept id of the catalogue, in catalogue order.
const QStringList idsDoCatalogo{
    "imc",           "conversoes",       "classificar-imc",  "fizzbuzz",      "media-aprovacao",
    "soma-laco",     "fatorial",         "maior-menor",      "while-digitos", "contar-letras",
    "tabuada",       "piramide",         "ts-tipos-basicos", "reduce-total",  "filter-divisiveis",
    "agrupar-por",   "closure-contador", "palindromo",       "destructuring", "map-precos",
    "frequencia",    "ts-genericos",     "ts-unioes",        "ts-record",     "ts-opcionais",
    "fetch-get",     "fetch-query",      "fetch-post",       "fetch-put",     "fetch-delete",
    "fetch-get-put", "ts-fetch-tipado",  "api-rotas",        "api-crud",      "api-http",
};

// Keeps the text blocks in lesson order and skips the other kinds. With the block layout used
// here, entry 0 is the introduction and entry 1 the key points.
QStringList textos(const Licao& l) {
  QStringList r;
  for (const Bloco& b : l.blocos)
    if (const auto* t = std::get_if<BlocoTexto>(&b))
      r << t->texto;
  return r;
}

} // namespace

class TesteLicoes : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Fixes the layout other tests count on: they call std::get on blocks 1 and 3, which throws
  // std::bad_variant_access if another kind of block sits there.
  void quatroBlocosEmOrdem() {
    QCOMPARE(licoes().size(), size_t(10));
    QSet<QString> ids;
    for (const Licao& l : licoes()) {
      QVERIFY2(!ids.contains(l.id), qPrintable(l.id));
      ids.insert(l.id);
      QVERIFY(!l.titulo.isEmpty() && !l.resumo.isEmpty());
      QCOMPARE(l.blocos.size(), size_t(4));
      QVERIFY(std::holds_alternative<BlocoTexto>(l.blocos[0]));
      QVERIFY(std::holds_alternative<BlocoAnimacao>(l.blocos[1]));
      QVERIFY(std::holds_alternative<BlocoTexto>(l.blocos[2]));
      QVERIFY(std::holds_alternative<BlocoPratica>(l.blocos[3]));
      QVERIFY(std::get<BlocoAnimacao>(l.blocos[1]).gerador);
      QVERIFY(!std::get<BlocoPratica>(l.blocos[3]).idsConceitos.isEmpty());
    }
  }

  // Each lesson plays its own example, not a neighbour's.
  void cadaLicaoTemSeuExemplo() {
    QSet<QString> codigos;
    for (const Licao& l : licoes()) {
      // A new source with the same seed for each lesson, so no lesson's data depends on the draws
      // made by the one before.
      Aleatorio fonte(1);
      codigos.insert(std::get<BlocoAnimacao>(l.blocos[1]).gerador(fonte).codigo);
    }
    QCOMPARE(codigos.size(), 10);
  }

  void modulosContiguos() {
    QCOMPARE(modulosCurso(), (QStringList{"Fundamentos", "Repetição", "Arrays"}));
    QStringList vistos;
    for (const Licao& l : licoes()) {
      // Records a module only when it differs from the last one seen. A sequence A, B, A would
      // reach the second A with A already in vistos and fail, while A, A, B passes.
      if (vistos.isEmpty() || vistos.last() != l.modulo) {
        QVERIFY2(!vistos.contains(l.modulo), qPrintable(l.modulo + " is split"));
        vistos << l.modulo;
      }
    }
    QCOMPARE(vistos, modulosCurso());
  }

  void indicePorId() {
    for (int i = 0; i < 10; ++i)
      QCOMPARE(indiceLicao(licoes()[static_cast<size_t>(i)].id), i);
    // Fixed ids at both ends catch a reordering of the lessons, which the loop above would not
    // notice.
    QCOMPARE(indiceLicao(QStringLiteral("tipos")), 0);
    QCOMPARE(indiceLicao(QStringLiteral("reduce")), 9);
    QCOMPARE(indiceLicao(QStringLiteral("nao-existe")), std::nullopt);
    QCOMPARE(indiceLicao(QString{}), std::nullopt);
  }

  // The page splits texts at "\n\n" and "\n" and renders each line's marks on their own, so a
  // mark left open would turn the rest of its line into code or bold.
  void textosBemFormados() {
    for (const Licao& l : licoes()) {
      const QStringList t = textos(l);
      QCOMPARE(t.size(), 2);
      for (const QString& texto : t) {
        QVERIFY2(!texto.contains(QStringLiteral("\n\n\n")), qPrintable(l.id));
        QCOMPARE(texto.trimmed(), texto);
        for (const QString& linha : texto.split(u'\n')) {
          if (linha.isEmpty())
            continue;
          QVERIFY2(linha.trimmed() == linha, qPrintable(l.id + ": " + linha));
          QVERIFY2(linha.count(u'`') % 2 == 0, qPrintable(l.id + ": " + linha));
          QVERIFY2(linha.count(QStringLiteral("**")) % 2 == 0, qPrintable(l.id + ": " + linha));
        }
      }
      // Key points are bullets; introductions are not.
      for (const QString& linha : t[1].split(u'\n'))
        QVERIFY2(linha.startsWith(QStringLiteral("- ")), qPrintable(l.id + ": " + linha));
      // The first check finds a bullet after a line break, the second one at the very start of the
      // text.
      QVERIFY2(!t[0].contains(QStringLiteral("\n- ")) && !t[0].startsWith(QStringLiteral("- ")),
               qPrintable(l.id));
    }
  }

  // A practice id must name a catalogue concept; a misspelled one would silently show no button.
  void praticaNomeiaConceitos() {
    for (const Conceito& c : conceitos())
      QVERIFY2(idsDoCatalogo.contains(c.id), qPrintable(c.id + " is not a catalogue id"));
    // True when the catalogue has as many concepts as the id list. Until then, a listed id that
    // conceitoPorId does not find is accepted; once they match, each practice id must resolve.
    const bool completo = conceitos().size() == static_cast<size_t>(idsDoCatalogo.size());
    for (const Licao& l : licoes()) {
      const QStringList ids = std::get<BlocoPratica>(l.blocos[3]).idsConceitos;
      // A set drops duplicates, so equal sizes mean that no concept is offered twice in a lesson.
      QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
      for (const QString& id : ids) {
        QVERIFY2(idsDoCatalogo.contains(id), qPrintable(l.id + ": " + id));
        const Conceito* c = conceitoPorId(id);
        QVERIFY2(c || !completo, qPrintable(l.id + ": " + id + " missing from the catalogue"));
        if (c)
          QCOMPARE(c->id, id);
      }
    }
  }
};

QTEST_APPLESS_MAIN(TesteLicoes)
#include "teste_licoes.moc"
