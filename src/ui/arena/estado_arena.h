#pragma once

#include "arena/evento_arena.h"
#include "arena/fase.h"
#include "domain/modelo.h"
#include "runner/node_runner.h"
#include "ui/arena/conteudo_palco.h"
#include "ui/arena/reproducao.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class CodigoController;
class ServicoDiagnosticos;
class TreinoController;
struct OpcoesDiagnosticos;

// The arena screen's own state, beside the page and testable without a window: the open phase and
// the code left in each phase during the visit, the editor's text model and a diagnostics service
// of its own, the fight request, and the playback of a battle on a timer. The won phases, the
// sounds and the storing of a victory go through the training controller.
//
// `mudou` is emitted once per change of what the screen shows. Timers and requests end with the
// object: a battle or an analysis that answers after it is gone is dropped.
class EstadoArena : public QObject {
  Q_OBJECT

public:
  // What tests replace; the screen uses the defaults.
  struct Dependencias {
    // How the diagnostics server is found and run; null uses the application's defaults.
    std::shared_ptr<OpcoesDiagnosticos> diagnosticos;
    // Longest wait for the diagnostics before a fight; a late answer does not block it.
    std::chrono::milliseconds prazoDiagnosticos = std::chrono::seconds(3);
    // Time-out of one battle's Node.js process.
    std::chrono::milliseconds tempoBatalha = std::chrono::seconds(3);
    QString programaNode = QStringLiteral("node");
  };

  static constexpr std::chrono::milliseconds esperaDaAnalise{350};

  explicit EstadoArena(TreinoController& controlador, QObject* pai = nullptr);
  EstadoArena(TreinoController& controlador, Dependencias dependencias, QObject* pai = nullptr);
  // Shuts the diagnostics service down.
  ~EstadoArena() override;

  TreinoController& controlador() const { return _controlador; }
  CodigoController& codigo() const { return *_codigo; }
  ServicoDiagnosticos& diagnosticos() const { return *_diagnosticos; }

  // The open phase and its position in the catalogue.
  qsizetype posicao() const { return _fase; }
  const Fase& fase() const;
  Modo modo() const { return _modo; }
  bool verificando() const { return _verificando; }
  bool dicaAberta() const { return _dicaAberta; }
  bool rapido() const { return _rapido; }
  bool pausado() const { return _pausado; }
  const std::optional<ResultadoBatalha>& batalha() const { return _batalha; }
  qsizetype indiceEvento() const { return _indiceEvento; }
  // The code of the battle shown (what the live view shows and the error hints read).
  const QString& codigoDaBatalha() const { return _codigoDaBatalha; }
  const Cena& cena() const { return _cena; }
  // Milliseconds until the next playback step, or none when no step is pending.
  std::optional<int> passoPendente() const;

  // Derived values.
  // The battle's event at indiceEvento, or null.
  const EventoArena* eventoAtual() const;
  // The battle's roster, or the open phase's enemies without a battle.
  const std::vector<Unidade>& roster() const;
  bool liberada(qsizetype posicao) const;
  // The first phase not won, or the last one when all are.
  qsizetype primeiraAberta() const;
  // Phases of the catalogue among the won ones (ids outside it do not count).
  qsizetype vencidas() const;
  ConteudoPalco palco() const;

  // Operations.
  // Opens an unlocked phase with the code last left in it, or its starter code.
  void abrirFase(qsizetype posicao);
  void abrirDica();
  void restaurarCodigo();
  void alternarRapido();
  // Checks the code, runs a battle and starts its playback.
  QCoro::Task<> lutar();
  void alternarPausa();
  void pularParaFim();
  // Back to the editor from a battle.
  void editar();
  // Asks for the diagnostics of the editor's text; they reach the editor when it still shows it.
  QCoro::Task<std::optional<std::vector<Diagnostico>>> analisar();

Q_SIGNALS:
  void mudou();

private:
  void _aoEditar();
  void _agendar();
  void _passo();
  void _aplicar(qsizetype indice, bool silencioso);
  void _parar();
  void _limparBatalha();
  void _som(Som som);

  TreinoController& _controlador;
  Dependencias _dependencias;
  CodigoController* _codigo;
  ServicoDiagnosticos* _diagnosticos;
  NodeRunner _runner;
  QTimer _espera;
  QTimer _reproducao;
  qsizetype _fase = 0;
  // Counts phase changes, so a fight asked for in one phase is not shown in another.
  qint64 _aberturas = 0;
  QHash<QString, QString> _codigosPorFase;
  Modo _modo = Modo::editando;
  bool _verificando = false;
  bool _dicaAberta = false;
  bool _rapido = false;
  std::optional<ResultadoBatalha> _batalha;
  QString _codigoDaBatalha;
  qsizetype _indiceEvento = -1;
  bool _pausado = false;
  Cena _cena;
  QString _ultimoAnalisado;
};
