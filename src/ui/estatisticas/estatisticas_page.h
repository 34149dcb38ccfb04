#pragma once

#include "estatisticas/estatisticas.h"

#include <QWidget>

#include <optional>

class AvisoDispensavel;
class Botao;
class BotaoIcone;
class CalendarioAnual;
class ExportadorCsv;
class Girador;
class GraficoEvolucao;
class GraficoPrevisao;
class Painel;
class PainelCalibracao;
class QBoxLayout;
class QScrollArea;
class QStackedLayout;
class ResumoEstatisticas;
class Rotulo;
class TabelaConceitos;
class TabelaRetencao;
class TreinoController;

// The statistics screen: what the learner remembers, what is coming and whether the schedule holds
// for them. A header with the way back and "Exportar revisões (CSV)", then, in a scrolling column,
// the summary, the retention table and the calibration chart, the evolution and forecast charts,
// the year's calendar and the concept table; pairs stand side by side when the page is wide.
// Everything is read from the store file and worked out when the page opens, and again when the
// controller changes. While the controller starts it shows a progress indicator; a start-up error
// or a store that cannot be read shows only its message.
class EstatisticasPage : public QWidget {
  Q_OBJECT

public:
  // Below this width the pairs of panels stand one above the other.
  static constexpr int larguraParaPares = 1100;

  explicit EstatisticasPage(TreinoController& controlador, QWidget* pai = nullptr);

  Girador* carregando() const { return _carregando; }
  Rotulo* erro() const { return _erro; }
  QWidget* conteudo() const { return _conteudo; }
  BotaoIcone* voltar() const { return _voltar; }
  Botao* exportar() const { return _exportar; }
  AvisoDispensavel* aviso() const { return _aviso; }
  ResumoEstatisticas* resumo() const { return _resumo; }
  TabelaRetencao* retencao() const { return _retencao; }
  PainelCalibracao* calibracao() const { return _calibracao; }
  GraficoEvolucao* evolucao() const { return _evolucao; }
  GraficoPrevisao* previsao() const { return _previsao; }
  CalendarioAnual* calendario() const { return _calendario; }
  TabelaConceitos* conceitos() const { return _conceitos; }
  // The figures shown; none before the first reading or after a failed one.
  const std::optional<Estatisticas>& estatisticas() const { return _estatisticas; }
  // The pairs of panels stand side by side.
  bool emPares() const { return _emPares; }

  // Writes every review as CSV to `destino` in the background (what the button does once the
  // learner picked the file); the notice says how it went.
  void exportarPara(const QString& destino);

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  QWidget* _montarCabecalho();
  QWidget* _montarConteudo();
  Painel* _painel(const QString& titulo, QWidget* corpo);
  void _atualizar();
  void _recarregar();
  void _arrumar();
  void _escolherArquivo();
  void _abrirConceito(const QString& id);

  TreinoController& _controlador;
  QStackedLayout* _estados;
  Girador* _carregando;
  Rotulo* _erro;
  QWidget* _pagina = nullptr;
  QScrollArea* _rolagem = nullptr;
  QWidget* _conteudo = nullptr;
  BotaoIcone* _voltar = nullptr;
  Rotulo* _relogio = nullptr;
  Botao* _exportar = nullptr;
  AvisoDispensavel* _aviso = nullptr;
  ResumoEstatisticas* _resumo = nullptr;
  TabelaRetencao* _retencao = nullptr;
  PainelCalibracao* _calibracao = nullptr;
  GraficoEvolucao* _evolucao = nullptr;
  GraficoPrevisao* _previsao = nullptr;
  CalendarioAnual* _calendario = nullptr;
  TabelaConceitos* _conceitos = nullptr;
  QBoxLayout* _primeiroPar = nullptr;
  QBoxLayout* _segundoPar = nullptr;
  ExportadorCsv* _exportador;
  std::optional<Estatisticas> _estatisticas;
  bool _emPares = true;
  bool _recargaPedida = false;
};

// Opens the statistics screen on top of the screen stack that holds `lugar` (or that `lugar`
// is). Returns the new screen, or null when `lugar` is in no screen stack.
EstatisticasPage* abrirEstatisticas(QWidget* lugar, TreinoController& controlador);
