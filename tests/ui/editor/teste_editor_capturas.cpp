/*
 * Renders the editor, its problem list and its status bar on one shared controller and checks a
 * few pixels against the theme's palette. The theme is applied to the application first, then the
 * sample text, the selection and the two diagnostics go into the controller, and only then are the
 * widgets built on it. The picture is saved before the pixel checks, so a failing check still
 * leaves an image to look at.
 */
#include "editor/codigo_controller.h"
#include "ui/editor/barra_status.h"
#include "ui/editor/code_editor.h"
#include "ui/editor/painel_problemas.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString exemplo = QStringLiteral("interface Produto {\n"
                                       "  nome: string;\n"
                                       "  preco: number;\n"
                                       "}\n"
                                       "\n"
                                       "// Soma o total do carrinho\n"
                                       "function total(itens: Produto[]): number {\n"
                                       "  let soma = 0;\n"
                                       "  for (const item of itens) {\n"
                                       "    soma += item.preco * 1.5;\n"
                                       "  }\n"
                                       "  const rotulo = `Total: ${soma}`;\n"
                                       "  return rotulo;\n"
                                       "}\n"
                                       "\n"
                                       "/* seu código */\n"
                                       "const desconto = 10;\n"
                                       "console.log(total([{ nome: 'Caneta', preco: 2 }]));\n");

// Locates the range by searching, so trecho has to occur in exemplo, and its first occurrence
// counts. The column is 1-based: "rotulo;" in "  return rotulo;" lies 10 past the preceding line
// break, so coluna is 10. On the first line lastIndexOf gives -1, which keeps the result 1-based
// there too. linha is not computed and has to match the sample.
Diagnostico em(const QString& trecho, qint64 linha, bool erro, const QString& mensagem, qint64 codigo) {
  const qint64 inicio = exemplo.indexOf(trecho);
  const qint64 coluna = inicio - exemplo.lastIndexOf(u'\n', inicio);
  return Diagnostico{inicio, inicio + trecho.size(), linha, coluna, mensagem, erro, codigo};
}

} // namespace

// Draws the editor with a TypeScript sample holding one error and one warning, in the light
// and the dark theme, into <build>/capturas/editor-claro.png and editor-escuro.png.
class TesteEditorCapturas : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void capturas_data() {
    QTest::addColumn<Brilho>("brilho");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("light") << Brilho::claro << "editor-claro.png";
    QTest::newRow("dark") << Brilho::escuro << "editor-escuro.png";
  }

  void capturas() {
    QFETCH(Brilho, brilho);
    QFETCH(QString, arquivo);
    construirTema(*qApp, brilho);
    CodigoController c;
    c.setLinguagem(Linguagem::ts);
    c.setValor(ValorEditor{exemplo, Selecao::em(exemplo.indexOf(QStringLiteral("soma +="))), {}});
    c.setDiagnosticos({em(QStringLiteral("rotulo;"), 13, true,
                          QStringLiteral("Type 'string' is not assignable to type 'number'."), 2322),
                       em(QStringLiteral("desconto"), 17, false,
                          QStringLiteral("'desconto' is declared but its value is never read."), 6133)});

    // Declared after the controller, so the window and the widgets it owns are destroyed first.
    QWidget janela;
    auto* coluna = new QVBoxLayout(&janela);
    // With no margins or spacing the editor starts at the window's (0, 0), which the pixel
    // positions below rely on.
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    auto* editor = new CodeEditor(c);
    coluna->addWidget(editor, 1);
    coluna->addWidget(new PainelProblemas(c));
    coluna->addWidget(new BarraStatus(c));
    janela.resize(760, 560);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());

    const QImage imagem = janela.grab().toImage();
    const QString pasta = QStringLiteral(LUMORA_BUILD "/capturas");
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(imagem.save(pasta + u'/' + arquivo));

    const Paleta& p = Paleta::de(editor);
    // Compares addresses: the editor has to resolve to the theme's own palette object, not to an
    // equal copy.
    QCOMPARE(&p, brilho == Brilho::escuro ? &Paleta::escura() : &Paleta::clara());
    QCOMPARE(imagem.pixelColor(2, 2), p.superficieAlt);
    QCOMPARE(imagem.pixelColor(CodeEditor::larguraMargem - 1, 2), p.borda);
    QCOMPARE(imagem.pixelColor(janela.width() - 2, janela.height() - 2), p.barraStatus);
  }
};

QTEST_MAIN(TesteEditorCapturas)
#include "teste_editor_capturas.moc"
