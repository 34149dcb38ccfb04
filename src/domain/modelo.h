#pragma once

#include "domain/valor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Aleatorio;

enum class Nivel { iniciante, intermediario, avancado };
enum class Linguagem { js, ts };
enum class Faixa { novo, curto, medio, longo };
enum class FaseSessao { aguardando, iniciando, ativa };
enum class EstadoTeste { pendente, ok, falha };
enum class TipoLinha { comando, saida, erro, sucesso };

QString rotulo(Nivel n);
QString rotulo(Linguagem l);
QString rotulo(Faixa f);
// "●" repeated (position + 1) times, then "○" for the rest of three.
QString barras(Nivel n);
// Member name as stored ("iniciante", …).
QString nome(Nivel n);
std::optional<Nivel> nivelPorNome(const QString& nome);
// Extension the user sees ("js", "ts") and of the file actually run ("mjs", "mts").
QString extensao(Linguagem l);
QString extensaoExecucao(Linguagem l);
// Label shown where every level is offered.
inline const QString rotuloTodos = QStringLiteral("Todos");

struct Teste {
  QString chamada;
  Valor esperado;
  bool oculto = false;
  std::optional<QString> rotulo;
  bool porSaida = false;

  friend bool operator==(const Teste&, const Teste&) = default;
};

// A rule of the statement that the learner's code must keep ("sem `Math.pow`"), checked on the
// code's syntax tree by the diagnostics server (tools/diagnosticos/restricoes.cjs).
struct RestricaoDoEnunciado {
  // What the code may not use: a member of a built-in object, however it is reached ("Math.pow");
  // an operator, with its compound assignment ("**"); or "texto", turning a value into text
  // (String(x), x.toString(), `${x}`, x + "", …) anywhere but in console output and thrown errors.
  QString proibido;
  // The statement's words for it, shown as "Regra do enunciado: " + mensagem + "." (mensagem
  // "sem `Math.pow`").
  QString mensagem;

  friend bool operator==(const RestricaoDoEnunciado&, const RestricaoDoEnunciado&) = default;
};

struct Variacao {
  QString funcao;
  QString enunciado;
  QString codigoInicial;
  QString dica;
  QString solucao;
  std::vector<Teste> testes;
  std::optional<QString> preambulo;
  // What the statement forbids, in its order.
  std::vector<RestricaoDoEnunciado> restricoes = {};

  friend bool operator==(const Variacao&, const Variacao&) = default;
};

struct Conceito {
  QString id;
  QString titulo;
  QString categoria;
  Nivel nivel = Nivel::iniciante;
  Linguagem linguagem = Linguagem::js;
  QStringList prerequisitos;
  std::function<Variacao(Aleatorio&)> gerar;
};

// Spaced-repetition state of one concept. Times are milliseconds since the epoch.
struct EstadoMemoria {
  EstadoMemoria() = default;
  explicit EstadoMemoria(QString id) : conceitoId(std::move(id)) {}

  QString conceitoId;
  double estabilidade = 0;
  double dificuldade = 5;
  qint64 repeticoes = 0;
  qint64 lapsos = 0;
  qint64 proximaRevisao = 0;
  std::optional<qint64> ultimaNota;

  friend bool operator==(const EstadoMemoria&, const EstadoMemoria&) = default;
};

Faixa faixa(const EstadoMemoria& e);

struct TesteNaTela {
  Teste teste;
  EstadoTeste estado = EstadoTeste::pendente;
  std::optional<QString> recebido;
};

struct LinhaTerminal {
  QString texto;
  TipoLinha tipo = TipoLinha::saida;

  friend bool operator==(const LinhaTerminal&, const LinhaTerminal&) = default;
};

struct Pontuacao {
  qint64 nota = 0;
  qint64 rating = 1;

  friend bool operator==(const Pontuacao&, const Pontuacao&) = default;
};

struct Fechamento {
  Pontuacao pontuacao;
  qint64 segundos = 0;
  Faixa faixaAntes = Faixa::novo;
  Faixa faixaDepois = Faixa::novo;
  qint64 proximaRevisao = 0;
  double estabilidade = 0;
  double dificuldade = 0;
};

// The open exercise.
struct Sessao {
  Sessao(Conceito c, qint64 s, Variacao v);

  Conceito conceito;
  qint64 semente = 0;
  Variacao variacao;
  FaseSessao fase = FaseSessao::aguardando;
  std::optional<qint64> inicio;
  std::vector<TesteNaTela> testes;
  qint64 falhas = 0;
  bool usouDica = false;
  bool viuSolucao = false;
  std::optional<Fechamento> fechamento;

  // funcao + "." + the extension the user sees (somar.js).
  QString nomeArquivo() const;
};

struct ResultadoTeste {
  bool ok = false;
  std::optional<QString> json;
  bool undef = false;
  std::optional<QString> error;
  // A value JSON cannot carry (a Map, a BigInt, a function…), in Node's inspection form.
  std::optional<QString> inspecao = std::nullopt;

  friend bool operator==(const ResultadoTeste&, const ResultadoTeste&) = default;
};

// Outcome of one Node.js run. (glibc defines stdout/stderr as macros naming themselves, so the
// member names are safe here.)
struct ResultadoExecucao {
  QString stdout;
  QString stderr;
  std::optional<QString> fatal;
  std::optional<std::vector<ResultadoTeste>> resultados;
  // A note on how the run ended (the program went on after its tests and was stopped).
  std::optional<QString> aviso = std::nullopt;
  // Why the code did not run at all (its folder could not be prepared), also in `fatal`. Nothing is
  // known of the code then, and nothing about it counts.
  std::optional<QString> impedimento = std::nullopt;
};

// One diagnostic of the TypeScript service; offsets are UTF-16 code units into the analysed text.
struct Diagnostico {
  qint64 inicio = 0;
  qint64 fim = 0;
  qint64 linha = 0;
  qint64 coluna = 0;
  QString mensagem;
  bool erro = true;
  qint64 codigo = 0;

  friend bool operator==(const Diagnostico&, const Diagnostico&) = default;
};
