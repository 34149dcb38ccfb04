#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibrary>
#include <QMainWindow>

#include <cstdio>

namespace {

using Entrada = bool (*)(QMainWindow*);

int falhar(const QString& mensagem) {
  std::fprintf(stderr, "lumora: %s\n", qUtf8Printable(mensagem));
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumora"));

  const QString caminho = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("data/libapp.so"));
  QLibrary biblioteca(caminho);
  if (!biblioteca.load())
    return falhar(QStringLiteral("não foi possível carregar %1: %2").arg(caminho, biblioteca.errorString()));
  const auto entrada = reinterpret_cast<Entrada>(biblioteca.resolve("lumora_entrada"));
  if (!entrada)
    return falhar(QStringLiteral("%1 não tem o ponto de entrada lumora_entrada").arg(caminho));

  QMainWindow janela;
  janela.setWindowTitle(QStringLiteral("Lumora"));
  janela.resize(1440, 900);
  janela.move(10, 10);
  janela.setWindowIcon(QIcon(
      QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("data/assets/icone/lumora-256.png"))));
  if (!entrada(&janela))
    return falhar(QStringLiteral("o aplicativo não pôde ser iniciado"));
  janela.show();
  return QApplication::exec();
}
