#include "tela_curso.h"
#include "ui/curso/conteudo_licao.h"
#include "ui/curso/trilha.h"
#include "ui/curso/vista_codigo.h"
#include "ui/curso/visualizador.h"
#include "ui/tema/paleta.h"

#include <QDir>
#include <QScrollArea>

namespace {

enum class Etapa { topo, meio, concluida };

// A step in the middle of the walk that shows a bubble, an array with a current item and a call:
// the second such step, so an item before it is shown done.
int passoCheio(const Roteiro& r) {
  std::vector<int> cheios;
  for (size_t i = 0; i < r.passos.size(); ++i) {
    const Passo& p = r.passos[i];
    if (p.avalia && p.colecao && p.colecao->atual && p.pilha.size() > 1)
      cheios.push_back(static_cast<int>(i));
  }
  return cheios.size() > 1 ? cheios[1] : cheios.empty() ? 0 : cheios[0];
}

} // namespace

// Draws the course screen at the application's size, in the light and the dark theme, into
// <build>/capturas/curso/, for a person to look at: a lesson at the top of its page, the example of
// lessons 9 and 10 in the middle of a call, and a completed lesson.
class TesteCursoCapturas : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void capturas_data() {
    QTest::addColumn<Etapa>("etapa");
    QTest::addColumn<QString>("licao");
    QTest::addColumn<Brilho>("brilho");
    QTest::addColumn<QString>("arquivo");
    const std::tuple<Etapa, QString, QString> etapas[] = {
        {Etapa::topo, QStringLiteral("tipos"), QStringLiteral("licao-topo")},
        {Etapa::meio, QStringLiteral("reduce"), QStringLiteral("reduce-meio")},
        {Etapa::meio, QStringLiteral("filter"), QStringLiteral("filter-meio")},
        {Etapa::concluida, QStringLiteral("tipos"), QStringLiteral("licao-concluida")}};
    for (const auto& [etapa, licao, nome] : etapas) {
      for (const auto& [brilho, sufixo] : {std::pair(Brilho::claro, QStringLiteral("claro")),
                                           std::pair(Brilho::escuro, QStringLiteral("escuro"))}) {
        const QString arquivo = nome + u'-' + sufixo + QStringLiteral(".png");
        QTest::newRow(qPrintable(arquivo)) << etapa << licao << brilho << arquivo;
      }
    }
  }

  void capturas() {
    QFETCH(Etapa, etapa);
    QFETCH(QString, licao);
    QFETCH(Brilho, brilho);
    QFETCH(QString, arquivo);
    construirTema(*qApp, brilho);
    TelaCurso t;
    t.montar(etapa == Etapa::concluida ? QStringLiteral("tipos,if-else") : QString(), licao);
    Visualizador& v = *t.pagina->conteudo()->visualizador();
    EstadoVisualizador& e = v.estado();
    if (etapa == Etapa::meio) {
      e.irPara(passoCheio(e.roteiro()) - 1);
      QTest::qWait(600);
      e.irPara(passoCheio(e.roteiro()));
      t.pagina->rolagem()->ensureWidgetVisible(&v, 0, 40);
      QVERIFY(v.codigo()->linhaDaBolha().has_value());
    }
    if (etapa == Etapa::concluida)
      e.irPara(e.totalPassos() - 1);
    // The transitions are over.
    QTest::qWait(700);

    const QImage imagem = t.janela->grab().toImage();
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/curso");
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(imagem.save(pasta + u'/' + arquivo));
    const Paleta& p = brilho == Brilho::escuro ? Paleta::escura() : Paleta::clara();
    QCOMPARE(imagem.pixelColor(4, 300), p.superficie);
    QCOMPARE(imagem.pixelColor(Trilha::largura + 8, 4), p.fundo);
  }
};

QTEST_MAIN(TesteCursoCapturas)
#include "teste_curso_capturas.moc"
