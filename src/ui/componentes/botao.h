#pragma once

#include <QAbstractButton>

#include <functional>

class QPainter;
class QTimer;
struct Paleta;

enum class EstiloBotao {
  // Outlined in `borda`, text in `texto`.
  contorno,
  // Filled with `destaque`, text in `sobreDestaque`.
  primario,
  // Outlined in `borda`, text in `falha`.
  perigo,
};

// Where a button's icon stands beside its text.
enum class LadoIcone { antes, depois };

// A button drawn from the palette, with the corner radius of the screens. It runs its action when
// clicked or when Enter or Space is pressed on it; without an action it is disabled and greyed.
// It takes the keyboard focus by Tab only and then shows the focus ring; a click, or losing its
// action while focused, sends the keyboard back to the screen's working place (see foco.h). An icon (a
// Material icon name) may stand before or after its text, in the text's colour.
class Botao : public QAbstractButton {
  Q_OBJECT

public:
  Botao(const QString& texto, std::function<void()> acao, EstiloBotao estilo = EstiloBotao::contorno,
        QWidget* pai = nullptr);

  // An empty action disables the button.
  virtual void setAcao(std::function<void()> acao);
  bool temAcao() const { return static_cast<bool>(_acao); }
  EstiloBotao estilo() const { return _estilo; }
  void setEstilo(EstiloBotao estilo);
  // The lighter size of the header's controls: 12.5-point text, a lower body, less padding; or back
  // to the usual size.
  void setCompacto(bool compacto = true);
  bool compacto() const { return _compacto; }
  // An empty name removes the icon.
  void setIcone(const QString& icone, LadoIcone lado = LadoIcone::antes);
  const QString& icone() const { return _icone; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  // Runs the action; subclasses may intercept the click.
  virtual void _aoClicar();
  void _executar();
  // The button's body inside the room kept for the focus ring.
  QRectF _corpo() const;
  // The ring around `corpo` while the focus came from the keyboard.
  void _pintarFoco(QPainter& pintor, const Paleta& p, const QRectF& corpo) const;

  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool event(QEvent* e) override;

  // Room around the body for the keyboard-focus ring.
  static constexpr int margemFoco = 2;
  int _alturaCorpo = 34;
  int _recuo = 16;
  qreal _raio = 8;

private:
  std::function<void()> _acao;
  EstiloBotao _estilo;
  bool _compacto = false;
  QString _icone;
  LadoIcone _ladoIcone = LadoIcone::antes;
};

// The light button of the header: a `borda` outline, 12.5-point text in `texto`, a tooltip.
class BotaoFantasma : public Botao {
  Q_OBJECT

public:
  BotaoFantasma(const QString& texto, const QString& dica, std::function<void()> acao,
                QWidget* pai = nullptr);
};

// A button that asks for a second click: the first one arms it (its label changes and it turns
// red), a second one within four seconds disarms it and runs the action, and four seconds without
// one disarm it by itself.
class BotaoConfirmar : public Botao {
  Q_OBJECT

public:
  static constexpr int prazoMs = 4000;

  BotaoConfirmar(const QString& texto, const QString& textoArmado, std::function<void()> acao,
                 bool perigo = false, QWidget* pai = nullptr);

  bool armado() const { return _armado; }
  void setAcao(std::function<void()> acao) override;
  // As wide as the wider of its two labels: arming it moves nothing, so a second click lands on it.
  QSize sizeHint() const override;

protected:
  void _aoClicar() override;

private:
  void _armar(bool armado);

  QString _texto;
  QString _textoArmado;
  bool _perigo;
  bool _armado = false;
  QTimer* _prazo;
};

// A button showing only an icon (a Material icon name such as "arrow_back"), bare until the
// mouse is over it; its tooltip says what it does.
class BotaoIcone : public Botao {
  Q_OBJECT

public:
  BotaoIcone(const QString& icone, const QString& dica, std::function<void()> acao, QWidget* pai = nullptr);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;

  // Square on `superficie` with a `borda` outline instead of bare.
  bool _emQuadro = false;
  int _tamanhoIcone = 22;
};

// The small square arrow button of the deck: `superficie`, a `borda` outline, an 18-point icon.
class Seta : public BotaoIcone {
  Q_OBJECT

public:
  // `icone` is a Material icon name ("chevron_left").
  Seta(const QString& icone, std::function<void()> acao, QWidget* pai = nullptr);
};
