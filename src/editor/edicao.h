#pragma once

#include "editor/valor_editor.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The editing commands: pure functions from an editor value to a new one. Offsets are UTF-16
// code units; indentation is always two spaces. A command with nothing to do returns the value
// unchanged or, where the result is optional, nothing.
namespace edicao {

// One replacement: `remover` characters at `pos` (an offset into the text before any edit)
// give way to `inserir`. Lists of edits are in ascending `pos` order and never overlap.
struct Edicao {
  QString inserir;
  qsizetype pos = 0;
  qsizetype remover = 0;
};

// The lines a selection touches, from the start of the first to the end of the last
// (without its line break).
struct Bloco {
  qsizetype inicio = 0;
  qsizetype fim = 0;
};

enum class Estender { nao, sim };

// The closer of "(", "[", "{" and the three quotes (a quote closes itself).
std::optional<QChar> fechamentoDe(QChar abertura);

// Offset of the start of the line holding `offset`.
qsizetype inicioDaLinha(QStringView texto, qsizetype offset);
// Offset of the first "\n" at or after `offset`, or the text length.
qsizetype fimDaLinha(QStringView texto, qsizetype offset);
// The selection commands work on: the value's own when valid (clamped to the text), otherwise
// a caret at the end of the text.
Selecao selecaoAtual(const ValorEditor& valor);
Bloco blocoDeLinhas(const ValorEditor& valor);
// The text of the line block followed by "\n".
QString linhaAtual(const ValorEditor& valor);

// Applies the edits and carries the selection through them: an offset inside removed text
// moves to where the removal happened; one at a pure insertion moves past the inserted text.
ValorEditor aplicar(const ValorEditor& valor, const QList<Edicao>& edicoes);
// Replaces inicio..fim with `texto` and puts a caret after it.
ValorEditor substituir(const ValorEditor& valor, qsizetype inicio, qsizetype fim, const QString& texto);

ValorEditor novaLinha(const ValorEditor& valor);
ValorEditor inicioInteligente(const ValorEditor& valor, Estender estender);
ValorEditor selecionarLinha(const ValorEditor& valor);
std::optional<ValorEditor> proximaOcorrencia(const ValorEditor& valor);
// direcao > 0 indents by two spaces, otherwise outdents by up to two.
ValorEditor indentar(const ValorEditor& valor, int direcao);
ValorEditor alternarComentario(const ValorEditor& valor);
ValorEditor apagarLinhas(const ValorEditor& valor);
// direcao < 0 moves up, > 0 down; nothing at the first or last line.
std::optional<ValorEditor> moverLinhas(const ValorEditor& valor, int direcao);
ValorEditor copiarLinhas(const ValorEditor& valor, int direcao);

} // namespace edicao
