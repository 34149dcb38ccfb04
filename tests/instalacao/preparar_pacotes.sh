#!/usr/bin/env bash
# Packs the build once for every installation test of a run: a key pair made now with minisign, the
# build as 1.0.6 (the .run, its digest, its signature and the .deb) and as 1.0.7 (the .run, its
# digest and its signature; with update checks off, as it runs after a test's update).
# Uso: preparar_pacotes.sh FONTE BUILD SAIDA
set -euo pipefail
fonte=$1
build=$2
saida=$3

rm -rf "$saida"
mkdir -p "$saida"
minisign -G -W -p "$saida/versoes.pub" -s "$saida/versoes.key" >/dev/null
printf '{"repositorio": ""}\n' >"$saida/configuracao-1.0.7.json"

inicio=$SECONDS
bash "$fonte/scripts/empacotar.sh" --build "$build" --saida "$saida" --versao 1.0.6 --chave "$saida/versoes.key" &
p106=$!
bash "$fonte/scripts/empacotar.sh" --build "$build" --saida "$saida" --versao 1.0.7 --chave "$saida/versoes.key" \
  --configuracao "$saida/configuracao-1.0.7.json" --sem-deb &
p107=$!
falhou=0
wait "$p106" || falhou=1
wait "$p107" || falhou=1
((falhou == 0)) || { echo "preparar_pacotes: o empacotamento falhou" >&2; exit 1; }
echo "preparar_pacotes: pacotes em $saida em $((SECONDS - inicio)) s"
