#!/usr/bin/env bash
# The live diagnostics' figures: today's server, taken from git (default: main; or the commit given),
# against this tree's, in one run of bench-diagnosticos. Today's server runs from a folder of its own
# that shares this tree's node_modules.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${LUMORA_BUILD:-$raiz/build}
hoje=${1:-main}
shift || true
programa="$build/bench-diagnosticos"
[ -x "$programa" ] || { echo "medir: construa antes ($programa não existe)" >&2; exit 1; }
export PATH="$raiz/.tools/node/bin:$PATH" QT_QPA_PLATFORM=offscreen
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
git -C "$raiz" show "$hoje:tools/diagnosticos/server.cjs" >"$pasta/server.cjs"
ln -s "$raiz/tools/diagnosticos/node_modules" "$pasta/node_modules"
echo "servidor de hoje: $hoje ($(git -C "$raiz" rev-parse --short "$hoje"))"
"$programa" "$pasta/server.cjs" "$@"
