#pragma once

#include <QObject>
#include <QString>

class EstadoAtualizacao;

// Drives the updater without a person, for the installation test: set LUMORA_TESTE_ATUALIZACAO to
// a file and the program appends one JSON line per change of the updater's state to it, downloads
// a newer release as soon as it is offered and installs it once it is verified. Nothing else of
// the program changes.
class ConducaoDeTeste : public QObject {
  Q_OBJECT

public:
  static QString variavel() { return QStringLiteral("LUMORA_TESTE_ATUALIZACAO"); }
  // Attaches a conduction to `estado` when the variable names a file.
  static void seHouverVariavel(EstadoAtualizacao& estado);

  ConducaoDeTeste(EstadoAtualizacao& estado, QString diario);

private:
  void _registrar();
  void _agir();

  EstadoAtualizacao& _estado;
  QString _diario;
  bool _baixou = false;
};
