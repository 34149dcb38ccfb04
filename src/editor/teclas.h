#pragma once

#include <QStringView>
#include <Qt>

#include <optional>

// What a key press asks of the code editor, by its shortcut table.
enum class Atalho {
  validar,
  executar,
  moverAcima,
  moverAbaixo,
  copiarAcima,
  copiarAbaixo,
  apagarLinhas,
  comentar,
  indentar,
  desindentar,
  tab,
  proximaOcorrencia,
  selecionarLinha,
  copiarLinha,
  recortarLinha,
  colarLinha,
  refazer,
  inicio,
  inicioEstendendo,
  novaLinha,
};

// The editor's state the table looks at.
struct EstadoDasTeclas {
  bool somenteLeitura = false;
  bool selecaoVazia = true;
  bool temLinhaCopiada = false;
};

// The first row of the table the key matches, or nothing when the text field should handle the
// key itself. "Ctrl" is the Control or the Meta key; a row that does not name Alt or Shift
// matches with or without it.
std::optional<Atalho> atalhoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, QStringView texto,
                                    const EstadoDasTeclas& estado);
