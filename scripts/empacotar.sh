#!/usr/bin/env bash
# Packs a build of Lumora into the Linux installer Lumora-Setup-<versão>-linux-x86_64.run (the
# header scripts/cabecalho_instalador.sh followed by a gzip-compressed tar archive), its digest file
# <installer>.sha256 as sha256sum writes it, its minisign signature <installer>.minisig (with
# --chave) and the Debian package lumora_<versão>_amd64.deb (CPack, cmake/pacote.cmake). Run after
# ./scripts/construir.sh.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

uso() {
  cat <<FIM
Uso: scripts/empacotar.sh [--build PASTA] [--saida PASTA] [--versao X] [--configuracao ARQUIVO]
                          [--chave ARQUIVO] [--sem-deb]

  --build PASTA          o build a empacotar (padrão: \$LUMORA_BUILD ou build/)
  --saida PASTA          onde gravar o instalador, o .sha256, o .minisig e o .deb
                         (padrão: PASTA-DO-BUILD/pacote)
  --versao X             a versão do pacote (padrão: a do build). Diferente da do build, ela vai
                         como "versaoAtual" no lumora-atualizacao.json do pacote (para testar o
                         atualizador sem outro build)
  --configuracao ARQUIVO um lumora-atualizacao.json que vai junto do programa instalado; não pode
                         ter "tokenAtualizacao" (o instalador é público)
  --chave ARQUIVO        a chave secreta do minisign que assina o instalador (.minisig, com a versão
                         no comentário confiável); sem ela o atualizador recusa o instalador
  --sem-deb              não faz o pacote .deb
FIM
}

falhar() {
  echo "empacotar: ERRO: $*" >&2
  exit 1
}

build=${LUMORA_BUILD:-$raiz/build}
saida=
versao=
configuracao=
chave=
deb=1
while (($#)); do
  case $1 in
    --build | --saida | --versao | --configuracao | --chave)
      (($# >= 2)) || falhar "$1 precisa de um valor"
      case $1 in
        --build) build=$2 ;;
        --saida) saida=$2 ;;
        --versao) versao=$2 ;;
        --configuracao) configuracao=$2 ;;
        --chave) chave=$2 ;;
      esac
      shift 2
      ;;
    --sem-deb)
      deb=0
      shift
      ;;
    -h | --help | --ajuda)
      uso
      exit 0
      ;;
    *)
      uso >&2
      falhar "argumento desconhecido: $1"
      ;;
  esac
done

[ -f "$build/CMakeCache.txt" ] || falhar "$build não é uma pasta de build (rode ./scripts/construir.sh)"
build=$(cd "$build" && pwd)
versao_build=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$versao_build" ] || falhar "a versão do projeto não está em $build/CMakeCache.txt"
versao=${versao:-$versao_build}
[[ $versao =~ ^[0-9][0-9A-Za-z.+_-]*$ ]] || falhar "versão inválida: $versao"
saida=${saida:-$build/pacote}
[ -z "$configuracao" ] || [ -f "$configuracao" ] || falhar "$configuracao não existe"
if [ -n "$chave" ]; then
  [ -f "$chave" ] || falhar "a chave $chave não existe"
  command -v minisign >/dev/null || falhar "o minisign não está instalado (rode ./scripts/setup.sh)"
fi
if ((deb)); then
  command -v cpack >/dev/null || falhar "o cpack não está instalado (rode ./scripts/setup.sh)"
  [ -f "$build/CPackConfig.cmake" ] || falhar "$build não tem CPackConfig.cmake (rode ./scripts/construir.sh)"
fi

node=$raiz/.tools/node
diagnosticos=$raiz/tools/diagnosticos
for f in "$build/lumora" "$build/data/libapp.so" "$build/data/assets/icone/lumora-256.png"; do
  [ -e "$f" ] || falhar "$f não existe (rode ./scripts/construir.sh)"
done
if ! [ -x "$node/bin/node" ] || ! "$node/bin/node" --version | grep -q '^v22\.'; then
  falhar "o Node.js 22 não está em $node (rode ./scripts/setup.sh)"
fi
[ -d "$diagnosticos/node_modules/typescript" ] ||
  falhar "o servidor de diagnósticos não tem os pacotes instalados (rode ./scripts/setup.sh)"

arquivo=Lumora-Setup-$versao-linux-x86_64.run
echo "empacotar: Lumora $versao a partir de $build"
preparo=$(mktemp -d)
trap 'rm -rf "$preparo"' EXIT
pacote=$preparo/pacote
mkdir -p "$pacote/data" "$pacote/node/bin" "$pacote/diagnosticos"

# The package's own updater settings, first, as they may be refused: the given file, with the
# version when it is not the build's.
if [ -n "$configuracao" ] || [ "$versao" != "$versao_build" ]; then
  [ "$versao" = "$versao_build" ] ||
    echo "empacotar: aviso: o build é $versao_build; o pacote leva \"versaoAtual\": \"$versao\" nas configurações"
  "$node/bin/node" -e '
    const fs = require("fs");
    const [origem, versao, versaoBuild, destino] = process.argv.slice(1);
    const recusar = (motivo) => {
      console.error("empacotar: ERRO: " + motivo);
      process.exit(1);
    };
    let c = {};
    if (origem) {
      try {
        c = JSON.parse(fs.readFileSync(origem, "utf8"));
      } catch (e) {
        recusar(origem + " não é um JSON legível: " + e.message);
      }
    }
    if (c === null || typeof c !== "object" || Array.isArray(c)) recusar(origem + " não é um objeto JSON");
    // The installer is published: a token inside it would be readable by all.
    if (typeof c.tokenAtualizacao === "string" && c.tokenAtualizacao.trim() !== "")
      recusar(origem + " traz \"tokenAtualizacao\": um token dentro do instalador ficaria à vista de quem o " +
              "baixasse. Tire-o do arquivo e ponha-o só no lumora-atualizacao.json de quem usa o programa.");
    if (versao !== versaoBuild) c.versaoAtual = versao;
    fs.writeFileSync(destino, JSON.stringify(c, null, 2) + "\n", { mode: 0o644 });
  ' "$configuracao" "$versao" "$versao_build" "$pacote/lumora-atualizacao.json" ||
    falhar "as configurações do pacote não foram gravadas"
fi

install -m 755 "$build/lumora" "$pacote/lumora"
install -m 755 "$build/data/libapp.so" "$pacote/data/libapp.so"
strip --strip-unneeded "$pacote/lumora" "$pacote/data/libapp.so"
cp -r "$build/data/assets" "$pacote/data/assets"
install -m 755 "$node/bin/node" "$pacote/node/bin/node"
cp "$node/LICENSE" "$pacote/node/LICENSE"
cp -rL "$diagnosticos"/*.cjs "$diagnosticos/package.json" "$diagnosticos/aquecimento" "$diagnosticos/node_modules" \
  "$pacote/diagnosticos/"
install -m 644 "$raiz/dist/linux/lumora.desktop" "$pacote/lumora.desktop"
install -m 755 "$raiz/dist/linux/desinstalar.sh" "$pacote/desinstalar.sh"
printf '%s\n' "$versao" >"$pacote/.lumora-versao"

echo "empacotar: comprimindo"
carga=$preparo/carga.tar.gz
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$(stat -c %Y "$build/data/libapp.so")" -C "$pacote" -cf - . | gzip -6 -n >"$carga"
instalado_kb=$(du -sk "$pacote" | cut -f1)
carga_bytes=$(stat -c %s "$carga")
carga_sha256=$(sha256sum "$carga" | cut -d' ' -f1)

mkdir -p "$saida"
destino=$saida/$arquivo
sed -e "s/@VERSAO@/$versao/g" -e "s/@CARGA_BYTES@/$carga_bytes/" -e "s/@CARGA_SHA256@/$carga_sha256/" \
  -e "s/@INSTALADO_KB@/$instalado_kb/" "$raiz/scripts/cabecalho_instalador.sh" >"$destino.parcial"
cat "$carga" >>"$destino.parcial"
chmod 755 "$destino.parcial"
mv -f "$destino.parcial" "$destino"
(cd "$saida" && sha256sum "$arquivo" >"$arquivo.sha256.parcial" && mv -f "$arquivo.sha256.parcial" "$arquivo.sha256")

echo "empacotar: $destino ($((($(stat -c %s "$destino") + 524288) / 1048576)) MB; $((instalado_kb / 1024)) MB instalado)"
echo "empacotar: $destino.sha256"

# The signature the updater checks before it runs anything: the version goes into the trusted
# comment, which the signature covers too.
if [ -n "$chave" ]; then
  comentario=$(printf 'timestamp:%s\tfile:%s\tversao:%s' "$(date +%s)" "$arquivo" "$versao")
  minisign -S -s "$chave" -m "$destino" -x "$destino.minisig.parcial" -t "$comentario" >/dev/null ||
    falhar "o minisign não conseguiu assinar $destino com $chave"
  mv -f "$destino.minisig.parcial" "$destino.minisig"
  echo "empacotar: $destino.minisig"
  chave_build=$(sed -n 's/^LUMORA_CHAVE_PUBLICA:STRING=//p' "$build/CMakeCache.txt")
  if [ -z "$chave_build" ] || ! minisign -V -q -P "$chave_build" -m "$destino" -x "$destino.minisig" >/dev/null 2>&1; then
    echo "empacotar: aviso: o build não traz a chave pública desta chave secreta (LUMORA_CHAVE_PUBLICA);" \
      "só programas configurados com ela aceitam este instalador"
  fi
else
  rm -f "$destino.minisig"
  echo "empacotar: aviso: sem --chave o instalador não vai assinado, e o atualizador do Lumora o recusa"
fi

# The Debian package, from the same build and settings.
if ((deb)); then
  echo "empacotar: pacote .deb"
  mkdir -p "$preparo/deb"
  export LUMORA_PACOTE_CONFIGURACAO=$pacote/lumora-atualizacao.json
  [ -f "$LUMORA_PACOTE_CONFIGURACAO" ] || unset LUMORA_PACOTE_CONFIGURACAO
  registro_cpack=$preparo/cpack.log
  if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$preparo/deb" -D CPACK_PACKAGE_VERSION="$versao" \
    >"$registro_cpack" 2>&1; then
    cat "$registro_cpack" >&2
    falhar "o cpack não conseguiu fazer o pacote .deb"
  fi
  feito=$(find "$preparo/deb" -maxdepth 1 -name '*.deb' -print -quit)
  [ -n "$feito" ] || falhar "o cpack não deixou nenhum .deb em $preparo/deb"
  mv -f "$feito" "$saida/${feito##*/}"
  echo "empacotar: $saida/${feito##*/} ($((($(stat -c %s "$saida/${feito##*/}") + 524288) / 1048576)) MB)"
fi
