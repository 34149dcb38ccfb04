#!/usr/bin/env bash
# What an idle Lumora costs: CPU time over 10 s of idleness (from /proc/<pid>/stat) before any sound
# and after one sound, and whether the sound device is still held, for this tree's build and, given
# its build folder, today's, alternated in one run (N rounds, default 3). The program runs under Xvfb
# when there is no display, with fresh data folders and ALSA's file plugin as the sound device.
# Limit: after one sound, at most 0.05 s of CPU time and no device held.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${LUMORA_BUILD:-$raiz/build}
hoje=${1:-}
vezes=${2:-3}
programa="$build/bench-ocioso"
[ -x "$programa" ] || { echo "medir: construa antes ($programa não existe)" >&2; exit 1; }
[ -z "$hoje" ] || [ -f "$hoje/data/libapp.so" ] || { echo "medir: $hoje/data/libapp.so não existe" >&2; exit 1; }
export PATH="$raiz/.tools/node/bin:$PATH"

executar() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$programa" "$@"
  else
    "$programa" "$@"
  fi
}

# One measurement of the build in $1; prints "antes depois tocado aberto".
medir() {
  local casa
  casa=$(mktemp -d)
  export XDG_DATA_HOME="$casa/dados" XDG_CONFIG_HOME="$casa/config" XDG_CACHE_HOME="$casa/cache"
  export LUMORA_BENCH_SAIDA_DE_SOM="$casa/saida.raw" ALSA_CONFIG_PATH="$casa/asound.conf"
  printf 'pcm.!default {\n  type file\n  slave.pcm { type null }\n  file "%s"\n  format "raw"\n}\n' \
    "$LUMORA_BENCH_SAIDA_DE_SOM" >"$ALSA_CONFIG_PATH"
  executar --preparar "$1" >/dev/null
  local saida
  saida=$(executar "$1")
  rm -rf "$casa"
  awk '/^cpu_ocioso_antes/ {a=$2} /^cpu_ocioso_depois/ {d=$2} /^som_tocado/ {t=$2} /^dispositivo_aberto/ {o=$2}
       END {print a, d, t, o}' <<<"$saida"
}

mediana() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

declare -A antes depois abertos
rotulos=(agora)
[ -z "$hoje" ] || rotulos=(hoje agora)
for i in $(seq 1 "$vezes"); do
  for rotulo in "${rotulos[@]}"; do
    alvo=$build
    [ "$rotulo" = agora ] || alvo=$hoje
    read -r a d t o < <(medir "$alvo")
    [ "$t" = 1 ] || { echo "medir: o som não tocou ($rotulo)" >&2; exit 1; }
    echo "rodada $i, $rotulo: ocioso sem som ${a} s; ocioso depois de um som ${d} s; dispositivo aberto: $([ "$o" = 1 ] && echo sim || echo não)"
    antes[$rotulo]+="$a " depois[$rotulo]+="$d " abertos[$rotulo]+="$o "
  done
done
falhou=0
for rotulo in "${rotulos[@]}"; do
  # shellcheck disable=SC2086
  echo "mediana, $rotulo: CPU em 10 s ocioso sem som $(mediana ${antes[$rotulo]}) s, depois de um som $(mediana ${depois[$rotulo]}) s; dispositivo aberto em $(tr -cd 1 <<<"${abertos[$rotulo]}" | wc -c) de $vezes"
done
# shellcheck disable=SC2086
awk -v d="$(mediana ${depois[agora]})" 'BEGIN {exit !(d <= 0.05)}' || { echo "ACIMA DO LIMITE: CPU ocioso depois de um som"; falhou=1; }
[ -z "$(tr -cd 1 <<<"${abertos[agora]}")" ] || { echo "ACIMA DO LIMITE: dispositivo de som aberto"; falhou=1; }
exit "$falhou"
