#!/usr/bin/env bash
# Sets up, builds and starts Lumora (under Xvfb when there is no display).
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$raiz/scripts/construir.sh"
export PATH="$raiz/.tools/node/bin:$PATH"
build=${LUMORA_BUILD:-$raiz/build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "rodar: sem tela; usando Xvfb"
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$build/lumora" "$@"
fi
exec "$build/lumora" "$@"
