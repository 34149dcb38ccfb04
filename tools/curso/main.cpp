// lumora-curso: prints a lesson's example script as readable text.
//   lumora-curso LICAO SEMENTE    every step of lesson LICAO (an id such as "while") for that seed
#include "../console.h"
#include "curso/licoes.h"
#include "domain/aleatorio.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

// Continuation lines line up under the first value of a labelled row.
const QString recuo(11, u' ');

// Two spaces plus a name padded to 9 make 11 columns, the width of recuo; change one and the other
// must follow. "memória" has 7 letters and gets 2 spaces of padding. A name longer than 9 is not
// cut and would push its value to the right.
void rotulo(const QString& nome, const QString& valor) {
  saida() << "  " << nome.leftJustified(9) << valor << '\n';
}

// A step on one line gives "linha 4"; one from 4 to 6 gives "linhas 4–6".
QString linhas(const Passo& p) {
  return p.linha == p.ate ? QStringLiteral("linha %1").arg(p.linha)
                          : QStringLiteral("linhas %1–%2").arg(p.linha).arg(p.ate);
}

void memoria(const Passo& p) {
  if (p.variaveis.empty()) {
    rotulo(QStringLiteral("memória"), QStringLiteral("(vazia)"));
    return;
  }
  // Only the first variable carries the label; the others start at recuo so that the values form
  // one column.
  bool primeira = true;
  for (const auto& [nome, v] : p.variaveis) {
    QString t = nome + QStringLiteral(" = ") + v.valor + QStringLiteral(" · ") + v.tipo;
    if (v.escopo)
      t += QStringLiteral(" · escopo ") + *v.escopo;
    if (v.mudou)
      t += QStringLiteral(" · mudou");
    if (primeira)
      rotulo(QStringLiteral("memória"), t);
    else
      saida() << recuo << t << '\n';
    primeira = false;
  }
}

void colecao(const Colecao& c) {
  QStringList itens;
  for (int i = 0; i < c.itens.size(); ++i) {
    const QString item = QStringLiteral("[%1] %2").arg(i).arg(c.itens[i]);
    // The current item is wrapped in guillemets: items 7 and 9 with atual 1 print as "[0] 7 · «[1]
    // 9»". When atual matches no index, nothing is marked.
    itens << (c.atual == i ? QStringLiteral("«") + item + QStringLiteral("»") : item);
  }
  rotulo(QStringLiteral("array"), c.nome + QStringLiteral(": ") + itens.join(QStringLiteral(" · ")));
}

void console(const QStringList& linhasConsole) {
  if (linhasConsole.isEmpty()) {
    rotulo(QStringLiteral("console"), QStringLiteral("(nada impresso ainda)"));
    return;
  }
  for (int i = 0; i < linhasConsole.size(); ++i) {
    if (i == 0)
      rotulo(QStringLiteral("console"), QStringLiteral("> ") + linhasConsole[i]);
    else
      saida() << recuo << "> " << linhasConsole[i] << '\n';
  }
}

void imprimir(int indice, const Licao& l, qint64 semente, const Roteiro& r) {
  saida() << "Lição " << indice + 1 << " · " << l.id << " · " << l.titulo << " · semente " << semente
          << "\n\n";
  // The listing is numbered from 1 and printed once, before the steps, whose headings refer to
  // code by line number.
  const QStringList codigo = r.codigo.split(u'\n');
  for (int i = 0; i < codigo.size(); ++i)
    saida() << QString::number(i + 1).rightJustified(4) << "  " << codigo[i] << '\n';
  const int total = static_cast<int>(r.passos.size());
  for (int k = 0; k < total; ++k) {
    const Passo& p = r.passos[static_cast<size_t>(k)];
    saida() << "\nPasso " << k + 1 << '/' << total << " · " << linhas(p);
    if (p.volta)
      saida() << " · ↻ " << *p.volta;
    saida() << '\n';
    rotulo(QStringLiteral("narração"), p.texto);
    if (p.avalia)
      rotulo(QStringLiteral("avalia"), *p.avalia);
    memoria(p);
    rotulo(QStringLiteral("pilha"), p.pilha.join(QStringLiteral(" › ")));
    if (p.colecao)
      colecao(*p.colecao);
    console(p.console);
  }
}

// The ids are read from the lesson table, so the help text follows any lesson added or renamed
// there.
int uso() {
  QStringList ids;
  for (const Licao& l : licoes())
    ids << l.id;
  erro() << "uso: lumora-curso LICAO SEMENTE\n"
            "lições: "
         << ids.join(QStringLiteral(", ")) << '\n';
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() != 2)
    return uso();
  const auto indice = indiceLicao(args[0]);
  if (!indice) {
    erro() << "lição desconhecida: " << args[0] << '\n';
    return uso();
  }
  bool ok = false;
  const qint64 semente = args[1].toLongLong(&ok);
  // Negative seeds are refused before the cast to std::uint64_t below, which would turn them into
  // huge positive ones.
  if (!ok || semente < 0) {
    erro() << "semente inválida: " << args[1] << '\n';
    return 2;
  }
  const Licao& l = licoes()[static_cast<size_t>(*indice)];
  // A lesson can hold several animations, and each is printed in block order. Each gets a new
  // source with the same seed, so its script does not depend on how many numbers an earlier block
  // drew. A lesson with no animation prints nothing and still ends with status 0.
  for (const Bloco& b : l.blocos)
    if (const auto* animacao = std::get_if<BlocoAnimacao>(&b)) {
      Aleatorio fonte(static_cast<std::uint64_t>(semente));
      imprimir(*indice, l, semente, animacao->gerador(fonte));
    }
  return 0;
}
