/*
 * Maps a key press to a command through a chain of tests in which the first match wins, so the
 * order of the tests is part of the behaviour. Validating and running come before the read-only
 * test and stay available when the text cannot be edited.
 */
#include "editor/teclas.h"

std::optional<Atalho> atalhoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, QStringView texto,
                                    const EstadoDasTeclas& estado) {
  const bool ctrl = modificadores & (Qt::ControlModifier | Qt::MetaModifier);
  const bool alt = modificadores & Qt::AltModifier;
  const bool shift = modificadores & Qt::ShiftModifier;
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;

  if (ctrl && enter)
    return Atalho::validar;
  if (tecla == Qt::Key_F5)
    return Atalho::executar;
  if (estado.somenteLeitura)
    return std::nullopt;
  if (alt && !ctrl && (tecla == Qt::Key_Up || tecla == Qt::Key_Down)) {
    if (shift)
      return tecla == Qt::Key_Up ? Atalho::copiarAcima : Atalho::copiarAbaixo;
    return tecla == Qt::Key_Up ? Atalho::moverAcima : Atalho::moverAbaixo;
  }
  if (ctrl && shift && tecla == Qt::Key_K)
    return Atalho::apagarLinhas;
  // The typed text is checked too, so a slash arriving under another key code still matches.
  if (ctrl && !shift && (tecla == Qt::Key_Slash || tecla == Qt::Key_Semicolon || texto == u"/"))
    return Atalho::comentar;
  if (ctrl && tecla == Qt::Key_BracketRight)
    return Atalho::indentar;
  if (ctrl && tecla == Qt::Key_BracketLeft)
    return Atalho::desindentar;
  if (!ctrl && !alt && tecla == Qt::Key_Tab && !shift)
    return Atalho::tab;
  // Qt can report Shift+Tab as Key_Backtab, so both forms are accepted.
  if (!ctrl && !alt && (tecla == Qt::Key_Backtab || (tecla == Qt::Key_Tab && shift)))
    return Atalho::desindentar;
  if (ctrl && !shift) {
    switch (tecla) {
    case Qt::Key_D: return Atalho::proximaOcorrencia;
    case Qt::Key_L: return Atalho::selecionarLinha;
    // With a selection the case breaks out, no later test matches the key, and the text field does
    // its own copying. Cutting works the same way.
    case Qt::Key_C:
      if (estado.selecaoVazia)
        return Atalho::copiarLinha;
      break;
    case Qt::Key_X:
      if (estado.selecaoVazia)
        return Atalho::recortarLinha;
      break;
    case Qt::Key_V:
      if (estado.temLinhaCopiada)
        return Atalho::colarLinha;
      break;
    case Qt::Key_Y: return Atalho::refazer;
    default: break;
    }
  }
  if (tecla == Qt::Key_Home && !ctrl && !alt)
    return shift ? Atalho::inicioEstendendo : Atalho::inicio;
  if (enter && !shift && !alt)
    return Atalho::novaLinha;
  return std::nullopt;
}
