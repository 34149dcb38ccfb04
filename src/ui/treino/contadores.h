#pragma once

#include <QList>
#include <QWidget>

#include <array>

class Medidor;
class TreinoController;

// The training's counters: the reviews due and one chip per memory band (novo, curto, medio,
// longo) with its count, in a wrapping row. Where room is short the bands join into one chip, a dot
// in each band's colour and its count, the bands named in the chip's tooltip; shorter still, the
// reviews due join that chip too.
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
  enum class Forma { completa, faixasJuntas, tudoJunto };

  explicit Contadores(Estilo estilo, QWidget* pai = nullptr);

  void atualizar(const TreinoController& controlador);

  Forma forma() const { return _forma; }
  void setForma(Forma forma);
  // From now on takes the bands together wherever the full chips would take more than two rows.
  void setJuntarPelaLargura();
  // The width of the full chips in one row.
  int larguraCompleta() const;

  Medidor* pendentes() const { return _pendentes; }
  // The band chips: novo, curto, medio, longo.
  Medidor* faixa(int i) const { return _faixas.at(i); }
  Medidor* faixasJuntas() const { return _faixasJuntas; }
  Medidor* tudoJunto() const { return _tudoJunto; }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  QList<int> _larguras() const;
  void _juntarPara(int largura);

  Medidor* _pendentes;
  std::array<Medidor*, 4> _faixas{};
  Medidor* _faixasJuntas;
  Medidor* _tudoJunto;
  Forma _forma = Forma::completa;
  bool _pelaLargura = false;
};
