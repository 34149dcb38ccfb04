/*
 * Holds the colouring rules shared by the live editor and the read-only views. Token classes and
 * severities arrive as one byte per code unit; `trechos` groups equal neighbours and
 * `formatoDoTrecho` gives each group its look. `realcar` chains these steps for a text without
 * diagnostics.
 */
#include "ui/editor/realce.h"

#include "editor/tokenizador.h"
#include "ui/tema/paleta.h"

namespace {

QColor corDaClasse(int classe, const Paleta& p) {
  switch (classe) {
  case 1: return p.sintaxeComentario;
  case 2: return p.sintaxeTexto;
  case 3: return p.sintaxeNumero;
  case 4: return p.sintaxeControle;
  case 5: return p.sintaxePalavraChave;
  case 6: return p.sintaxeTipo;
  case 7: return p.sintaxeFuncao;
  default: return QColor();
  }
}

} // namespace

QList<MarcaDiagnostico> marcasDeDiagnostico(qsizetype comprimento, const QList<Diagnostico>& diagnosticos) {
  QList<MarcaDiagnostico> marcas;
  // With no character to mark, the fallback below would yield a start of -1.
  if (comprimento == 0)
    return marcas;
  for (const Diagnostico& d : diagnosticos) {
    qsizetype inicio = std::clamp<qsizetype>(d.inicio, 0, comprimento);
    qsizetype fim = std::clamp<qsizetype>(d.fim, 0, comprimento);
    // In a text of length 10, the range 4..4 becomes 4..5, while 10..10 and 20..25 both become
    // 9..10. A reversed range such as 6..3 becomes 6..7.
    if (inicio >= fim) {
      if (inicio < comprimento) {
        fim = inicio + 1;
      } else {
        inicio = comprimento - 1;
        fim = comprimento;
      }
    }
    marcas.append(MarcaDiagnostico{inicio, fim, static_cast<unsigned char>(d.erro ? 2 : 1)});
  }
  return marcas;
}

QTextCharFormat formatoDoTrecho(int classe, int nivel, const Paleta& paleta) {
  QTextCharFormat f;
  // Class 0 sets no foreground, which lets the caller's base colour show through.
  if (classe != 0)
    f.setForeground(corDaClasse(classe, paleta));
  if (classe == 1)
    f.setFontItalic(true);
  if (nivel >= 1) {
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    f.setUnderlineColor(nivel == 2 ? paleta.falha : paleta.aviso);
  }
  return f;
}

QList<Trecho> trechos(const unsigned char* classes, const unsigned char* niveis, qsizetype comprimento) {
  QList<Trecho> lista;
  const auto nivel = [&](qsizetype i) { return niveis ? niveis[i] : static_cast<unsigned char>(0); };
  // Classes 5 5 0 without severities give a piece of length 2 at 0 and one of length 1 at 2. A
  // length of 0 gives an empty list.
  for (qsizetype de = 0; de < comprimento;) {
    qsizetype ate = de + 1;
    while (ate < comprimento && classes[ate] == classes[de] && nivel(ate) == nivel(de))
      ++ate;
    lista.append(Trecho{de, ate - de, classes[de], nivel(de)});
    de = ate;
  }
  return lista;
}

QList<QTextLayout::FormatRange> realcar(QStringView texto, const Paleta& paleta) {
  const QList<unsigned char> classes = classesDeToken(texto);
  QList<QTextLayout::FormatRange> runs;
  for (const Trecho& t : trechos(classes.constData(), nullptr, classes.size()))
    runs.append(QTextLayout::FormatRange{static_cast<int>(t.inicio), static_cast<int>(t.comprimento),
                                         formatoDoTrecho(t.classe, 0, paleta)});
  return runs;
}
