/*
 * Checks the built .deb package from the outside in: its control fields and file list as dpkg-deb
 * prints them, then the unpacked program at work. initTestCase captures both listings once, and
 * the table-driven tests and semSobras only search those strings; when it fails, Qt Test skips the
 * rest, so they don't check for a missing listing. extraidoFunciona uses neither string: it
 * unpacks the package into a temporary folder, so nothing gets installed on the machine running
 * the test.
 */
#include "casa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file name carries the version and the architecture, which campos_data states again; a new
// version has to change both places, or this path names a package that is not there.
const QString arquivoDeb = QStringLiteral(LUMORA_PACOTES "/lumora_1.0.6_amd64.deb");

// Without a third argument the command inherits the test's own environment, read anew at each
// call. extraidoFunciona passes one of its own to control PATH and the caches.
Casa::Resultado rodar(const QString& programa, const QStringList& argumentos,
                      const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment()) {
  return rodarCom(ambiente, programa, argumentos, QDir::currentPath());
}

// The package names of a Depends field, without their versions.
QStringList pacotesDe(const QString& depende) {
  QStringList nomes;
  // For "libc6 (>= 2.38), libasound2" the second item starts with a space, so it is trimmed first;
  // otherwise the text before its first space would be empty. The result is "libc6" and
  // "libasound2". An empty field gives an empty list.
  for (const QString& item : depende.split(u',', Qt::SkipEmptyParts))
    nomes << item.trimmed().section(u' ', 0, 0);
  return nomes;
}

} // namespace

// Qt Test runs the private slots in order of declaration, and a slot with a matching _data slot
// once per row of that table, fetching the columns by the names given to addColumn.
class TestePacoteDeb : public QObject {
  Q_OBJECT

  QString _informacoes;
  QString _conteudo;

private Q_SLOTS:
  void initTestCase() {
    // Checked before dpkg-deb runs, so that a package not built yet is reported as such and not as
    // an error of the tool.
    QVERIFY2(QFile::exists(arquivoDeb),
             qPrintable(arquivoDeb + QStringLiteral(" (made by the test preparar_pacotes)")));
    const Casa::Resultado info = rodar(QStringLiteral("dpkg-deb"), {QStringLiteral("--info"), arquivoDeb});
    QVERIFY2(info.codigo == 0, qPrintable(info.erros));
    _informacoes = info.saida;
    const Casa::Resultado conteudo =
        rodar(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), arquivoDeb});
    QVERIFY2(conteudo.codigo == 0, qPrintable(conteudo.erros));
    _conteudo = conteudo.saida;
  }

  void campos_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::newRow("name") << "Package"
                          << "lumora";
    QTest::newRow("version") << "Version"
                             << "1.0.6";
    QTest::newRow("architecture") << "Architecture"
                                  << "amd64";
    QTest::newRow("section") << "Section"
                             << "education";
  }

  void campos() {
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    // dpkg-deb indents the control fields by one space, hence the one after the anchor.
    // MultilineOption lets ^ and $ match at every line; without it only the start and the end of
    // the whole output would count. An absent field captures an empty text, which differs from
    // each expected value.
    const QRegularExpression linha(QStringLiteral("^ %1: (.*)$").arg(campo),
                                   QRegularExpression::MultilineOption);
    QCOMPARE(linha.match(_informacoes).captured(1), valor);
  }

  void dependencias_data() {
    QTest::addColumn<QString>("pacote");
    // Found by dpkg-shlibdeps in the binaries.
    for (const char* p : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                          "libqt6network6", "libqt6sql6", "libqt6dbus6", "libsodium23"})
      QTest::newRow(p) << QString::fromLatin1(p);
    // Loaded only at run time.
    for (const char* p : {"libqt6sql6-sqlite", "qt6-qpa-plugins", "libasound2", "fonts-noto-color-emoji",
                          "fonts-material-design-icons-iconfont"})
      QTest::newRow(p) << QString::fromLatin1(p);
  }

  void dependencias() {
    QFETCH(QString, pacote);
    // Anchored with its space, the pattern does not take a Pre-Depends line for Depends.
    const QRegularExpression linha(QStringLiteral("^ Depends: (.*)$"), QRegularExpression::MultilineOption);
    const QStringList depende = pacotesDe(linha.match(_informacoes).captured(1));
    // The list compares whole names, so libqt6sql6-sqlite does not stand in for libqt6sql6.
    QVERIFY2(depende.contains(pacote), qPrintable(depende.join(u',')));
  }

  void arquivos_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("modo");
    QTest::newRow("the program") << "./opt/lumora/lumora"
                                 << "-rwxr-xr-x";
    QTest::newRow("the application library") << "./opt/lumora/data/libapp.so"
                                             << "-rw-r--r--";
    QTest::newRow("the icon among the assets") << "./opt/lumora/data/assets/icone/lumora-256.png"
                                               << "-rw-r--r--";
    QTest::newRow("its Node.js") << "./opt/lumora/node/bin/node"
                                 << "-rwxr-xr-x";
    QTest::newRow("the diagnostics server") << "./opt/lumora/diagnosticos/server.cjs"
                                            << "-rw-r--r--";
    QTest::newRow("the TypeScript compiler")
        << "./opt/lumora/diagnosticos/node_modules/typescript/package.json"
        << "-rw-r--r--";
    QTest::newRow("the mark of a system package") << "./opt/lumora/.pacote-do-sistema"
                                                  << "-rw-r--r--";
    QTest::newRow("the menu entry") << "./usr/share/applications/lumora.desktop"
                                    << "-rw-r--r--";
    QTest::newRow("the icon") << "./usr/share/icons/hicolor/256x256/apps/lumora.png"
                              << "-rw-r--r--";
    // The listing shows a symbolic link with its target. The target is relative, so from usr/bin
    // it leads to opt/lumora under whatever root the package is unpacked in, which
    // extraidoFunciona relies on.
    QTest::newRow("the command") << "./usr/bin/lumora -> ../../opt/lumora/lumora"
                                 << "lrwxrwxrwx";
  }

  // Every file is root's, with the mode a system folder wants.
  void arquivos() {
    QFETCH(QString, caminho);
    QFETCH(QString, modo);
    // A listing line is mode, owner, size, date and path. The path is escaped for its dots and
    // anchored at the end, so ./opt/lumora/lumora does not match a longer name that begins the
    // same way. A file with another owner fails here as if it were absent.
    const QRegularExpression linha(
        QStringLiteral("^(\\S+) root/root .* %1$").arg(QRegularExpression::escape(caminho)),
        QRegularExpression::MultilineOption);
    const auto achada = linha.match(_conteudo);
    QVERIFY2(achada.hasMatch(), qPrintable(caminho));
    QVERIFY2(achada.captured(1).startsWith(modo), qPrintable(achada.captured(0)));
  }

  // Nothing of a per-user installation or of a test build.
  void semSobras() {
    // A plain substring search over the whole listing: lib/lumora is caught at any depth, for
    // instance in ./usr/lib/lumora, and so is any new path that contains one of these texts.
    for (const QString& alheio : {QStringLiteral("desinstalar.sh"), QStringLiteral(".lumora-versao"),
                                  QStringLiteral("lib/lumora"), QStringLiteral("conduzido")})
      QVERIFY2(!_conteudo.contains(alheio), qPrintable(alheio));
  }

  // Unpacked anywhere, the program starts from its command and opens its store; the Node.js and the
  // diagnostics server it carries grade a TypeScript exercise, with no node on the search path.
  void extraidoFunciona() {
    QTemporaryDir pasta;
    const QString raiz = pasta.filePath(QStringLiteral("raiz"));
    const Casa::Resultado x = rodar(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), arquivoDeb, raiz});
    QVERIFY2(x.codigo == 0, qPrintable(x.erros));
    const QString programa = raiz + QStringLiteral("/opt/lumora");

    QDir().mkpath(pasta.filePath(QStringLiteral("casa")));
    const Casa casa(pasta.filePath(QStringLiteral("casa")));
    QProcess lumora;
    lumora.setProcessEnvironment(casa.ambiente());
    // Started through the packaged link and not the binary, so the link is tested too.
    lumora.start(raiz + QStringLiteral("/usr/bin/lumora"));
    QVERIFY(lumora.waitForStarted());
    // The database file is the sign that startup got as far as the store; it is polled for up to
    // 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(casa.dados() + QStringLiteral("/Lumora/lumora.db")), 60000);
    // The kernel resolves this link to the running binary, which shows that the unpacked program
    // was started and not an installed one. It must be read before terminate(), since the entry
    // goes away with the process.
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(lumora.processId())).symLinkTarget(),
             programa + QStringLiteral("/lumora"));
    lumora.terminate();
    QVERIFY(lumora.waitForFinished(30000));
    QCOMPARE(lumora.exitCode(), 0);

    const Casa::Resultado lista =
        rodar(QStringLiteral(LUMORA_BUILD "/lumora-catalogo"), {QStringLiteral("--lista")});
    QString id;
    // Each line is split at tabs: field 0 is the id and field 2 the language. The first TypeScript
    // exercise will do.
    for (const QString& l : lista.saida.split(u'\n')) {
      if (l.section(u'\t', 2, 2) == QLatin1String("TypeScript")) {
        id = l.section(u'\t', 0, 0);
        break;
      }
    }
    QVERIFY2(!id.isEmpty(), qPrintable(lista.saida));
    // The same number 1 goes to --validar below, so the solution is judged against the variation
    // it was taken from.
    const Casa::Resultado variante =
        rodar(QStringLiteral(LUMORA_BUILD "/lumora-catalogo"), {id, QStringLiteral("1")});
    const QString solucao = pasta.filePath(QStringLiteral("solucao.ts"));
    QFile f(solucao);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument::fromJson(variante.saida.toUtf8())
                .object()
                .value(QLatin1String("solucao"))
                .toString()
                .toUtf8());
    // Closing flushes the buffered text; the tool reads the file from another process.
    f.close();

    // The catalogue tool, placed beside the unpacked program, finds what the program finds there.
    const QString ferramenta = programa + QStringLiteral("/lumora-catalogo");
    QVERIFY(QFile::copy(QStringLiteral(LUMORA_BUILD "/lumora-catalogo"), ferramenta));
    QProcessEnvironment ambiente = casa.ambiente();
    // The folder vazio is never created, so a search for node along PATH finds nothing and only
    // the packaged one can serve.
    ambiente.insert(QStringLiteral("PATH"), pasta.filePath(QStringLiteral("vazio")));
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), pasta.filePath(QStringLiteral("cache")));
    // The first start of the diagnostics server, with empty caches on a busy machine, may pass its
    // time limit; the type check must come within a few tries, as the tool's own sweep allows.
    const auto validar = [&] {
      // Each try is a new process, but all share the cache folder set above, so whatever one
      // leaves there is available to the next.
      return rodar(
          ferramenta,
          {QStringLiteral("--validar"), id, QStringLiteral("1"), QStringLiteral("--codigo"), solucao},
          ambiente);
    };
    Casa::Resultado validacao = validar();
    // At most three runs in total: the one above and tentativa 1 and 2. Only the message about
    // unchecked types leads to another try; any other failure goes straight to the checks below.
    for (int tentativa = 1;
         tentativa < 3 && validacao.erros.contains(QStringLiteral("tipos não verificados")); ++tentativa)
      validacao = validar();
    QVERIFY2(validacao.codigo == 0, qPrintable(validacao.saida + validacao.erros));
    QVERIFY2(validacao.saida.contains(QLatin1String(" testes passaram")), qPrintable(validacao.saida));
    // Exit code 0 and passing tests are not enough: if the last try still reports unchecked types,
    // the packaged server has not done its part.
    QVERIFY2(!validacao.erros.contains(QStringLiteral("tipos não verificados")), qPrintable(validacao.erros));
  }
};

QTEST_GUILESS_MAIN(TestePacoteDeb)
#include "teste_pacote_deb.moc"
