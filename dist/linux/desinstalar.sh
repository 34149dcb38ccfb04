#!/bin/sh
# Removes the Lumora installed for this user by its installer: the program folder
# (${XDG_DATA_HOME:-~/.local/share}/lumora, every version in it), the desktop entry and the icon.
# The learner's progress (the Lumora folder beside it, with lumora.db) stays.
# Run as …/lumora/atual/desinstalar.sh; it finds the installation from its own place.

set -u

falhar() {
  printf 'Lumora: desinstalação recusada: %s\n' "$*" >&2
  exit 1
}

versao=$(cd -P "$(dirname "$0")" && pwd) || falhar "não foi possível achar a pasta do programa."
raiz=${versao%/*}
dados=${raiz%/*}
if [ "${raiz##*/}" != lumora ] || [ ! -L "$raiz/atual" ] || [ ! -f "$versao/.lumora-versao" ]; then
  falhar "$versao não parece uma instalação do Lumora feita pelo instalador."
fi

rm -rf "$raiz" || falhar "não foi possível remover $raiz."
rm -f "$dados/applications/lumora.desktop" "$dados/icons/hicolor/256x256/apps/lumora.png"
command -v update-desktop-database >/dev/null 2>&1 &&
  update-desktop-database "$dados/applications" >/dev/null 2>&1

printf 'Lumora removido: %s, o atalho e o ícone.\n' "$raiz"
if [ -d "$dados/Lumora" ]; then
  printf 'Seu progresso continua em %s; apague essa pasta se quiser perdê-lo também.\n' "$dados/Lumora"
fi
exit 0
