// lumora-arena: runs arena battles with real Node.js, so a person can follow them.
//   lumora-arena FASE ARQUIVO.js [SEMENTE]        one battle: every event on a line, then the outcome
//   lumora-arena --varrer FASE ARQUIVO.js [N]     N battles (50 by default) on seeds spread over the
//                                                 whole range: one line each, then a summary
// FASE is the phase's number (1 … 10) or id (f1 … f10); without SEMENTE one is drawn. Exits with 0
// when every battle was won, 1 otherwise and 2 for a usage error.
#include "arena/batalha.h"
#include "arena/fases.h"
#include "arena/relato.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTextStream>

#include <QCoroTask>

namespace {

QTextStream& saida() {
  static QTextStream s(stdout);
  return s;
}

QTextStream& erro() {
  static QTextStream s(stderr);
  return s;
}

int usar() {
  erro() << "uso: lumora-arena FASE ARQUIVO.js [SEMENTE]\n"
         << "     lumora-arena --varrer FASE ARQUIVO.js [N]\n"
         << "FASE: 1 … 10 ou f1 … f10; SEMENTE: 1 … " << maiorSemente << "; N: 1 … 1000\n";
  return 2;
}

const Fase* acharFase(const QString& nome) {
  bool numero = false;
  const qsizetype posicao = nome.toLongLong(&numero) - 1;
  if (!numero)
    return fasePorId(nome);
  return posicao >= 0 && posicao < static_cast<qsizetype>(fases().size())
             ? &fases()[static_cast<size_t>(posicao)]
             : nullptr;
}

std::optional<QString> lerArquivo(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) {
    erro() << "não foi possível ler " << caminho << ": " << arquivo.errorString() << '\n';
    return std::nullopt;
  }
  return QString::fromUtf8(arquivo.readAll());
}

std::optional<qint64> lerNumero(const QString& texto, qint64 maximo) {
  bool ok = false;
  const qint64 n = texto.toLongLong(&ok);
  if (!ok || n < 1 || n > maximo)
    return std::nullopt;
  return n;
}

const EventoArena& fimDe(const ResultadoBatalha& r) {
  return r.eventos.back();
}

QString resultadoDe(const ResultadoBatalha& r) {
  return fimDe(r).resultado.value_or(QStringLiteral("sem resultado"));
}

// The drawn line-up as a short text: each enemy's type (or name) and hit points.
QString onda(const ResultadoBatalha& r) {
  QStringList partes;
  for (const Unidade& u : r.inimigos)
    partes << (u.tipo.isEmpty() ? u.nome : u.tipo) + u' ' + QString::number(u.hp);
  return partes.join(QStringLiteral(", "));
}

int umaBatalha(const Fase& fase, const QString& codigo, qint64 semente) {
  saida() << "fase " << fase.id << " · " << fase.nome << " · semente " << semente << '\n';
  const ResultadoBatalha r = QCoro::waitFor(batalhar(NodeRunner(), fase, codigo, semente));
  for (size_t i = 0; i < r.eventos.size(); ++i)
    saida() << qSetFieldWidth(3) << Qt::right << i << qSetFieldWidth(0) << "  " << relatarEvento(r.eventos[i])
            << '\n';
  saida() << "resultado: " << resultadoDe(r) << " — " << fimDe(r).texto.value_or(QString()) << '\n';
  return resultadoDe(r) == u"vitoria" ? 0 : 1;
}

int varrer(const Fase& fase, const QString& codigo, qint64 quantas) {
  saida() << "fase " << fase.id << " · " << fase.nome << " · " << quantas << " sementes\n";
  QMap<QString, qint64> porResultado;
  QMap<QString, qint64> porOnda;
  for (qint64 k = 0; k < quantas; ++k) {
    const qint64 semente = 1 + k * (maiorSemente / quantas);
    const ResultadoBatalha r = QCoro::waitFor(batalhar(NodeRunner(), fase, codigo, semente));
    saida() << "semente " << semente << " · " << onda(r) << " · " << resultadoDe(r) << " — "
            << fimDe(r).texto.value_or(QString()) << '\n';
    ++porResultado[resultadoDe(r)];
    ++porOnda[onda(r)];
  }
  saida() << "resultados:";
  for (auto it = porResultado.cbegin(); it != porResultado.cend(); ++it)
    saida() << ' ' << it.key() << ' ' << it.value();
  saida() << "\nondas sorteadas: " << porOnda.size() << '\n';
  for (auto it = porOnda.cbegin(); it != porOnda.cend(); ++it)
    saida() << "  " << it.value() << "× " << it.key() << '\n';
  return porResultado.value(QStringLiteral("vitoria")) == quantas ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool varredura = !args.isEmpty() && args[0] == u"--varrer";
  if (varredura)
    args.removeFirst();
  if (args.size() < 2 || args.size() > 3)
    return usar();

  const Fase* fase = acharFase(args[0]);
  if (!fase) {
    erro() << "fase desconhecida: " << args[0] << '\n';
    return usar();
  }
  const auto codigo = lerArquivo(args[1]);
  if (!codigo)
    return 2;

  if (varredura) {
    const auto quantas = args.size() == 3 ? lerNumero(args[2], 1000) : std::optional<qint64>(50);
    return quantas ? varrer(*fase, *codigo, *quantas) : usar();
  }
  const auto semente = args.size() == 3 ? lerNumero(args[2], maiorSemente) : std::optional(sortearSemente());
  return semente ? umaBatalha(*fase, *codigo, *semente) : usar();
}
