/*
 * Shows the update notice and the version footer over a real EstadoAtualizacao fed by a fake
 * release service, and checks what a user would read and click at each stage. encenar brings the
 * state to a scene, Pagina lays both widgets out in one window over it, and the tests reach their
 * parts by object name. Replies have to be set on the service before the state is built, because
 * its first check starts by itself. Each row gets a new service and downloads folder, and capturar
 * saves the page in both themes.
 */
#include "apoio.h"
#include "atualizacao/atualizador.h"
#include "atualizacao/estado_atualizacao.h"
#include "servico_falso.h"
#include "ui/atualizacao/aviso_atualizacao.h"
#include "ui/atualizacao/rodape_versao.h"
#include "ui/tema/paleta.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <memory>

namespace {

// Situations that encenar can build. novidadesAbertas leaves the state just as disponivel does and
// is completed by a click in estados. A value without its own case in encenar's switch falls to
// the default and stays as the start-up check left it.
enum class Cena {
  semConexao,
  verificando,
  emDia,
  disponivel,
  semNotas,
  novidadesAbertas,
  baixandoInicio,
  baixandoMetade,
  pronto,
  erroNoDownload,
  erroNaVerificacao,
  pacoteDoSistema,
  pacoteDoSistemaComErro,
};

const QString nomeInstalador = QStringLiteral("Lumora-Setup-1.1.0-linux-x86_64.run");
// The unfolded-notes row compares the label with this exact string, so the `<T>` and the line
// break make it strict: notes parsed as HTML would lose both and fail.
const QString notas = QStringLiteral("## Novidades\n- Editor mais rápido ao digitar <T> em TypeScript\n"
                                     "- A arena mostra a linha que roda a cada golpe");
// Serves both as the size announced in the release and as the length of the generated content, so
// the two agree. It is 2097152 bytes, which the progress line is expected to show as 2.0 MB.
constexpr qint64 tamanho = 2 * 1024 * 1024;

RespostaFalsa release(const std::optional<QString>& n = notas) {
  return RespostaFalsa{
      200, {}, jsonRelease(QStringLiteral("v1.1.0"), n, assetsDoInstalador(nomeInstalador, tamanho)),
      {},  {}, false};
}

// The text a rich-text label shows.
QString textoVisto(const QLabel* l) {
  return QTextDocumentFragment::fromHtml(l->text()).toPlainText();
}

// Stands in for the browser: keeps the addresses it is asked to open.
class Navegador : public QObject {
  Q_OBJECT

public:
  QList<QUrl> abertos;

public Q_SLOTS:
  // QDesktopServices calls the handler by method name through the meta-object, so this has to stay
  // a slot taking one QUrl.
  void abrir(const QUrl& url) { abertos << url; }
};

} // namespace

Q_DECLARE_METATYPE(Cena)

class TesteAvisoAtualizacao : public QObject {
  Q_OBJECT

  std::unique_ptr<ServicoFalso> _servico;
  std::unique_ptr<DownloadsIsolados> _downloads;

  // Publishes what a valid download needs: 10 is the installer, 11 its digest line and 12 its
  // signature. Digest and signature come from the full `conteudo`, while `forma` shapes only the
  // installer's own reply, so a held reply still belongs to a valid set. The signed comment
  // carries the version that release() announces.
  void publicar(const QByteArray& conteudo, RespostaFalsa forma = {}) {
    _servico->publicar(10, conteudo, std::move(forma));
    _servico->publicar(11, sha256Hex(conteudo) + "  " + nomeInstalador.toUtf8());
    _servico->publicar(
        12, ChaveDeTeste::versoes().assinar(conteudo, comentarioDaVersao(QStringLiteral("1.1.0"))));
  }

  // Brings a fresh state, through the fake service, to the scene.
  std::unique_ptr<EstadoAtualizacao> encenar(Cena cena) {
    // Everything the silent check will meet, configuration and release reply alike, is settled
    // before the state is built, because building it starts that check.
    ConfiguracaoAtualizacao c = comChave(_servico->configuracao());
    if (cena == Cena::semConexao)
      c.enderecoApi = enderecoSemServidor();
    if (cena == Cena::pacoteDoSistema || cena == Cena::pacoteDoSistemaComErro)
      c.forma = FormaDeAtualizar::paginaDaVersao;
    _servico->responderRelease(cena == Cena::verificando ? RespostaFalsa{200, {}, {}, {}, {}, true}
                               : cena == Cena::emDia
                                   ? RespostaFalsa{200, {}, jsonRelease("1.0.6", {}, {}), {}, {}, false}
                               : cena == Cena::semNotas ? release(std::nullopt)
                                                        : release());
    auto estado = std::make_unique<EstadoAtualizacao>(c);
    if (cena == Cena::verificando)
      return estado;
    // On failure QTRY_VERIFY does a bare return, which would not compile in a function that
    // returns a pointer, so it sits in a void lambda. A timeout marks the test as failed but
    // encenar still goes on.
    [&] { QTRY_VERIFY(estado->etapa() != EtapaAtualizacao::verificando); }();

    const QByteArray conteudo = conteudoDeTeste(tamanho);
    switch (cena) {
    // The fifth member is the number of body bytes sent before the reply is held until liberar: 0
    // keeps the download at its start, and tamanho / 2 stops it at 1048576 of 2097152 bytes, a
    // progress of 0.5.
    case Cena::baixandoInicio: publicar(conteudo, RespostaFalsa{200, {}, {}, {}, 0, false}); break;
    case Cena::baixandoMetade: publicar(conteudo, RespostaFalsa{200, {}, {}, {}, tamanho / 2, false}); break;
    case Cena::pronto: publicar(conteudo); break;
    case Cena::erroNoDownload:
      publicar(conteudo);
      // Overwrites the matching digest with that of other bytes, so the installer arrives whole
      // and then fails the SHA-256 comparison. It has to follow publicar, which would put the
      // right digest back.
      _servico->publicar(11, sha256Hex("outra coisa"));
      break;
    case Cena::erroNaVerificacao:
    case Cena::pacoteDoSistemaComErro:
      // The start-up check has already found the release by now, so the second check fails with a
      // release known and the notice stays up to show the error.
      _servico->responderRelease(RespostaFalsa{500, {}, "x", {}, {}, false});
      break;
    default: return estado;
    }
    if (cena == Cena::erroNaVerificacao || cena == Cena::pacoteDoSistemaComErro) {
      QCoro::waitFor(estado->verificar());
    } else if (cena == Cena::baixandoInicio || cena == Cena::baixandoMetade) {
      // Not awaited, because the held reply keeps the download from ending. The stage and the
      // progress are polled instead until the bytes let through have been counted.
      estado->baixar();
      const double esperado = cena == Cena::baixandoMetade ? 0.5 : 0.0;
      [&] {
        QTRY_COMPARE(estado->etapa(), EtapaAtualizacao::baixando);
        QTRY_COMPARE(estado->progresso(), esperado);
      }();
    } else {
      QCoro::waitFor(estado->baixar());
    }
    return estado;
  }

  // The notice above the footer on the page background, laid out at `largura`.
  struct Pagina {
    // Comes before the two pointers so that it is already built when their widgets take it as
    // parent; it then owns and deletes them. Tests declare the state before the Pagina, so the
    // widgets go before the state they were given.
    QWidget janela;
    AvisoAtualizacao* aviso;
    RodapeVersao* rodape;

    Pagina(EstadoAtualizacao& estado, int largura)
        : aviso(new AvisoAtualizacao(estado, &janela)), rodape(new RodapeVersao(estado, &janela)) {
      janela.setAutoFillBackground(true);
      auto* coluna = new QVBoxLayout(&janela);
      coluna->setContentsMargins(24, 24, 24, 24);
      // The test sizes the window itself; a constrained top level only makes the platform warn.
      coluna->setSizeConstraint(QLayout::SetNoConstraint);
      coluna->setSpacing(24);
      coluna->addWidget(aviso);
      coluna->addStretch(1);
      coluna->addWidget(rodape);
      janela.resize(largura, 120);
      janela.show();
      ajustar();
    }

    // Fits the window's height to its content at the current width. The first round of events lets
    // changes of text, visibility or theme reach the layout, or the height would come from old
    // size hints; the second delivers the resize. Call it after such a change and before
    // measuring.
    void ajustar() {
      QCoreApplication::processEvents();
      janela.resize(janela.width(), janela.layout()->totalHeightForWidth(janela.width()));
      QCoreApplication::processEvents();
    }

    // Searches the whole window, nested widgets included, and takes the first match, so names have
    // to be unique across notice and footer. A missing name aborts the run instead of handing a
    // null pointer to the caller.
    template <typename T> T* parte(const char* nome) const {
      T* w = janela.findChild<T*>(QLatin1String(nome));
      if (!w)
        qFatal("parte %s não existe", nome);
      return w;
    }

    // The text of a part when it is shown, empty when hidden.
    QString visto(const char* nome) const {
      const QWidget* w = parte<QWidget>(nome);
      if (!w->isVisibleTo(&janela))
        return QString();
      if (const auto* b = qobject_cast<const QPushButton*>(w))
        return b->text();
      // Anything that is not a button is taken for a QLabel without a check, so only names of
      // buttons and labels may be passed. Plain text is returned untouched, since parsing it as
      // HTML would swallow text such as `<T>`.
      const auto* l = static_cast<const QLabel*>(w);
      return l->textFormat() == Qt::PlainText ? l->text() : textoVisto(l);
    }
  };

  void capturar(Pagina& pagina, const QString& nome) {
    QDir().mkpath(QStringLiteral(LUMORA_CAPTURAS));
    // Saves a pair such as pronto-claro.png and pronto-escuro.png. The page is fitted again after
    // each theme is built, because a theme can change the sizes the layout works with.
    for (const Brilho b : {Brilho::claro, Brilho::escuro}) {
      construirTema(*qApp, b);
      pagina.ajustar();
      const QString arquivo =
          QStringLiteral(LUMORA_CAPTURAS "/%1-%2.png")
              .arg(nome, b == Brilho::claro ? QStringLiteral("claro") : QStringLiteral("escuro"));
      QVERIFY(pagina.janela.grab().save(arquivo));
    }
    construirTema(*qApp, Brilho::claro);
  }

private Q_SLOTS:
  // Qt Test runs this before each table row as well as each plain test, so replies, recorded
  // requests and files do not carry over. The light theme is rebuilt too, because a row that fails
  // to save its dark picture leaves capturar early.
  void init() {
    _servico = std::make_unique<ServicoFalso>();
    _downloads = std::make_unique<DownloadsIsolados>();
    construirTema(*qApp, Brilho::claro);
  }

  void cleanup() {
    _servico.reset();
    _downloads.reset();
  }

  // An empty string means the part must be hidden or blank. The action column covers two buttons,
  // download and install, of which at most one may show. The bar's value is compared only in rows
  // with a progress text, so 0 elsewhere is a filler.
  void estados_data() {
    QTest::addColumn<Cena>("cena");
    QTest::addColumn<QString>("captura");
    // The notice: title, notes button, action button, progress line and bar (per mille), error,
    // closing line, notes; then the footer's status and whether its button is enabled.
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("novidades");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("progresso");
    QTest::addColumn<int>("barra");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<bool>("notasAbertas");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("podeVerificar");

    const QString titulo = QStringLiteral("Nova versão disponível: 1.1.0   você está na 1.0.6");
    const QString ver = QStringLiteral("Ver novidades");
    const QString baixar = QStringLiteral("Baixar atualização");
    const QString nada;

    QTest::newRow("no network at start: only the footer speaks")
        << Cena::semConexao << "sem-conexao" << nada << nada << nada << nada << 0 << nada << nada << false
        << QStringLiteral("  ·  não foi possível verificar: Sem conexão com o GitHub.") << true;
    QTest::newRow("checking disables the footer's button")
        << Cena::verificando << "verificando" << nada << nada << nada << nada << 0 << nada << nada << false
        << QStringLiteral("  ·  verificando atualizações…") << false;
    QTest::newRow("nothing newer keeps the notice hidden")
        << Cena::emDia << "em-dia" << nada << nada << nada << nada << 0 << nada << nada << false
        << QStringLiteral("  ·  você está na versão mais recente") << true;
    QTest::newRow("a newer release is offered") << Cena::disponivel << "disponivel" << titulo << ver << baixar
                                                << nada << 0 << nada << nada << false << nada << true;
    QTest::newRow("empty notes have no notes button")
        << Cena::semNotas << "sem-notas" << titulo << nada << baixar << nada << 0 << nada << nada << false
        << nada << true;
    QTest::newRow("unfolded notes") << Cena::novidadesAbertas << "novidades" << titulo
                                    << QStringLiteral("Esconder novidades") << baixar << nada << 0 << nada
                                    << nada << true << nada << true;
    QTest::newRow("a download just started reads 0 % and the bar is empty")
        << Cena::baixandoInicio << "baixando-0" << titulo << ver << nada
        << QStringLiteral("Baixando 0% de 2.0 MB") << 0 << nada << nada << false << nada << false;
    QTest::newRow("half downloaded") << Cena::baixandoMetade << "baixando-50" << titulo << ver << nada
                                     << QStringLiteral("Baixando 50% de 2.0 MB") << 500 << nada << nada
                                     << false << nada << false;
    QTest::newRow("ready to install")
        << Cena::pronto << "pronto" << titulo << ver << QStringLiteral("Instalar e reiniciar") << nada << 0
        << nada
        << QStringLiteral(
               "O Lumora vai fechar, instalar a versão 1.1.0 e abrir de novo. Seu progresso fica salvo.")
        << false << nada << true;
    QTest::newRow("a failed download offers to try again")
        << Cena::erroNoDownload << "erro-download" << titulo << ver << QStringLiteral("Tentar de novo")
        << nada << 0
        << QStringLiteral("O instalador baixado não confere com o SHA-256 da release. Atualização cancelada.")
        << nada << false << nada << true;
    QTest::newRow("a failed check with a release known keeps the notice")
        << Cena::erroNaVerificacao << "erro-verificacao" << titulo << ver << QStringLiteral("Tentar de novo")
        << nada << 0 << QStringLiteral("O GitHub respondeu HTTP 500.") << nada << false << nada << true;
    const QString sistema =
        QStringLiteral("Este Lumora foi instalado pelo sistema: baixe a versão 1.1.0 na página "
                       "dela e instale-a do mesmo jeito. Seu progresso fica salvo.");
    QTest::newRow("a system package's installation sends to the release page")
        << Cena::pacoteDoSistema << "pacote-do-sistema" << titulo << ver << QStringLiteral("Baixar") << nada
        << 0 << nada << sistema << false << nada << true;
    QTest::newRow("a system package's installation after a failed check")
        << Cena::pacoteDoSistemaComErro << "pacote-do-sistema-erro" << titulo << ver
        << QStringLiteral("Baixar") << nada << 0 << QStringLiteral("O GitHub respondeu HTTP 500.") << sistema
        << false << nada << true;
  }

  void estados() {
    QFETCH(Cena, cena);
    QFETCH(QString, captura);
    QFETCH(QString, titulo);
    QFETCH(QString, novidades);
    QFETCH(QString, acao);
    QFETCH(QString, progresso);
    QFETCH(int, barra);
    QFETCH(QString, erro);
    QFETCH(QString, aviso);
    QFETCH(bool, notasAbertas);
    QFETCH(QString, status);
    QFETCH(bool, podeVerificar);

    const auto estado = encenar(cena);
    Pagina pagina(*estado, 960);
    if (cena == Cena::novidadesAbertas) {
      // Folding is kept by the notice and not by the state, so it takes a real click. The opened
      // box makes the page taller, hence the new fit.
      QTest::mouseClick(pagina.parte<QPushButton>("novidades"), Qt::LeftButton);
      pagina.ajustar();
    }

    // A hidden notice takes no room in the page's layout.
    QCOMPARE(pagina.aviso->isVisibleTo(&pagina.janela), !titulo.isEmpty());
    if (!titulo.isEmpty())
      QCOMPARE(pagina.visto("titulo"), titulo);
    QCOMPARE(pagina.visto("novidades"), novidades);
    const QString baixar = pagina.visto("baixar");
    const QString instalar = pagina.visto("instalar");
    QVERIFY(baixar.isEmpty() || instalar.isEmpty());
    QCOMPARE(baixar + instalar, acao);
    QCOMPARE(pagina.visto("textoProgresso"), progresso);
    if (!progresso.isEmpty()) {
      QVERIFY(pagina.parte<QProgressBar>("barra")->isVisibleTo(&pagina.janela));
      QCOMPARE(pagina.parte<QProgressBar>("barra")->value(), barra);
    }
    QCOMPARE(pagina.visto("erro"), erro);
    QCOMPARE(pagina.visto("aviso"), aviso);
    QCOMPARE(pagina.parte<QWidget>("caixaNotas")->isVisibleTo(&pagina.janela), notasAbertas);
    if (notasAbertas)
      QCOMPARE(pagina.visto("notas"), notas);

    QCOMPARE(pagina.visto("versao"), QStringLiteral("Lumora 1.0.6"));
    QCOMPARE(pagina.visto("status"), status);
    QCOMPARE(pagina.parte<QPushButton>("verificar")->isEnabled(), podeVerificar);

    capturar(pagina, captura);
    // The download scenes keep their reply held up to here, so the progress is the same in the
    // comparisons and in both pictures.
    _servico->liberar();
  }

  void tentarDeNovoBaixaDeNovo() {
    const auto estado = encenar(Cena::erroNoDownload);
    Pagina pagina(*estado, 960);
    // Puts the matching digest in place of the wrong one. The stage is compared right after the
    // click, with no events run in between, so baixar has to enter baixando before it first
    // suspends.
    publicar(conteudoDeTeste(tamanho));
    QTest::mouseClick(pagina.parte<QPushButton>("baixar"), Qt::LeftButton);
    QCOMPARE(estado->etapa(), EtapaAtualizacao::baixando);
    QTRY_COMPARE(estado->etapa(), EtapaAtualizacao::pronto);
    QCOMPARE(pagina.visto("instalar"), QStringLiteral("Instalar e reiniciar"));
    QCOMPARE(pagina.visto("erro"), QString());
  }

  void instalarEncerraOPrograma() {
    // Offers `script` itself as the installer, with the announced size, digest and signature all
    // taken from it. Each use is followed by verificar and then baixar, so that the state knows
    // the release with this script's size before it downloads.
    const auto instalador = [this](const QByteArray& script) {
      _servico->responderRelease(
          RespostaFalsa{200,
                        {},
                        jsonRelease("1.1.0", {}, assetsDoInstalador(nomeInstalador, script.size())),
                        {},
                        {},
                        false});
      publicar(script);
    };
    const auto estado = encenar(Cena::emDia);
    QList<int> saidas;
    // Takes the place of the real exit, which would end the test process, so it has to be set
    // before the first click on install. An empty list then shows that no exit was asked for.
    estado->atualizador().definirEncerramento([&saidas](int codigo) { saidas << codigo; });
    Pagina pagina(*estado, 960);

    // An installer that needs more room than the disk has never starts: the program goes on, and
    // the notice says why and offers the download again.
    instalador("#!/bin/sh\nINSTALADO_KB=999999999999999\ntouch \"$0.comecou\"\n");
    QCoro::waitFor(estado->verificar());
    QCoro::waitFor(estado->baixar());
    pagina.ajustar();
    QTest::mouseClick(pagina.parte<QPushButton>("instalar"), Qt::LeftButton);
    QCOMPARE(saidas, QList<int>());
    QCOMPARE(estado->etapa(), EtapaAtualizacao::erro);
    QVERIFY2(pagina.visto("erro").startsWith(QStringLiteral("Espaço insuficiente em ")),
             qPrintable(pagina.visto("erro")));
    QCOMPARE(pagina.visto("baixar"), QStringLiteral("Tentar de novo"));
    capturar(pagina, QStringLiteral("erro-instalar"));

    instalador("#!/bin/sh\nINSTALADO_KB=1\ntouch \"$0.comecou\"\n");
    QCoro::waitFor(estado->verificar());
    QCoro::waitFor(estado->baixar());
    pagina.ajustar();
    QTest::mouseClick(pagina.parte<QPushButton>("instalar"), Qt::LeftButton);
    QCOMPARE(saidas, QList<int>{0});
    // The script runs as a process of its own, so its marker file may appear only after the click
    // has returned.
    QTRY_VERIFY(QFile::exists(*estado->arquivo() + ".comecou"));
  }

  // In a system package's installation the button opens the release's page and downloads nothing.
  void baixarAbreAPagina() {
    const auto estado = encenar(Cena::pacoteDoSistema);
    Pagina pagina(*estado, 960);
    Navegador navegador;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abrir");
    QTest::mouseClick(pagina.parte<QPushButton>("baixar"), Qt::LeftButton);
    // Removed before the comparisons, because a failing one returns at once and would leave Qt
    // with a handler that points to a destroyed local.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(navegador.abertos,
             QList<QUrl>{QUrl(QStringLiteral("https://github.com/lumora-app/lumora/releases/tag/v1.1.0"))});
    QCOMPARE(estado->etapa(), EtapaAtualizacao::disponivel);
    for (const PedidoRecebido& p : _servico->pedidos())
      QVERIFY2(p.caminho.endsWith("/latest"), p.caminho.constData());
  }

  void rodapeVerificaDeNovo() {
    const auto estado = encenar(Cena::emDia);
    Pagina pagina(*estado, 960);
    // The unanswered request leaves time to see the checking text right after the click, then has
    // to end by itself within QTRY's default wait of five seconds. With no release known, the
    // failure shows in the footer and not in the notice.
    _servico->responderRelease(RespostaFalsa{200, {}, {}, {}, {}, true});
    QTest::mouseClick(pagina.parte<QPushButton>("verificar"), Qt::LeftButton);
    QCOMPARE(pagina.visto("status"), QStringLiteral("  ·  verificando atualizações…"));
    QTRY_COMPARE(pagina.visto("status"),
                 QStringLiteral("  ·  não foi possível verificar: Sem conexão com o GitHub."));

    _servico->responderRelease(release());
    QTest::mouseClick(pagina.parte<QPushButton>("verificar"), Qt::LeftButton);
    QTRY_COMPARE(estado->etapa(), EtapaAtualizacao::disponivel);
    QVERIFY(pagina.aviso->isVisibleTo(&pagina.janela));
    QCOMPARE(pagina.visto("status"), QString());
  }

  // In a narrow window the footer wraps onto more lines and nothing leaves the window.
  void estreito() {
    const auto estado = encenar(Cena::semConexao);
    Pagina larga(*estado, 960);
    Pagina estreita(*estado, 360);
    QVERIFY(estreita.rodape->height() > larga.rodape->height());
    for (const char* nome : {"versao", "status", "verificar"}) {
      const QWidget* w = estreita.parte<QWidget>(nome);
      // pos() is relative to the parent, so this works in footer coordinates for widgets placed
      // directly in it. Parts of the notice may be nested deeper and go through mapTo below.
      QVERIFY2(estreita.rodape->rect().contains(QRect(w->pos(), w->size())), nome);
    }
    capturar(estreita, QStringLiteral("estreito-sem-conexao"));

    // At the narrowest the page's layout allows, every part of the notice stays inside its box.
    const auto baixando = encenar(Cena::baixandoMetade);
    Pagina aviso(*baixando, 300);
    // The height of 100 is only a starting value: ajustar replaces it with what the content needs
    // at this width.
    aviso.janela.resize(aviso.janela.layout()->totalMinimumSize().width(), 100);
    aviso.ajustar();
    for (const QWidget* w : aviso.aviso->findChildren<QWidget*>()) {
      if (w->isVisibleTo(aviso.aviso))
        QVERIFY2(aviso.aviso->rect().contains(QRect(w->mapTo(aviso.aviso, QPoint()), w->size())),
                 qPrintable(w->objectName()));
    }
    capturar(aviso, QStringLiteral("estreito-baixando"));
    _servico->liberar();
  }
};

QTEST_MAIN(TesteAvisoAtualizacao)
#include "teste_aviso_atualizacao.moc"
