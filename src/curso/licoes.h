#pragma once

#include "curso/roteiro.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class Aleatorio;

// A text of the lesson page: paragraphs separated by an empty line, lines starting with "- "
// are bullets, backticks mark code and double asterisks bold.
struct BlocoTexto {
  QString texto;
};

// The lesson's animated example: a generator from a seeded source to a step script.
struct BlocoAnimacao {
  std::function<Roteiro(Aleatorio&)> gerador;
};

// Catalogue concepts to practise in the trainer.
struct BlocoPratica {
  QStringList idsConceitos;
};

using Bloco = std::variant<BlocoTexto, BlocoAnimacao, BlocoPratica>;

// One lesson of the course. Every lesson has four blocks: introduction, animation, key points,
// practice.
struct Licao {
  QString id;
  QString modulo;
  QString titulo;
  QString resumo;
  std::vector<Bloco> blocos;
};

// The ten lessons in course order (position + 1 is the lesson number), built once.
const std::vector<Licao>& licoes();
// The position of the lesson with this id.
std::optional<int> indiceLicao(const QString& id);
// How many lessons of the list have their id in `concluidas`; other ids do not count.
int contarConcluidas(const QStringList& concluidas);
// The first lesson, in course order, whose id is not in `concluidas`; none when all are.
std::optional<int> primeiraPendente(const QStringList& concluidas);
// The distinct modules in lesson order.
const QStringList& modulosCurso();
