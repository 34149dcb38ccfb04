#!/usr/bin/env bash
# Start-up figures of Lumora with the start page as its first screen: first frame and start page
# complete (its cards painted with the live counts), in ms from the process's start, and resident
# memory after start-up. In the same run, alternating with Lumora, it starts a bare Qt Widgets
# window of the same size that paints one label, and prints Lumora's first frame and memory as
# ratios to it: the figures that hold on a busy machine. Runs N times each (default 7) under Xvfb
# when there is no display, with a fresh data folder (the first run creates the database, as on a
# first start), and prints every run and the medians.
# Limits: first frame <= 200 ms, start page complete <= 300 ms, resident memory <= 60 MB;
# first frame <= 1.5 x the bare window's, memory <= 1.7 x.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${LUMORA_BUILD:-$raiz/build}
vezes=${1:-7}
programa="$build/lumora-bench-inicio"
[ -x "$programa" ] || { echo "medir: construa antes ($programa não existe)" >&2; exit 1; }
export PATH="$raiz/.tools/node/bin:$PATH"
casa=$(mktemp -d)
trap 'rm -rf "$casa"' EXIT
export XDG_DATA_HOME="$casa/dados" XDG_CONFIG_HOME="$casa/config" XDG_CACHE_HOME="$casa/cache"

# One display for every run, so neither side pays for starting a server.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "medir: sem tela e sem Xvfb" >&2; exit 1; }
  tela=:$((90 + RANDOM % 400))
  Xvfb "$tela" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; rm -rf "$casa"' EXIT
  export DISPLAY=$tela
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

campo() { awk -v c="$1" '$1 == c {print $2}' <<<"$2"; }
mediana() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

quadros=() completas=() memorias=() quadrosNus=() memoriasNuas=()
for i in $(seq 1 "$vezes"); do
  saida=$("$programa")
  q=$(campo primeiro_quadro_ms "$saida") c=$(campo pagina_completa_ms "$saida") m=$(campo rss "$saida")
  nua=$("$programa" --janela-nua)
  qn=$(campo primeiro_quadro_ms "$nua") mn=$(campo rss "$nua")
  echo "execução $i: Lumora primeiro quadro ${q} ms, página completa ${c} ms, memória $((m / 1024)) MB;" \
    "janela nua primeiro quadro ${qn} ms, memória $((mn / 1024)) MB"
  quadros+=("$q") completas+=("$c") memorias+=("$m") quadrosNus+=("$qn") memoriasNuas+=("$mn")
done

q=$(mediana "${quadros[@]}") c=$(mediana "${completas[@]}") m=$(mediana "${memorias[@]}")
qn=$(mediana "${quadrosNus[@]}") mn=$(mediana "${memoriasNuas[@]}")
razaoQuadro=$(awk -v a="$q" -v b="$qn" 'BEGIN {printf "%.2f", a / b}')
razaoMemoria=$(awk -v a="$m" -v b="$mn" 'BEGIN {printf "%.2f", a / b}')
echo "mediana Lumora: primeiro quadro ${q} ms (limite 200), página completa ${c} ms (limite 300)," \
  "memória residente $((m / 1024)) MB (limite 60)"
echo "mediana janela nua: primeiro quadro ${qn} ms, memória residente $((mn / 1024)) MB"
echo "razão Lumora / janela nua: primeiro quadro ${razaoQuadro} x (limite 1.5), memória ${razaoMemoria} x (limite 1.7)"
falhou=0
[ "$q" -le 200 ] || { echo "ACIMA DO LIMITE: primeiro quadro"; falhou=1; }
[ "$c" -le 300 ] || { echo "ACIMA DO LIMITE: página completa"; falhou=1; }
[ "$((m / 1024))" -le 60 ] || { echo "ACIMA DO LIMITE: memória"; falhou=1; }
awk -v r="$razaoQuadro" 'BEGIN {exit !(r <= 1.5)}' || { echo "ACIMA DO LIMITE: razão do primeiro quadro"; falhou=1; }
awk -v r="$razaoMemoria" 'BEGIN {exit !(r <= 1.7)}' || { echo "ACIMA DO LIMITE: razão da memória"; falhou=1; }
exit "$falhou"
