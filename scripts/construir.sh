#!/usr/bin/env bash
# Sets up the machine and builds Lumora into build/ (or $LUMORA_BUILD).
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$raiz/scripts/setup.sh"
export PATH="$raiz/.tools/node/bin:$PATH"
build=${LUMORA_BUILD:-$raiz/build}
echo "construir: configurando em $build"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
echo "construir: compilando"
cmake --build "$build" -j "$(nproc)"
