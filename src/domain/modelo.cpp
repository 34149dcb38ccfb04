/*
 * Maps the domain enums to display, storage and file name texts, sorts a memory state into a band,
 * and sets up a session from an exercise. The switches over enums return an empty string for a
 * value outside the enum.
 */
#include "domain/modelo.h"

QString rotulo(Nivel n) {
  switch (n) {
  case Nivel::iniciante: return QStringLiteral("Iniciante");
  case Nivel::intermediario: return QStringLiteral("Intermediário");
  case Nivel::avancado: return QStringLiteral("Avançado");
  }
  return {};
}

QString rotulo(Linguagem l) {
  return l == Linguagem::ts ? QStringLiteral("TypeScript") : QStringLiteral("JavaScript");
}

QString rotulo(Faixa f) {
  switch (f) {
  case Faixa::novo: return QStringLiteral("Novo");
  case Faixa::curto: return QStringLiteral("Curto prazo");
  case Faixa::medio: return QStringLiteral("Médio prazo");
  case Faixa::longo: return QStringLiteral("Longo prazo");
  }
  return {};
}

QString barras(Nivel n) {
  const int posicao = static_cast<int>(n);
  // Relies on Nivel having three members numbered 0 to 2: intermediario is 1, so it gives two
  // filled circles and one empty.
  return QString(posicao + 1, u'●') + QString(2 - posicao, u'○');
}

QString nome(Nivel n) {
  switch (n) {
  case Nivel::iniciante: return QStringLiteral("iniciante");
  case Nivel::intermediario: return QStringLiteral("intermediario");
  case Nivel::avancado: return QStringLiteral("avancado");
  }
  return {};
}

std::optional<Nivel> nivelPorNome(const QString& texto) {
  // Searching through nome keeps the spellings in one place. The match is case-sensitive, and a
  // new level must be added to this list too.
  for (const Nivel n : {Nivel::iniciante, Nivel::intermediario, Nivel::avancado})
    if (nome(n) == texto)
      return n;
  return std::nullopt;
}

QString extensao(Linguagem l) {
  return l == Linguagem::ts ? QStringLiteral("ts") : QStringLiteral("js");
}

QString extensaoExecucao(Linguagem l) {
  return l == Linguagem::ts ? QStringLiteral("mts") : QStringLiteral("mjs");
}

// Zero repetitions wins over any stability. The limits belong to the band above: 1 is already
// medio, and 21 is already longo.
Faixa faixa(const EstadoMemoria& e) {
  if (e.repeticoes == 0)
    return Faixa::novo;
  if (e.estabilidade < 1)
    return Faixa::curto;
  if (e.estabilidade < 21)
    return Faixa::medio;
  return Faixa::longo;
}

Sessao::Sessao(Conceito c, qint64 s, Variacao v)
    : conceito(std::move(c)), semente(s), variacao(std::move(v)) {
  // Reads the member, not the parameter v, which has already been moved from.
  for (const Teste& t : variacao.testes)
    testes.push_back(TesteNaTela{t, EstadoTeste::pendente, std::nullopt});
}

QString Sessao::nomeArquivo() const {
  return variacao.funcao + u'.' + extensao(conceito.linguagem);
}
