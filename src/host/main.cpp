#include "host/instancia_unica.h"
#include "host/janela_lembrada.h"
#include "host/partida_unica.h"
#include "host/sinais.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibrary>
#include <QMainWindow>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace {

using Entrada = bool (*)(QMainWindow*);

int falhar(const QString& mensagem) {
  std::fprintf(stderr, "lumora: %s\n", qUtf8Printable(mensagem));
  return 1;
}

// While the toolkit starts, a fatal message (no display, no platform plugin) means the window
// cannot be had: end with the program's failure code instead of an abort.
void mensagemDaPartida(QtMsgType tipo, const QMessageLogContext&, const QString& mensagem) {
  std::fprintf(stderr, "%s\n", qUtf8Printable(mensagem));
  if (tipo == QtFatalMsg) {
    std::fflush(stderr);
    std::_Exit(1);
  }
}

// Brings the window to the front when another start asked for it. Where the desktop does not let
// a program take the focus, the window at least asks for attention.
void mostrar(QMainWindow& janela) {
  janela.setWindowState((janela.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  janela.show();
  janela.raise();
  janela.activateWindow();
  QApplication::alert(&janela);
}

} // namespace

int main(int argc, char** argv) {
  const QtMessageHandler anterior = qInstallMessageHandler(mensagemDaPartida);
  QApplication aplicacao(argc, argv);
  qInstallMessageHandler(anterior);
  QApplication::setApplicationName(QStringLiteral("Lumora"));
  QApplication::setDesktopFileName(QStringLiteral("lumora"));

  const QDir pasta(QApplication::applicationDirPath());
  const QString caminho = pasta.filePath(QStringLiteral("data/libapp.so"));
  QLibrary biblioteca(caminho);
  if (!biblioteca.load())
    return falhar(QStringLiteral("não foi possível carregar %1: %2").arg(caminho, biblioteca.errorString()));
  const auto entrada = reinterpret_cast<Entrada>(biblioteca.resolve("lumora_entrada"));
  if (!entrada)
    return falhar(QStringLiteral("%1 não tem o ponto de entrada lumora_entrada").arg(caminho));

  // Two copies on one data folder would overwrite each other's progress: a later start hands
  // over to the running one, or asks the learner when that one does not answer.
  const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  InstanciaUnica unica(dados);
  switch (decidirPartida(unica, dados, reinterpret_cast<void (*)()>(biblioteca.resolve("lumora_tema")))) {
  case Partida::entregue: return 0;
  case Partida::fechar:
    return falhar(
        QStringLiteral("outra cópia do Lumora usa %1 e não respondeu").arg(QDir::toNativeSeparators(dados)));
  case Partida::rodar: break;
  }

  QMainWindow janela;
  janela.setWindowTitle(QStringLiteral("Lumora"));
  janela.setWindowIcon(QIcon(pasta.filePath(QStringLiteral("data/assets/icone/lumora-256.png"))));
  JanelaLembrada lembranca(janela);
  const bool maximizada = lembranca.posicionar();
  if (!entrada(&janela))
    return falhar(QStringLiteral("o aplicativo não pôde ser iniciado"));
  QObject::connect(&unica, &InstanciaUnica::mostrarPedido, &janela, [&janela] { mostrar(janela); });

  // A termination request from the session is a close like the window's own button.
  FechamentoPorSinal fechamento(janela);
  if (!fechamento.instalar())
    return falhar(QStringLiteral("não foi possível preparar o encerramento por sinal"));

  // Everything is built and laid out before the window maps, so its first frame is the whole screen.
  janela.ensurePolished();
  if (maximizada)
    janela.showMaximized();
  else
    janela.show();
  return QApplication::exec();
}
