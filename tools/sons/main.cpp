// lumora-sons: renders the sound effects for listening.
//   lumora-sons --wav PASTA   writes one WAV file per effect into PASTA, reads each back and checks its
//                             format and that its length matches the effect table; exit 1 when one is off
#include "audio/sintese.h"
#include "audio/som.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QtEndian>

#include <cmath>
#include <optional>

namespace {

constexpr int cabecalhoWav = 44;

template <typename T> void acrescentar(QByteArray& bytes, T valor) {
  char buffer[sizeof(T)];
  qToLittleEndian(valor, buffer);
  bytes.append(buffer, sizeof(T));
}

// RIFF/WAVE, PCM, 8-bit unsigned mono at the synthesis rate.
QByteArray wav(const std::vector<std::uint8_t>& amostras) {
  const auto tamanho = static_cast<quint32>(amostras.size());
  QByteArray b;
  b.append("RIFF");
  acrescentar<quint32>(b, cabecalhoWav - 8 + tamanho);
  b.append("WAVEfmt ");
  acrescentar<quint32>(b, 16);
  acrescentar<quint16>(b, 1); // PCM
  acrescentar<quint16>(b, 1); // mono
  acrescentar<quint32>(b, taxaAmostragem);
  acrescentar<quint32>(b, taxaAmostragem); // bytes per second
  acrescentar<quint16>(b, 1);              // block alignment
  acrescentar<quint16>(b, 8);              // bits per sample
  b.append("data");
  acrescentar<quint32>(b, tamanho);
  b.append(reinterpret_cast<const char*>(amostras.data()), static_cast<qsizetype>(amostras.size()));
  return b;
}

template <typename T> T ler(const QByteArray& bytes, int posicao) {
  return qFromLittleEndian<T>(bytes.constData() + posicao);
}

// The samples of a file in exactly the format `wav` writes, or nothing.
std::optional<QByteArray> lerWav(const QByteArray& b) {
  if (b.size() < cabecalhoWav || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt " || b.mid(36, 4) != "data")
    return std::nullopt;
  const bool formatoCerto = ler<quint32>(b, 16) == 16 && ler<quint16>(b, 20) == 1 &&
                            ler<quint16>(b, 22) == 1 && ler<quint32>(b, 24) == taxaAmostragem &&
                            ler<quint32>(b, 28) == taxaAmostragem && ler<quint16>(b, 32) == 1 &&
                            ler<quint16>(b, 34) == 8;
  const quint32 dados = ler<quint32>(b, 40);
  if (!formatoCerto || ler<quint32>(b, 4) != b.size() - 8 || dados != b.size() - cabecalhoWav)
    return std::nullopt;
  return b.mid(cabecalhoWav);
}

// Writes one effect, reads it back and compares; false (with a message) when anything is off.
bool gravar(const QDir& pasta, Som som, QTextStream& saida, QTextStream& erro) {
  const QString arquivo = nome(som) + QStringLiteral(".wav");
  const auto amostras = sintetizar(notas(som));
  const QByteArray escrito = wav(amostras);
  QFile f(pasta.filePath(arquivo));
  if (!f.open(QIODevice::WriteOnly) || f.write(escrito) != escrito.size() || !f.flush()) {
    erro << arquivo << ": não foi possível gravar: " << f.errorString() << '\n';
    return false;
  }
  f.close();
  if (!f.open(QIODevice::ReadOnly)) {
    erro << arquivo << ": não foi possível reler: " << f.errorString() << '\n';
    return false;
  }
  const auto lido = lerWav(f.readAll());
  if (!lido || *lido != escrito.mid(cabecalhoWav)) {
    erro << arquivo << ": o arquivo relido não confere com o que foi gravado\n";
    return false;
  }
  // Each note loses less than one sample to truncation, so the file rounds to the table's length.
  const double ms = lido->size() * 1000.0 / taxaAmostragem;
  saida << arquivo << '\t' << lido->size() << " amostras\t" << QString::number(ms, 'f', 2) << " ms\n";
  if (std::lround(ms) != duracaoMs(som)) {
    erro << arquivo << ": " << QString::number(ms, 'f', 2) << " ms, mas a tabela diz " << duracaoMs(som)
         << " ms\n";
    return false;
  }
  return true;
}

int gravarTodos(const QString& caminho, QTextStream& saida, QTextStream& erro) {
  const QDir pasta(caminho);
  if (!QDir().mkpath(pasta.absolutePath())) {
    erro << "não foi possível criar a pasta " << caminho << '\n';
    return 1;
  }
  int certos = 0;
  for (const Som som : todosOsSons)
    certos += gravar(pasta, som, saida, erro) ? 1 : 0;
  saida << certos << " de " << todosOsSons.size() << " arquivos conferem\n";
  return certos == static_cast<int>(todosOsSons.size()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream saida(stdout);
  QTextStream erro(stderr);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 2 && args[0] == QStringLiteral("--wav"))
    return gravarTodos(args[1], saida, erro);
  erro << "uso: lumora-sons --wav PASTA\n";
  return 2;
}
