#include "arena/fases.h"
#include "curso/licoes.h"
#include "domain/catalogo/catalogo.h"
#include "ui/inicio/tela_inicio.h"
#include "ui/tamanhos_de_tela.h"
#include "ui/tema/paleta.h"
#include "ui/treino/painel_editor.h"
#include "ui/treino/painel_validador.h"
#include "ui/treino/tela_treino.h"
#include "ui/treino/terminal.h"

#include <QCoroTask>
#include <QDir>
#include <QPixmap>

Q_DECLARE_METATYPE(Brilho)

namespace {

// A concept of the real catalogue with a long statement and several tests, hidden ones among them.
const QString conceitoMedido = QStringLiteral("api-rotas");

struct Tamanho {
  QSize logico;
  qreal escala;
};

// The sizes of learners' screens, and a 2880 × 1800 panel at scale 2.
QList<Tamanho> tamanhos() {
  QList<Tamanho> todos;
  for (const QSize s : tamanhosDeTela())
    todos.append({s, 1});
  todos.append({QSize(1440, 900), 2});
  return todos;
}

} // namespace

// Pictures of the start page and of the training screen (the boot screen's cartridge, the editor, a
// failed validation with the hint, a solved exercise) at every size of `tamanhos`, in the light and the dark
// theme, under build/capturas/telas/, for a person to look at.
class TesteTelasCapturas : public QObject {
  Q_OBJECT

  Brilho _brilho = Brilho::claro;

  void capturar(QWidget& janela, const QString& nome) {
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas/telas");
    QVERIFY(QDir().mkpath(pasta));
    const Paleta& p = _brilho == Brilho::claro ? Paleta::clara() : Paleta::escura();
    for (const Tamanho& t : tamanhos()) {
      janela.resize(t.logico);
      QTRY_COMPARE(janela.size(), t.logico);
      QTest::qWait(60);
      QPixmap imagem(t.logico * t.escala);
      imagem.setDevicePixelRatio(t.escala);
      janela.render(&imagem);
      QCOMPARE(imagem.toImage().pixelColor(3, 3), p.fundo);
      const QString tema = _brilho == Brilho::claro ? QStringLiteral("claro") : QStringLiteral("escuro");
      const QString arquivo =
          nome + u'-' + nomeDoTamanho(t.logico, t.escala) + u'-' + tema + QStringLiteral(".png");
      QVERIFY(imagem.save(QDir(pasta).filePath(arquivo)));
    }
  }

private Q_SLOTS:
  void capturas_data() {
    QTest::addColumn<Brilho>("brilho");
    QTest::newRow("claro") << Brilho::claro;
    QTest::newRow("escuro") << Brilho::escuro;
  }

  void capturas() {
    QFETCH(Brilho, brilho);
    _brilho = brilho;
    construirTema(*qApp, brilho);

    {
      TelaInicio inicio;
      inicio.montar(conceitos());
      for (int i : {0, 1, 2})
        QCoro::waitFor(inicio.c().concluirLicao(licoes()[size_t(i)].id));
      for (int i = 0; i < 4; ++i)
        QCoro::waitFor(inicio.c().vencerFase(fases()[size_t(i)].id));
      QVERIFY(!AmbienteTreino::esperar(inicio.c().definirNivel(Nivel::avancado)));
      capturar(*inicio.janela, QStringLiteral("inicio"));
    }

    TelaTreino t;
    t.montar(conceitos());
    for (const Conceito& c : t.c().catalogo())
      if (c.id == conceitoMedido)
        t.c().abrir(&c);
    QCOMPARE(t.c().sessao()->conceito.id, conceitoMedido);
    capturar(*t.janela, QStringLiteral("treino-cartucho"));
    t.ativar();
    PainelEditor& editor = *t.pagina->painelEditor();
    const Terminal& terminal = *t.pagina->painelValidador()->terminal();
    capturar(*t.janela, QStringLiteral("treino-editor"));

    editor.dica()->click();
    t.clicarEsperar(editor.validar());
    QTRY_VERIFY(!terminal.digitando());
    capturar(*t.janela, QStringLiteral("treino-falhou-com-dica"));

    t.amb.digitar(t.c().sessao()->variacao.solucao);
    t.clicarEsperar(editor.validar());
    QTRY_VERIFY(t.c().sessao()->fechamento);
    QTRY_VERIFY(!terminal.digitando());
    capturar(*t.janela, QStringLiteral("treino-resolvido"));
  }
};

QTEST_MAIN(TesteTelasCapturas)
#include "teste_telas_capturas.moc"
