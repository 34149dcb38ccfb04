/*
 * Turns lightly marked text into rich text in two steps: trechosMarcados cuts it into plain, bold
 * and code pieces, and htmlMarcado wraps each piece in its style inside one styled block.
 */
#include "ui/componentes/marcacao.h"

#include "ui/tema/tema.h"

#include <QStringList>

namespace {

QString familias(const QFont& fonte) {
  QStringList nomes;
  // Names are in single quotes because the style attribute uses double ones; a single quote inside
  // a name would end it early, so it is removed.
  for (const QString& f : fonte.families())
    nomes << QLatin1Char('\'') + QString(f).remove(QLatin1Char('\'')) + QLatin1Char('\'');
  return nomes.join(QStringLiteral(", "));
}

} // namespace

std::vector<TrechoMarcado> trechosMarcados(const QString& texto) {
  std::vector<TrechoMarcado> trechos;
  // For "a `b` **c**" the pieces are "a ", "b" and " **c**". Piece 1 is code; piece 2 splits into
  // " ", "c" and an empty part, so only "c" is bold.
  const QStringList pedacos = texto.split(QLatin1Char('`'));
  for (qsizetype i = 0; i < pedacos.size(); ++i) {
    if (i % 2 == 1) {
      if (!pedacos[i].isEmpty())
        trechos.push_back({pedacos[i], true, false});
      continue;
    }
    // Bold is counted afresh in each plain piece, so it does not carry across a code span.
    const QStringList partes = pedacos[i].split(QStringLiteral("**"));
    for (qsizetype j = 0; j < partes.size(); ++j) {
      if (!partes[j].isEmpty())
        trechos.push_back({partes[j], false, j % 2 == 1});
    }
  }
  return trechos;
}

QString htmlMarcado(const QString& texto, const EstiloMarcado& estilo, int fator) {
  // With tamanho 14 code is 12.5, which rounds to 13 at fator 1 but is exactly 25 at fator 2.
  const qreal tamanhoCodigo = estilo.tamanho - 1.5;
  const QFont mono = estiloMono(estilo.cor, tamanhoCodigo).fonte;
  const QString abreCodigo =
      QStringLiteral("<span style=\"font-family:%1; font-size:%2px; background-color:%3;%4\">")
          .arg(familias(mono))
          .arg(qRound(tamanhoCodigo * fator))
          .arg(estilo.fundoCodigo.name(), estilo.corCodigo.isValid()
                                              ? QStringLiteral(" color:%1;").arg(estilo.corCodigo.name())
                                              : QString());
  QString corpo;
  for (const TrechoMarcado& t : trechosMarcados(texto)) {
    // No-break blanks: a span's padding never ends up alone at the end of a line.
    if (t.codigo)
      corpo +=
          abreCodigo + QStringLiteral("&nbsp;") + t.texto.toHtmlEscaped() + QStringLiteral("&nbsp;</span>");
    else if (t.negrito)
      corpo += QStringLiteral("<span style=\"font-weight:700;\">") + t.texto.toHtmlEscaped() +
               QStringLiteral("</span>");
    else
      corpo += t.texto.toHtmlEscaped();
  }
  // The body goes in with the last arg call, so a "%1" in the text is not taken for a placeholder.
  return QStringLiteral(
             "<div style=\"white-space:pre-wrap; line-height:%1%; font-size:%2px; color:%3;\">%4</div>")
      .arg(qRound(estilo.alturaLinha * 100))
      .arg(qRound(estilo.tamanho * fator))
      .arg(estilo.cor.name(), corpo);
}
