#pragma once

#include "passos/gravacao.h"
#include "passos/narracao_passos.h"
#include "passos/tabelas_passos.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QJsonArray;
class QJsonObject;

// How a recorded run ended, as the run's supervisor saw it.
struct DesfechoDaExecucao {
  // The run's time limit stopped it: the message to show.
  std::optional<QString> tempoEsgotado;
  // An error nobody caught ended it: Node's line ("TypeError: …"), when the recording itself does
  // not say (the program did not start).
  std::optional<QString> erro;
  // Where that error is, when no step says it (the program did not start: a syntax error).
  Posicao posicaoDoErro;
};

// The hint in Portuguese for an error line, when there is one.
using DicaDeErro = std::function<std::optional<QString>(const QString&)>;

// Reads a recorded run: the JSON lines the recording runtime wrote, one step each, into the steps
// the visualiser replays, each with its whole state (stack and bindings, reachable boxes, console,
// what waits to resume), which names changed and its narration.
class LeitorPassos {
public:
  LeitorPassos(TabelasPassos tabelas, int limite, DicaDeErro dica = {});

  // One line of the run's channel; a line that is not a step (or not JSON) is ignored.
  void ler(QByteArrayView linha);
  // Every line of `canal`.
  void lerTudo(QByteArrayView canal);
  // The recording, closed by a step that says how the run ended.
  Gravacao concluir(QString codigo, std::optional<int> linhaChamada, const DesfechoDaExecucao& desfecho);

private:
  struct InfoQuadro {
    int funcao = -1;
    QString rotulo;
    // The loops the frame is in, outermost first, with the turns counted.
    std::vector<std::pair<int, int>> lacos;
  };
  struct Final {
    int codigo = 0;
    int posicao = -1;
    bool exit = false;
    bool limite = false;
    // The error that ended the program, as the runtime saw it leave.
    std::optional<QString> erro;
  };

  // What one step's reading gathers: the boxes as they were, the bindings' values by key, the
  // changes told, the frames sent unchanged, the call's arguments as written.
  struct Leitura {
    TabelaCaixas anteriores;
    QHash<QString, ValorPasso> valores;
    std::vector<Mudanca> mudancas;
    std::map<int, std::shared_ptr<const Quadro>> mantidos;
    QString argumentos;
  };

  void _passo(const QJsonObject& o);
  void _fim(const QJsonObject& o);
  // The bindings of one scope, each marked changed against the step before (and told, when
  // `narrar`); their keys and values also go to `chaves` when given.
  std::vector<Vinculo> _vinculos(Leitura& leitura, const QJsonArray& lista, const QString& prefixo,
                                 bool narrar, std::vector<std::pair<QString, ValorPasso>>* chaves);
  // One frame of the stack; a frame sent by its id alone comes back as a mark, its last version in
  // leitura.mantidos. None for a frame never read.
  std::optional<Quadro> _quadro(Leitura& leitura, const QJsonObject& q, bool topo);
  // The label of a call ("somar(2, 3)"), from its arguments (or its parameters), kept for the
  // frame; returns the arguments as written.
  QString _rotularChamada(const Quadro& topo, const FuncaoInstrumentada& funcao, bool comArgumentos,
                          std::vector<ValorPasso>& argumentos);
  void _lerFila(const QJsonArray& fila);
  int _volta(InfoQuadro& quadro, TipoPasso tipo, int posicao, bool verdadeiro);

  TabelasPassos _tabelas;
  int _limite;
  DicaDeErro _dica;
  TabelaCaixas _caixas;
  QString _console;
  std::vector<Espera> _fila;
  // The last version of a frame read in full, its changes unmarked, and its bindings' keys.
  struct QuadroMantido {
    std::shared_ptr<const Quadro> quadro;
    std::vector<std::pair<QString, ValorPasso>> chaves;
  };

  std::map<int, InfoQuadro> _quadros;
  std::map<int, QuadroMantido> _quadrosMantidos;
  QHash<QString, ValorPasso> _valores;
  std::vector<PassoGravado> _passos;
  std::optional<Final> _final;
};
