/*
 * Turns the outcome of the lock attempt into running, handing over or closing. Only semResposta
 * leads to the dialog, whose exec() loop also drives a one-second timer that calls tentarDeNovo().
 * Its resolvido signal, when it comes, closes the dialog in the learner's place, so the function
 * ends either with a retry's result or with a button's.
 */
#include "host/partida_unica.h"

#include "host/dialogo_sem_resposta.h"
#include "host/instancia_unica.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QTimer>

#include <optional>

namespace {

constexpr std::chrono::seconds intervaloDasTentativas{1};

// The toolkit's look before the dialog borrowed the application's theme.
class AparenciaGuardada {
public:
  AparenciaGuardada()
      : _paleta(QApplication::palette()), _fonte(QApplication::font()), _estilo(qApp->styleSheet()) {}
  ~AparenciaGuardada() {
    qApp->setStyleSheet(_estilo);
    QApplication::setFont(_fonte);
    QApplication::setPalette(_paleta);
  }
  AparenciaGuardada(const AparenciaGuardada&) = delete;
  AparenciaGuardada& operator=(const AparenciaGuardada&) = delete;

private:
  QPalette _paleta;
  QFont _fonte;
  QString _estilo;
};

} // namespace

Partida decidirPartida(InstanciaUnica& unica, const QString& pastaDados,
                       const std::function<void()>& aplicarTema, std::chrono::milliseconds prazo) {
  switch (unica.iniciar(prazo)) {
  case InstanciaUnica::Resultado::primeira:
  case InstanciaUnica::Resultado::semTrava: return Partida::rodar;
  case InstanciaUnica::Resultado::entregue: return Partida::entregue;
  case InstanciaUnica::Resultado::semResposta: break;
  }

  // Declared before the dialog and so destroyed after it: the old look comes back on each way out,
  // once the dialog is gone.
  const AparenciaGuardada aparencia;
  if (aplicarTema)
    aplicarTema();
  DialogoSemResposta dialogo(pastaDados, unica.dono());
  std::optional<InstanciaUnica::Resultado> resolvido;
  const QMetaObject::Connection ligacao =
      QObject::connect(&unica, &InstanciaUnica::resolvido, &dialogo, [&](InstanciaUnica::Resultado r) {
        resolvido = r;
        dialogo.accept();
      });
  QTimer insistir;
  insistir.setInterval(intervaloDasTentativas);
  QObject::connect(&insistir, &QTimer::timeout, &unica, &InstanciaUnica::tentarDeNovo);
  insistir.start();
  const int escolha = dialogo.exec();
  insistir.stop();
  QObject::disconnect(ligacao);

  // A retry that worked goes before the dialog's code: accept() makes exec() return 1, which the
  // next test would take for closing. After primeira the lock is already held, so tomar() is not
  // needed.
  if (resolvido)
    return *resolvido == InstanciaUnica::Resultado::entregue ? Partida::entregue : Partida::rodar;
  if (escolha != DialogoSemResposta::abrirMesmoAssim)
    return Partida::fechar;
  // Without a lock file of its own (the folder cannot be written) the copy still runs, as the
  // learner asked; its store then tells what is wrong with the folder.
  unica.tomar();
  return Partida::rodar;
}
