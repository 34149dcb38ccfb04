/*
 * Holds the updater's error type and the numeric comparison of version texts.
 */
#include "atualizacao/atualizacao.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>

// The UTF-8 copy is a member because what() returns a pointer into it; it is built from _mensagem,
// which must stay declared first.
FalhaAtualizacao::FalhaAtualizacao(QString mensagem)
    : _mensagem(std::move(mensagem)), _utf8(_mensagem.toUtf8()) {}

namespace {

// "v1.4-rc1" gives {1, 4, 0}; a missing, non-numeric or overflowing piece counts as 0.
std::array<qint64, 3> pecas(QString v) {
  static const QRegularExpression prefixo(QStringLiteral("^[vV]"));
  static const QRegularExpression sufixo(QStringLiteral("[-+]"));
  v.remove(prefixo);
  const qsizetype corte = v.indexOf(sufixo);
  if (corte >= 0)
    v.truncate(corte);
  const QStringList partes = v.split(QLatin1Char('.'));
  std::array<qint64, 3> numeros{0, 0, 0};
  for (qsizetype i = 0; i < 3 && i < partes.size(); ++i) {
    const QString& p = partes[i];
    const bool soDigitos =
        !p.isEmpty() && std::all_of(p.begin(), p.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const qint64 n = soDigitos ? p.toLongLong(&ok) : 0;
    numeros[i] = ok ? n : 0;
  }
  return numeros;
}

} // namespace

// Pieces compare as numbers, so 1.10.0 is newer than 1.9.0.
int compararVersoes(const QString& versao, const QString& atual) {
  const auto a = pecas(versao);
  const auto b = pecas(atual);
  for (int i = 0; i < 3; ++i) {
    if (a[i] != b[i])
      return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}
