#!/usr/bin/env bash
# Sets up, builds and runs every test (CTest), then checks the formatting of the tree.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$raiz/scripts/construir.sh"
export PATH="$raiz/.tools/node/bin:$PATH"
build=${LUMORA_BUILD:-$raiz/build}

echo "testar: verificando clang-format"
cd "$raiz"
mal=$(git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$mal" != "0" ]; then
  git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
  echo "testar: ERRO: arquivos fora do clang-format" >&2
  exit 1
fi

echo "testar: rodando os testes"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 900
