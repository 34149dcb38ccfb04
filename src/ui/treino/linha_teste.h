#pragma once

#include "domain/modelo.h"
#include "ui/componentes/caixa.h"

#include <functional>
#include <optional>

class Botao;
class QVBoxLayout;
class Rotulo;

// One test in the validator's list: a numbered disc that turns into a check or a cross, and the
// test itself (its expression, what was expected and, when it failed, what came back), or only
// "Teste oculto" for a hidden test that has not failed while hidden tests are not revealed. Once the
// test has an outcome and is shown in full, "Passo a passo" steps through its call (when the owner
// gave the action).
class LinhaTeste : public Caixa {
  Q_OBJECT

public:
  explicit LinhaTeste(QWidget* pai = nullptr);

  // Rebuilds the line's texts only when something shown changed.
  void mostrar(int indice, const TesteNaTela& teste, bool revelados);

  // What "Passo a passo" does; none hides it.
  void setPassoAPasso(std::function<void()> acao);
  Botao* passoAPasso() const { return _passoAPasso; }

  // The test is shown in full (not as "Teste oculto").
  bool completo() const { return _completo; }
  // Every text shown, top to bottom, for whoever reads the line without looking at it.
  QStringList textos() const;

private:
  class Disco;
  struct Mostrado {
    int indice = 0;
    TesteNaTela teste;
    bool revelados = false;
  };

  void _montar();
  void _mostrarPassoAPasso();
  Rotulo* _texto(const QString& texto, const QFont& fonte, Tinta tinta);
  void _bloco(const QString& texto);

  Disco* _disco;
  QWidget* _conteudo;
  QVBoxLayout* _coluna;
  Botao* _passoAPasso;
  std::optional<Mostrado> _mostrado;
  bool _completo = false;
};
