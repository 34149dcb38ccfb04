#include "ui/recursos.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

QString pastaDosRecursos() {
  // The library finds itself: tests and tools link it from other folders than the host's.
  static const QString pasta = [] {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&pastaDosRecursos), &info) && info.dli_fname)
      return QFileInfo(QString::fromLocal8Bit(info.dli_fname))
          .absoluteDir()
          .filePath(QStringLiteral("assets"));
    return QStringLiteral("assets");
  }();
  return pasta;
}
