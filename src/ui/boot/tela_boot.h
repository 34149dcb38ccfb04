#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;
class QTimer;
class TreinoController;
class VisaoBoot;
class Varredura;
struct Sessao;

// The retro computer screen between opening an exercise and working on it. While the session waits
// it shows the exercise as a cartridge with a start button; the button, Enter, keypad Enter or Space
// starts the session (`iniciarAtividade`) and prints the boot script one line every 140 ms with a
// progress bar; 350 ms after the last line it hands the exercise over (`concluirBoot`). Each exercise
// gets a screen of its own. It is the working place of the keyboard while shown.
class TelaBoot : public QWidget {
  Q_OBJECT

public:
  TelaBoot(TreinoController& controlador, std::shared_ptr<const Sessao> sessao, QWidget* pai = nullptr);
  ~TelaBoot() override;

  const std::shared_ptr<const Sessao>& sessao() const { return _sessao; }
  // The boot script, computed when first needed and fixed from then on.
  const QStringList& roteiro();
  // Script lines printed so far.
  const QStringList& linhas() const { return _linhas; }
  // The blinking block is visible.
  bool cursor() const { return _cursor; }
  // The progress bar's text for the lines printed so far.
  QString barra();
  // The boot log is on screen (the session left `aguardando`).
  bool rodando() const;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  // Shown or its window activated, the screen takes the keyboard focus.
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  QWidget* _montarEspera();
  void _iniciar();
  void _rodar();
  void _imprimir();
  void _piscar();
  void _mostrar();

  TreinoController& _controlador;
  std::shared_ptr<const Sessao> _sessao;
  std::optional<QStringList> _roteiro;
  QStringList _linhas;
  bool _cursor = true;

  QTimer* _pisca;
  QTimer* _linha;
  QStackedLayout* _vistas;
  QWidget* _espera;
  VisaoBoot* _log;
  QLabel* _pressione = nullptr;
  Varredura* _varredura;
};
