#pragma once

#include <QObject>
#include <QString>

class EstadoAtualizacao;

// Drives the updater of an installed program without a person, for the installation test. It is
// built only into the test copy of the application library (never into a package): loaded with
// LUMORA_TESTE_ATUALIZACAO naming a file, it appends one JSON line per change of the updater's state
// to that file, downloads a newer release as soon as it is offered and installs it once it is
// verified, as if the notice's two buttons had been pressed.
class ConducaoDeTeste : public QObject {
  Q_OBJECT

public:
  static QString variavel() { return QStringLiteral("LUMORA_TESTE_ATUALIZACAO"); }

  ConducaoDeTeste(EstadoAtualizacao& estado, QString diario);

private:
  void _registrar();
  void _agir();

  EstadoAtualizacao& _estado;
  QString _diario;
  bool _baixou = false;
};
