/*
 * Turns plain numbers into the boot screen's texts and text-drawn bars. It keeps no state, so the
 * same input gives the same output.
 */
#include "ui/boot/roteiro_boot.h"

#include "atualizacao/configuracao_padrao.h"

#include <QtMath>

#include <algorithm>

namespace {

constexpr int larguraDaBarra = 30;

} // namespace

QStringList roteiroBoot(const DadosBoot& dados) {
  // Hexadecimal, padded with zeros to eight digits: 48879 prints as 0000BEEF. A larger seed prints
  // more digits instead of being cut.
  const QString semente = QStringLiteral("%1").arg(dados.semente, 8, 16, QLatin1Char('0')).toUpper();
  return {
      QStringLiteral("LUMORA BIOS v" LUMORA_PADRAO_VERSAO),
      QStringLiteral("Teste de memória ........ 640K OK"),
      QStringLiteral("Detectando Node.js ...... ") + dados.versaoNode.value_or(QStringLiteral("AUSENTE")),
      QStringLiteral("Fila de revisão ......... %1 card(s)").arg(dados.pendentes),
      QStringLiteral("Lendo cartucho .......... #") + semente,
      QStringLiteral("Gerando variação ........ OK"),
      QStringLiteral("Carregando testes ....... %1 OK").arg(dados.testes),
      QStringLiteral("Montando editor ......... OK"),
      QString(),
      QStringLiteral("C:\\> treino --iniciar"),
      QStringLiteral("PRONTO."),
  };
}

int blocosDaBarra(qint64 mostradas, qint64 total) {
  // Also keeps the division below away from zero.
  if (total <= 0)
    return 0;
  const qint64 limitadas = std::clamp<qint64>(mostradas, 0, total);
  return qRound(static_cast<double>(limitadas) / static_cast<double>(total) * larguraDaBarra);
}

QString barraDeProgresso(qint64 mostradas, qint64 total) {
  const int blocos = blocosDaBarra(mostradas, total);
  // With 5 of 11 lines the bar has 14 blocks (13.6 rounded), and the percentage follows from
  // those: 47, not 45.
  const int porcento = qRound(blocos * 100.0 / larguraDaBarra);
  return u'[' + QString(blocos, QChar(0x2588)) + QString(larguraDaBarra - blocos, QChar(0x2591)) +
         QStringLiteral("] %1%").arg(porcento);
}

QChar barraDaNota(qint64 nota) {
  static const QString barras = QStringLiteral(" ▁▂▃▄▅▆▇█");
  // A grade of 65 gives 5.2, hence position 5. The clamp skips the blank at position 0 and keeps
  // grades above 100 on the tallest bar.
  const auto posicao = std::clamp<qint64>(qRound64(static_cast<double>(nota) / 100.0 * 8.0), 1, 8);
  return barras.at(posicao);
}

QString textoDificuldade(double dificuldade) {
  // `QString::number` writes a point whatever the locale, hence the replacement.
  return QString::number(dificuldade, 'f', 1).replace(u'.', u',') + QStringLiteral(" / 10");
}
