#pragma once

#include "ui/arena/conteudo_palco.h"

#include <QWidget>

#include <optional>

class BotaoRotulado;
class EfeitoEntrada;
class Rotulo;
class QVariantAnimation;

// The end of a battle over the whole stage, darkened: the result in its colour ("VITÓRIA!",
// "ERRO NO CÓDIGO" or "DERROTA"), the reason, "Editar código" and, after a victory below the last
// phase, "Próxima fase". It enters with a slight overshoot, fading in and growing, and takes the
// keys: Enter then goes on to the next phase, or back to the code.
class FaixaFinal : public QWidget {
  Q_OBJECT

public:
  static constexpr int msEntrada = 450;

  explicit FaixaFinal(QWidget* pai = nullptr);

  // Shows the band for `dados`; a band that was hidden enters anew.
  void mostrar(const DadosFaixa& dados);

  const std::optional<DadosFaixa>& dados() const { return _dados; }
  QString titulo() const;
  QColor cor() const;
  Rotulo* rotuloTitulo() const { return _titulo; }
  Rotulo* rotuloTexto() const { return _texto; }
  BotaoRotulado* editar() const { return _editar; }
  BotaoRotulado* proxima() const { return _proxima; }
  bool entrando() const;
  qreal progresso() const;

Q_SIGNALS:
  void editarPedido();
  void proximaPedida();

protected:
  void paintEvent(QPaintEvent* e) override;
  void hideEvent(QHideEvent* e) override;

private:
  void _entrar();

  std::optional<DadosFaixa> _dados;
  QWidget* _conteudo;
  Rotulo* _titulo;
  Rotulo* _texto;
  BotaoRotulado* _editar;
  BotaoRotulado* _proxima;
  QVariantAnimation* _entrada;
  EfeitoEntrada* _efeito = nullptr;
};
