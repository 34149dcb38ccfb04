#!/usr/bin/env bash
# Sets up the machine and builds Lumora into build/ (or $LUMORA_BUILD).
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$raiz/scripts/setup.sh"
export PATH="$raiz/.tools/node/bin:$PATH"
build=${LUMORA_BUILD:-$raiz/build}
# ccache, when the machine has it, lets several checkouts share compiled objects.
lancador=()
if command -v ccache >/dev/null; then
  lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$raiz"
fi
echo "construir: configurando em $build"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${lancador[@]}" >/dev/null
echo "construir: compilando"
cmake --build "$build" -j "$(nproc)"
