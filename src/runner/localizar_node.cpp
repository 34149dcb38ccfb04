/*
 * Tests the bundled path for an executable file and returns it absolute; otherwise returns the
 * bare name, without checking that it exists.
 */
#include "runner/localizar_node.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString localizarNode() {
  return localizarNode(QCoreApplication::applicationDirPath());
}

QString localizarNode(const QString& pastaDoPrograma) {
  const QFileInfo junto(QDir(pastaDoPrograma).filePath(QStringLiteral("node/bin/node")));
  if (junto.isFile() && junto.isExecutable())
    return junto.absoluteFilePath();
  return QStringLiteral("node");
}
