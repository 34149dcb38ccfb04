#pragma once

#include "ui/curso/transicao.h"

#include <QTextDocument>
#include <QWidget>

#include <utility>

class Pastilha;
struct Passo;

// The narration's paragraph, with code spans and bold as every marked text: when it changes, the
// old text fades out while the new one fades in over 250 ms. Its height is the new text's.
class TextoEsmaecido : public QWidget {
  Q_OBJECT

public:
  static constexpr int duracaoMs = 250;

  explicit TextoEsmaecido(qreal tamanho, QWidget* pai = nullptr);

  const QString& texto() const { return _texto; }
  // `esmaecer` false shows the text at once.
  void setTexto(const QString& texto, bool esmaecer);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largura) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void _montar(QTextDocument& doc, const QString& texto) const;
  QTextDocument& _atual() { return _documentos[_indice]; }
  const QTextDocument& _atual() const { return _documentos[_indice]; }
  QTextDocument& _saindo() { return _documentos[1 - _indice]; }

  qreal _tamanho;
  QString _texto;
  QString _anterior;
  // The text shown and the one leaving; they swap roles at each change.
  QTextDocument _documentos[2];
  int _indice = 0;
  Transicao _troca{1, duracaoMs, QEasingCurve::Linear};
  Animador _animador;
};

// The visualiser's top bar: the step counter k/N, the repetition badge when the step has one, and
// the narration, which fades from the old text to the new one when the step changes.
class Narracao : public QWidget {
  Q_OBJECT

public:
  explicit Narracao(QWidget* pai = nullptr);

  // Shows step `indice` of `total`; `identidade` (seed and step index) tells a new step.
  void mostrar(const Passo& passo, int indice, int total, std::pair<int, int> identidade);

  Pastilha* contador() const { return _contador; }
  // Hidden while the step has no repetition badge.
  Pastilha* volta() const { return _volta; }
  TextoEsmaecido* texto() const { return _texto; }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  Pastilha* _contador;
  Pastilha* _volta;
  TextoEsmaecido* _texto;
  std::pair<int, int> _identidade{-1, -1};
};
