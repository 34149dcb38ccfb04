#!/usr/bin/env bash
# Start-up figures of Lumora: first frame and first exercise ready (the boot screen's cartridge
# painted), in ms from the process's start, and resident memory after start-up. Runs the measuring
# program N times (default 5) under Xvfb when there is no display, with a fresh data folder (the
# first run creates the database, as on a first start), and prints every run and the medians.
# Limits: first frame <= 500 ms, exercise ready <= 1500 ms, resident memory <= 150 MB.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${LUMORA_BUILD:-$raiz/build}
vezes=${1:-5}
programa="$build/lumora-bench-inicio"
[ -x "$programa" ] || { echo "medir: construa antes ($programa não existe)" >&2; exit 1; }
export PATH="$raiz/.tools/node/bin:$PATH"
casa=$(mktemp -d)
trap 'rm -rf "$casa"' EXIT
export XDG_DATA_HOME="$casa/dados" XDG_CONFIG_HOME="$casa/config" XDG_CACHE_HOME="$casa/cache"

rodar() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$programa"
  else
    "$programa"
  fi
}

quadros=() prontos=() memorias=()
for i in $(seq 1 "$vezes"); do
  saida=$(rodar)
  q=$(awk '/^primeiro_quadro_ms/ {print $2}' <<<"$saida")
  p=$(awk '/^exercicio_pronto_ms/ {print $2}' <<<"$saida")
  m=$(awk '/^rss/ {print $2}' <<<"$saida")
  echo "execução $i: primeiro quadro ${q} ms, exercício pronto ${p} ms, memória residente $((m / 1024)) MB"
  quadros+=("$q") prontos+=("$p") memorias+=("$m")
done

mediana() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
q=$(mediana "${quadros[@]}") p=$(mediana "${prontos[@]}") m=$(mediana "${memorias[@]}")
echo "mediana: primeiro quadro ${q} ms (limite 500), exercício pronto ${p} ms (limite 1500), memória residente $((m / 1024)) MB (limite 150)"
falhou=0
[ "$q" -le 500 ] || { echo "ACIMA DO LIMITE: primeiro quadro"; falhou=1; }
[ "$p" -le 1500 ] || { echo "ACIMA DO LIMITE: exercício pronto"; falhou=1; }
[ "$((m / 1024))" -le 150 ] || { echo "ACIMA DO LIMITE: memória"; falhou=1; }
exit "$falhou"
