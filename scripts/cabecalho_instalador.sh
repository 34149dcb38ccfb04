#!/bin/sh
# Lumora @VERSAO@ for Linux x86_64: this POSIX shell header, followed by the program as a
# gzip-compressed tar archive. Made by scripts/empacotar.sh, which fills in the values below.
#
# Installs for the current user into ${XDG_DATA_HOME:-~/.local/share}/lumora/: a folder per version,
# the link "atual" to the one in use and the link "anterior" to the one before it. The new version
# is written to disk (sync) before "atual" switches to it in one step, so an install that fails or
# is interrupted leaves the previous version working; what an interrupted install left behind is
# removed by the next one. Writes the desktop entry and the icon into the user's XDG folders.
# Nothing changes before the archive has been checked against its size and SHA-256 digest. Run it
# with "sh", so that it needs no execute permission.
#
# With no argument it installs and says where it put everything. --reverter switches "atual" back to
# the version before (and "anterior" to the one it left). The update notice starts it with the four
# arguments below (any order, any subset):
#   /SILENT             prints nothing but errors, and appends its messages to
#                       ${XDG_STATE_HOME:-~/.local/state}/lumora/instalador.log
#   /SUPPRESSMSGBOXES   accepted; there are no message boxes to suppress
#   /CLOSEAPPLICATIONS  waits for the running Lumora of this installation to end (and for the one
#                       in LUMORA_PID, the updater that started it), asks it to close after a while,
#                       and gives up if it is still open
#   /NORESTART          does not start Lumora afterwards; a Lumora closed to install is opened again
#                       all the same, as the update notice promises
# Exit status: 0 installed (or reverted), 1 refused (nothing changed), 2 unknown argument.

set -u
umask 022

VERSAO='@VERSAO@'
CARGA_BYTES=@CARGA_BYTES@
CARGA_SHA256='@CARGA_SHA256@'
INSTALADO_KB=@INSTALADO_KB@

# Everything runs from this function, called on the last lines: a file cut short anywhere in this
# header is a syntax error before any of it runs.
principal() {
  silencioso=0
  com_argumentos=0
  fechar=0
  reiniciar=1
  reverter=0

  uso() {
    cat <<FIM
Instalador do Lumora $VERSAO para Linux (x86_64).

Uso: sh $0 [--reverter] [/SILENT] [/SUPPRESSMSGBOXES] [/CLOSEAPPLICATIONS] [/NORESTART]

Sem argumentos, instala o Lumora para o seu usuário em \${XDG_DATA_HOME:-~/.local/share}/lumora/,
cria o atalho no menu de aplicativos e mostra onde pôs cada coisa. A versão que estava em uso fica
guardada como "anterior".
  --reverter          volta para a versão anterior (a que estava em uso antes da última instalação)
  /SILENT             não escreve nada além dos erros
  /SUPPRESSMSGBOXES   aceito (não há caixas de mensagem)
  /CLOSEAPPLICATIONS  espera o Lumora aberto fechar (e pede que feche) antes de instalar
  /NORESTART          não abre o Lumora depois de instalar
FIM
  }

  for argumento in "$@"; do
    case $argumento in
      /SILENT) silencioso=1 ;;
      /SUPPRESSMSGBOXES) ;;
      /CLOSEAPPLICATIONS) fechar=1 ;;
      /NORESTART) reiniciar=0 ;;
      --reverter) reverter=1 ;;
      -h | --help | --ajuda)
        uso
        exit 0
        ;;
      *)
        printf 'Lumora: argumento desconhecido: %s\n\n' "$argumento" >&2
        uso >&2
        exit 2
        ;;
    esac
    com_argumentos=1
  done

  diario=
  if [ "$silencioso" = 1 ] && [ -n "${HOME:-}" ]; then
    estado=${XDG_STATE_HOME:-}
    case $estado in /*) ;; *) estado=$HOME/.local/state ;; esac
    mkdir -p -- "$estado/lumora" 2>/dev/null && diario=$estado/lumora/instalador.log
  fi

  registrar() {
    [ -n "$diario" ] && printf '%s  %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$*" >>"$diario" 2>/dev/null
    return 0
  }

  dizer() {
    [ "$silencioso" = 1 ] || printf '%s\n' "$*"
    registrar "$*"
  }

  # Set once a running Lumora was closed for this install: it is opened again, also when the install
  # is refused afterwards.
  fechou=0
  preparo=
  link_novo=
  link_anterior=
  atalho_novo=
  icone_novo=

  limpar() {
    [ -n "$preparo" ] && rm -rf -- "$preparo"
    [ -n "$link_novo" ] && rm -f -- "$link_novo"
    [ -n "$link_anterior" ] && rm -f -- "$link_anterior"
    [ -n "$atalho_novo" ] && rm -f -- "$atalho_novo"
    [ -n "$icone_novo" ] && rm -f -- "$icone_novo"
    preparo='' link_novo='' link_anterior='' atalho_novo='' icone_novo=''
  }

  abrir_lumora() {
    [ -x "$raiz/atual/lumora" ] || return 0
    env -u LUMORA_PID setsid -f "$raiz/atual/lumora" </dev/null >/dev/null 2>&1
  }

  falhar() {
    printf 'Lumora: instalação recusada: %s\n' "$*" >&2
    registrar "instalação recusada: $*"
    limpar
    [ "$fechou" = 1 ] && abrir_lumora
    exit 1
  }

  trap 'limpar; exit 1' HUP INT TERM

  [ -n "${HOME:-}" ] || falhar "a variável HOME não está definida."
  dados=${XDG_DATA_HOME:-}
  case $dados in /*) ;; *) dados=$HOME/.local/share ;; esac
  raiz=$dados/lumora
  aplicativos=$dados/applications
  icones=$dados/icons/hicolor/256x256/apps

  # Started by the update notice, which closes itself meanwhile: whatever happens, Lumora opens again.
  if [ "$fechar" = 1 ] && [ "$reverter" = 0 ]; then
    case ${LUMORA_PID:-} in
      '' | *[!0-9]*) ;;
      *) fechou=1 ;;
    esac
  fi

  for comando in grep tail wc cut sha256sum tar gzip df awk sed mkdir mktemp ln mv cp rm readlink setsid sync; do
    command -v "$comando" >/dev/null 2>&1 || falhar "o comando \"$comando\" não está instalado."
  done

  # Writes what is written so far to disk: the file system of $1, or every one where that cannot be
  # asked for alone.
  gravar_no_disco() {
    sync -f -- "$1" 2>/dev/null || sync
  }

  # Points the link $1/$2 at $3 in one step, through a new link renamed over it.
  apontar() {
    link_novo=$1/.$2.$$
    rm -f -- "$link_novo"
    ln -s -- "$3" "$link_novo" 2>/dev/null && mv -T -f -- "$link_novo" "$1/$2" 2>/dev/null
    resultado=$?
    [ "$resultado" = 0 ] || rm -f -- "$link_novo"
    link_novo=
    return "$resultado"
  }

  # The version folder a link of the program folder points to; empty without one.
  versao_de() {
    [ -L "$raiz/$1" ] || return 0
    readlink -- "$raiz/$1" 2>/dev/null
  }

  if [ "$reverter" = 1 ]; then
    anterior=$(versao_de anterior)
    atual=$(versao_de atual)
    if [ -z "$anterior" ] || [ ! -f "$raiz/$anterior/.lumora-versao" ]; then
      falhar "não há versão anterior do Lumora em $raiz para voltar."
    fi
    apontar "$raiz" atual "$anterior" || falhar "não foi possível apontar $raiz/atual para a versão $anterior."
    if [ -n "$atual" ] && [ "$atual" != "$anterior" ] && [ -d "$raiz/$atual" ]; then
      apontar "$raiz" anterior "$atual" || rm -f -- "$raiz/anterior"
    else
      rm -f -- "$raiz/anterior"
    fi
    gravar_no_disco "$raiz"
    dizer "Lumora voltou para a versão $(cat -- "$raiz/atual/.lumora-versao" 2>/dev/null || printf '%s' "$anterior")."
    [ -n "$atual" ] && [ -L "$raiz/anterior" ] && dizer "  a versão $atual ficou como anterior: rode com --reverter de novo para voltar a ela."
    dizer "Se o Lumora estiver aberto, feche-o e abra de novo."
    exit 0
  fi

  # The archive starts on the line after the marker that ends this header.
  marca=$(grep -an -m1 -e '^__CARGA_LUMORA__$' -- "$0" 2>/dev/null | cut -d: -f1)
  [ -n "$marca" ] || falhar "o arquivo $0 não é um instalador completo do Lumora. Baixe-o de novo."
  carga() {
    tail -n +"$((marca + 1))" -- "$0"
  }
  tamanho=$(carga | wc -c)
  [ "$tamanho" -eq "$CARGA_BYTES" ] ||
    falhar "o instalador está incompleto ou corrompido: o conteúdo tem $tamanho de $CARGA_BYTES bytes. Baixe-o de novo."
  soma=$(carga | sha256sum | cut -d' ' -f1)
  [ "$soma" = "$CARGA_SHA256" ] ||
    falhar "o conteúdo do instalador não confere com o seu SHA-256: o arquivo está corrompido. Baixe-o de novo."

  # Calls $1 with the id and the program path of every running process whose program this user may
  # read. Paths are read one by one, so that any character in them is kept.
  para_cada_programa() {
    for link in /proc/[0-9]*/exe; do
      exe=$(readlink -- "$link" 2>/dev/null) || continue
      pid=${link#/proc/}
      "$1" "${pid%/exe}" "$exe"
    done
  }

  raiz_real=
  [ -d "$raiz" ] && raiz_real=$(cd -P -- "$raiz" && pwd)

  # The Lumora programs of this installation that are running.
  abertos=
  anotar_aberto() {
    case $2 in
      "$raiz_real"/*/lumora | "$raiz_real"/*/lumora" (deleted)") abertos="$abertos $1" ;;
    esac
  }

  # Whether process $1 runs a program called lumora (a process that has ended or is a zombie does not).
  roda_lumora() {
    exe=$(readlink "/proc/$1/exe" 2>/dev/null) || return 1
    case $exe in */lumora | */lumora" (deleted)") return 0 ;; esac
    return 1
  }

  # Waits up to $2 seconds for the processes $1 to end; prints those still running.
  esperar_fim() {
    restam=$1
    passos=$(($2 * 5))
    while [ -n "$restam" ] && [ "$passos" -gt 0 ]; do
      sleep 0.2
      passos=$((passos - 1))
      ainda=
      for pid in $restam; do
        roda_lumora "$pid" && ainda="$ainda $pid"
      done
      restam=$ainda
    done
    printf '%s' "$restam"
  }

  if [ "$fechar" = 1 ]; then
    [ -n "$raiz_real" ] && para_cada_programa anotar_aberto
    [ "$fechou" = 1 ] && roda_lumora "$LUMORA_PID" && abertos="$abertos $LUMORA_PID"
    if [ -n "$abertos" ]; then
      fechou=1
      dizer "Esperando o Lumora fechar…"
      restam=$(esperar_fim "$abertos" 15)
      if [ -n "$restam" ]; then
        for pid in $restam; do
          roda_lumora "$pid" && kill -TERM "$pid" 2>/dev/null
        done
        restam=$(esperar_fim "$restam" 10)
      fi
      if [ -n "$restam" ]; then
        fechou=0
        falhar "o Lumora continua aberto (processo$restam). Feche-o e rode o instalador de novo."
      fi
    fi
  fi

  # What an install that was killed midway left behind: its unpacked folder and its new links, entry
  # and icon. Each name carries its installer's process id; those of a running installer stay.
  remover_restos() {
    for resto in "$1"/"$2".*; do
      [ -e "$resto" ] || [ -L "$resto" ] || continue
      dono=${resto##*/"$2".}
      dono=${dono%%.*}
      case $dono in
        '' | *[!0-9]*) ;;
        *) [ "$dono" != $$ ] && [ -d "/proc/$dono" ] && continue ;;
      esac
      rm -rf -- "$resto"
    done
  }
  if [ -d "$raiz" ]; then
    remover_restos "$raiz" .instalando
    remover_restos "$raiz" .atual
    remover_restos "$raiz" .anterior
  fi
  [ -d "$aplicativos" ] && remover_restos "$aplicativos" .lumora.desktop
  [ -d "$icones" ] && remover_restos "$icones" .lumora.png

  # Free space where the folder is or will be: its nearest existing ancestor.
  existente=$raiz
  while [ ! -d "$existente" ] && [ "$existente" != / ]; do
    existente=$(dirname -- "$existente")
  done
  livre=$(df -Pk -- "$existente" 2>/dev/null | awk 'NR == 2 { print $4 }')
  preciso=$((INSTALADO_KB + 10240))
  case $livre in
    '' | *[!0-9]*) ;;
    *)
      [ "$livre" -ge "$preciso" ] ||
        falhar "espaço insuficiente em $raiz: são precisos $((preciso / 1024)) MB e há $((livre / 1024)) MB livres."
      ;;
  esac
  mkdir -p -- "$raiz" 2>/dev/null || falhar "não foi possível criar a pasta $raiz."

  preparo=$(mktemp -d "$raiz/.instalando.$$.XXXXXX" 2>/dev/null) ||
    { preparo= && falhar "não há permissão para gravar em $raiz."; }
  dizer "Instalando o Lumora $VERSAO em $raiz…"
  # tar runs inside the folder: given as an argument, a name with a backslash would be unquoted.
  erro_tar=$(carga | (cd -- "$preparo" && tar -xzf - --no-same-owner) 2>&1 >/dev/null) ||
    falhar "não foi possível descompactar o programa em $raiz: $erro_tar"
  for parte in lumora data/libapp.so node/bin/node diagnosticos/server.cjs lumora.desktop; do
    [ -e "$preparo/$parte" ] || falhar "o pacote não traz $parte. Baixe o instalador de novo."
  done

  # Settings written beside the program (the update token, another release service) outlive the
  # version, unless the package brings its own.
  if [ ! -e "$preparo/lumora-atualizacao.json" ] && [ -f "$raiz/atual/lumora-atualizacao.json" ]; then
    cp -p -- "$raiz/atual/lumora-atualizacao.json" "$preparo/" ||
      falhar "não foi possível copiar as configurações de atualização para a nova versão."
  fi

  # The desktop entry starts the program through the link, so it stays right across updates. Its
  # values take the desktop entry format's escapes; Exec's argument is also quoted.
  programa=$raiz/atual/lumora
  escapar_valor() {
    printf '%s' "$1" | sed -e ':a' -e '$!{N;ba' -e '}' -e 's/\\/\\\\/g' -e 's/\t/\\t/g' -e 's/\r/\\r/g' \
      -e 's/\n/\\n/g'
  }
  citado=$(printf '%s' "$programa" | sed -e ':a' -e '$!{N;ba' -e '}' -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g')
  exec_citado=$(escapar_valor "$citado")
  tryexec=$(escapar_valor "$programa")
  mkdir -p -- "$aplicativos" "$icones" 2>/dev/null ||
    falhar "não foi possível criar as pastas $aplicativos e $icones."
  atalho_novo=$(mktemp "$aplicativos/.lumora.desktop.$$.XXXXXX" 2>/dev/null) ||
    { atalho_novo= && falhar "não há permissão para gravar em $aplicativos."; }
  icone_novo=$(mktemp "$icones/.lumora.png.$$.XXXXXX" 2>/dev/null) ||
    { icone_novo= && falhar "não há permissão para gravar em $icones."; }
  while IFS= read -r linha || [ -n "$linha" ]; do
    case $linha in
      Exec=*)
        printf 'Exec="%s"\n' "$exec_citado"
        printf 'TryExec=%s\n' "$tryexec"
        ;;
      TryExec=*) ;;
      *) printf '%s\n' "$linha" ;;
    esac
  done <"$preparo/lumora.desktop" >"$atalho_novo" || falhar "não foi possível gravar o atalho em $aplicativos."
  cp -- "$preparo/data/assets/icone/lumora-256.png" "$icone_novo" ||
    falhar "não foi possível gravar o ícone em $icones."
  chmod 644 -- "$atalho_novo" "$icone_novo"

  # A free name for the version's folder: a reinstall of the version in use gets "-2", "-3"…
  nome=$VERSAO
  n=1
  while [ -e "$raiz/$nome" ] || [ -L "$raiz/$nome" ]; do
    n=$((n + 1))
    nome=$VERSAO-$n
  done
  mv -T -- "$preparo" "$raiz/$nome" 2>/dev/null || falhar "não foi possível criar a pasta $raiz/$nome."
  preparo=$raiz/$nome

  # The new version is on disk before anything points to it: a crash right after the switch finds
  # whole files.
  gravar_no_disco "$raiz/$nome"
  anterior=$(versao_de atual)
  apontar "$raiz" atual "$nome" || falhar "não foi possível apontar $raiz/atual para a versão nova."
  preparo=''
  # The version that was in use stays one step back, for --reverter.
  if [ -n "$anterior" ] && [ "$anterior" != "$nome" ] && [ -f "$raiz/$anterior/.lumora-versao" ]; then
    apontar "$raiz" anterior "$anterior" || anterior=
  else
    anterior=
  fi
  [ -n "$anterior" ] || rm -f -- "$raiz/anterior"
  mv -f -- "$atalho_novo" "$aplicativos/lumora.desktop" || rm -f -- "$atalho_novo"
  mv -f -- "$icone_novo" "$icones/lumora.png" || rm -f -- "$icone_novo"
  atalho_novo='' icone_novo=''
  gravar_no_disco "$raiz"
  command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$aplicativos" >/dev/null 2>&1

  # Older versions go, unless a running program still uses one.
  raiz_real=$(cd -P -- "$raiz" && pwd)
  em_uso=
  anotar_em_uso() {
    case $2 in
      "$raiz_real"/*)
        resto=${2#"$raiz_real"/}
        em_uso="$em_uso
${resto%%/*}"
        ;;
    esac
  }
  para_cada_programa anotar_em_uso
  for pasta in "$raiz"/*; do
    versao=${pasta##*/}
    if [ "$versao" = "$nome" ] || [ "$versao" = "$anterior" ] || [ -L "$pasta" ] ||
      [ ! -f "$pasta/.lumora-versao" ] || printf '%s\n' "$em_uso" | grep -qxF -- "$versao"; then
      continue
    fi
    rm -rf -- "$pasta"
  done

  dizer "Lumora $VERSAO instalado."
  dizer "  programa: $raiz/$nome (aberto pelo link $raiz/atual)"
  [ -n "$anterior" ] && dizer "  anterior: $raiz/$anterior (volte para ela com: sh $0 --reverter)"
  dizer "  atalho:   $aplicativos/lumora.desktop"
  dizer "  ícone:    $icones/lumora.png"
  dizer "Abra o Lumora pelo menu de aplicativos ou com: $programa"
  dizer "Para desinstalar: $raiz/atual/desinstalar.sh"

  if [ "$fechou" = 1 ] || { [ "$com_argumentos" = 1 ] && [ "$reiniciar" = 1 ]; }; then
    abrir_lumora
  fi

  # A silent install started by the update notice removes the download it ran from.
  if [ "$silencioso" = 1 ]; then
    origem=$(cd -- "$(dirname -- "$0")" && pwd)
    case ${origem##*/} in
      lumora_atualizacao_*) rm -f -- "$0" && rmdir -- "$origem" 2>/dev/null ;;
    esac
  fi
  exit 0
}

principal "$@"
# shellcheck disable=SC2317
__CARGA_LUMORA__
