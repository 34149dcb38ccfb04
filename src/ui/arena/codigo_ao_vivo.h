#pragma once

#include <QScrollArea>
#include <QTextLayout>

#include <memory>
#include <vector>

class QVariantAnimation;
struct Paleta;

// The read-only view of the fought code that replaces the editor during a battle: numbered,
// highlighted lines on `superficieAlt`, with the line being executed lit (in the error colour for
// an error) and slightly enlarged while the others fade. It scrolls to keep the lit line in view.
class CodigoAoVivo : public QScrollArea {
  Q_OBJECT

public:
  static constexpr int alturaLinha = 22;
  static constexpr int msEscala = 260;
  static constexpr int msApagar = 200;
  static constexpr qreal escalaAcesa = 1.08;
  static constexpr qreal opacidadeApagada = 0.4;

  explicit CodigoAoVivo(QWidget* pai = nullptr);
  ~CodigoAoVivo() override;

  // The code, the lit line (from 1; 0 for none) and whether it is lit as an error.
  void definir(const QString& codigo, qint64 linha, bool erro);

  const QString& codigo() const;
  qint64 linhaAcesa() const;
  bool erro() const;
  // The moment's scale of line n (from 1) and the opacity of the lines that are not lit.
  qreal escalaDa(qint64 linha) const;
  qreal opacidadeDasOutras() const;

protected:
  void changeEvent(QEvent* e) override;

private:
  class Linhas;
  Linhas* _linhas;
};
