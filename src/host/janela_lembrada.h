#pragma once

#include "host/posicao_janela.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

// Keeps the main window's size, place and maximised state in a small file of the user's config
// folder when the window closes or the program ends, and opens the window there at the next start, on the
// screens there are then (posicao_janela.h).
class JanelaLembrada : public QObject {
public:
  // `arquivo` is the settings file: by default "janela.ini" in the application's config folder.
  explicit JanelaLembrada(QWidget& janela, QString arquivo = arquivoPadrao());

  static QString arquivoPadrao();

  // Places the window before it is shown. Returns whether it is to be shown maximised.
  bool posicionar();
  // The state kept in the file; none when there is no readable one.
  std::optional<EstadoJanela> guardado() const;

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  void _guardar() const;

  QWidget& _janela;
  QString _arquivo;
};
