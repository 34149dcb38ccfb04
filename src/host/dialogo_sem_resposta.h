#pragma once

#include <QDialog>

#include <optional>

class QPushButton;

// Asked when another copy holds the data folder's lock but does not answer its call: open this
// copy anyway (it then takes the lock) or close it. Escape and the window's close button close.
class DialogoSemResposta : public QDialog {
  Q_OBJECT

public:
  // done() codes; Rejected (0) is "Fechar".
  static constexpr int abrirMesmoAssim = 2;

  // `dono` says who the lock file names, when it names someone.
  DialogoSemResposta(const QString& pastaDados, const std::optional<QString>& dono, QWidget* pai = nullptr);

  QPushButton* abrir() const { return _abrir; }
  QPushButton* fechar() const { return _fechar; }

private:
  QPushButton* _abrir;
  QPushButton* _fechar;
};
