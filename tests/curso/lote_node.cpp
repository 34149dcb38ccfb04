/*
 * Runs JavaScript programs in Node.js by splitting them into two halves, each passed to its own
 * process through a temporary JSON file. Both processes start before either is read, so they work
 * side by side. The halves are read first to last, which keeps results in input order. A failed
 * start, timeout, non-zero exit or wrong result count gives an empty vector.
 */
#include "lote_node.h"

#include "domain/valor.h"

#include <QProcess>
#include <QTemporaryFile>

#include <array>
#include <memory>

namespace {

// Reads a JSON list of programs from the file named by its argument and runs each in a new context whose
// console is the process's own, so the lines are exactly what console.log writes; a marker closes each
// program.
const char* const piloto =
    "const vm = require('vm');"
    "const programas = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8'));"
    "for (const p of programas) {"
    "  try { vm.runInNewContext(p, { console }); }"
    "  catch (e) { console.log('@@ERRO@@ ' + e); }"
    "  console.log('@@FIM@@');"
    "}";

// Members are destroyed in reverse order, so the process goes before the file it reads, which
// QTemporaryFile then deletes.
struct Lote {
  QTemporaryFile programas;
  QProcess processo;
};

std::unique_ptr<Lote> iniciar(const QStringList& programas) {
  QStringList literais;
  for (const QString& p : programas)
    literais << textoJson(p);
  auto lote = std::make_unique<Lote>();
  if (!lote->programas.open())
    return nullptr;
  lote->programas.write((u'[' + literais.join(u',') + u']').toUtf8());
  lote->programas.close();
  lote->processo.start(QStringLiteral("node"),
                       {QStringLiteral("-e"), QString::fromLatin1(piloto), lote->programas.fileName()});
  return lote->processo.waitForStarted(10000) ? std::move(lote) : nullptr;
}

bool ler(QProcess& processo, std::vector<SaidaNode>& saidas) {
  if (!processo.waitForFinished(120000) || processo.exitCode() != 0)
    return false;
  const QString texto = QString::fromUtf8(processo.readAllStandardOutput());
  SaidaNode atual;
  // Output ends with a newline after the last marker, so split leaves a final empty piece. It
  // lands in an atual that is never pushed.
  for (const QString& linha : texto.split(u'\n')) {
    if (linha == QStringLiteral("@@FIM@@")) {
      saidas.push_back(atual);
      atual = {};
    } else if (linha.startsWith(QStringLiteral("@@ERRO@@ "))) {
      atual.erro = linha.mid(9);
    } else {
      atual.linhas << linha;
    }
  }
  return true;
}

} // namespace

std::vector<SaidaNode> rodarNoNode(const QStringList& programas) {
  const auto meio = programas.size() / 2;
  const std::array<QStringList, 2> metades{programas.mid(0, meio), programas.mid(meio)};
  std::array<std::unique_ptr<Lote>, 2> lotes;
  for (size_t i = 0; i < 2; ++i)
    if (!(lotes[i] = iniciar(metades[i])))
      return {};
  std::vector<SaidaNode> saidas;
  for (auto& l : lotes)
    if (!ler(l->processo, saidas))
      return {};
  if (saidas.size() != static_cast<size_t>(programas.size()))
    return {};
  return saidas;
}
