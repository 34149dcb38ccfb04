#pragma once

#include <QWidget>

class EstadoAtualizacao;
class QLabel;
class QProgressBar;
class QPushButton;

// The highlighted box that offers a newer version: its release notes, the download with its
// progress, and the final step that installs and restarts; in a system package's installation, the
// release's page to download it from by hand. It takes no room unless a newer release
// is known and the stage is available, downloading, ready or failed.
class AvisoAtualizacao : public QWidget {
  Q_OBJECT

public:
  explicit AvisoAtualizacao(EstadoAtualizacao& estado, QWidget* pai = nullptr);

protected:
  void paintEvent(QPaintEvent* evento) override;
  void changeEvent(QEvent* evento) override;

private:
  void _atualizar();
  void _estilizar();
  void _baixarOuAbrir();

  EstadoAtualizacao& _estado;
  // Whether the release notes are unfolded.
  bool _novidadesAbertas = false;
  // Whether the release's page could not be opened in the browser.
  bool _navegadorFalhou = false;

  QLabel* _icone;
  QLabel* _titulo;
  QPushButton* _novidades;
  QWidget* _blocoProgresso;
  QLabel* _textoProgresso;
  QProgressBar* _barra;
  QPushButton* _instalar;
  QPushButton* _baixar;
  QLabel* _erro;
  QLabel* _aviso;
  QWidget* _caixaNotas;
  QLabel* _notas;
};
