#pragma once

#include <QList>
#include <QWidget>

#include <array>

class Medidor;
class TreinoController;

// The training's counters: the reviews due and one chip per memory band (novo, curto, medio,
// longo) with its count, in a wrapping row. Compact, they are one chip: the reviews due, then per
// band a dot in its colour and its count, the bands named in the chip's tooltip.
class Contadores : public QWidget {
  Q_OBJECT

public:
  enum class Estilo {
    // The training header's: outlined pills, labels in the secondary colour.
    cabecalho,
    // The start page's: pills on `superficieAlt`, labels in the text colour, a dot in `destaque`
    // before the reviews due.
    cartao,
  };

  explicit Contadores(Estilo estilo, QWidget* pai = nullptr);

  void atualizar(const TreinoController& controlador);

  bool compacto() const { return _compacto; }
  void setCompacto(bool compacto);
  // From now on compacts itself wherever the full chips would take more than two rows.
  void setCompactarPelaLargura();
  // The width of the full chips in one row.
  int larguraCompleta() const;

  Medidor* pendentes() const { return _pendentes; }
  // The band chips: novo, curto, medio, longo.
  Medidor* faixa(int i) const { return _faixas.at(i); }
  Medidor* compactos() const { return _compactos; }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  QList<int> _larguras() const;
  void _compactarPara(int largura);

  Medidor* _pendentes;
  std::array<Medidor*, 4> _faixas{};
  Medidor* _compactos;
  bool _compacto = false;
  bool _pelaLargura = false;
};
