/*
 * Plants one entry per row below a fresh temporary folder and checks what localizarNode returns
 * for that folder: the full path of a runnable file at node/bin/node, or else the bare word node,
 * which leaves the search to PATH.
 */
#include "runner/localizar_node.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TesteLocalizarNode : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void localizar_data() {
    QTest::addColumn<QString>("junto");
    QTest::addColumn<bool>("executavel");
    QTest::addColumn<bool>("preferido");
    QTest::newRow("the runtime beside the program wins over PATH") << "node/bin/node" << true << true;
    QTest::newRow("nothing beside the program leaves PATH") << QString() << false << false;
    QTest::newRow("a file that cannot run does not count") << "node/bin/node" << false << false;
    QTest::newRow("a folder named node does not count") << "node/bin/node/" << false << false;
    QTest::newRow("a node straight beside the program is not the runtime") << "node" << true << false;
  }

  void localizar() {
    QFETCH(QString, junto);
    QFETCH(bool, executavel);
    QFETCH(bool, preferido);
    const QTemporaryDir pasta;
    const QString caminho = pasta.filePath(junto);
    // A trailing slash in the row asks for a folder instead of a file, and an empty string leaves
    // the temporary folder empty.
    if (junto.endsWith(u'/')) {
      QVERIFY(QDir().mkpath(caminho));
    } else if (!junto.isEmpty()) {
      // QFile creates no folders, so node/bin must exist before the file in it can be opened.
      QVERIFY(QDir().mkpath(QFileInfo(caminho).path()));
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\n");
      f.close();
      QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
      if (executavel)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
      QVERIFY(f.setPermissions(p));
    }
    QCOMPARE(localizarNode(pasta.path()), preferido ? caminho : QStringLiteral("node"));
  }
};

QTEST_GUILESS_MAIN(TesteLocalizarNode)
#include "teste_localizar_node.moc"
