#!/usr/bin/env bash
# Performance of the exporter, every figure measured in this run on this machine:
#   1. the writer alone: 1,000,000 C170 lines (200,000 C100 with five C170 each and
#      their block 0 entries) through the generation component;
#   2. the export end to end on PostgreSQL and on embedded Firebird with about
#      100,000 and 1,000,000 item rows: the command-line export's seconds and peak
#      memory against the "bare" fetch of the same documents statement, and on
#      PostgreSQL the bare fetch once more with JIT on (the program's sessions run
#      without it; jit = on is what PostgreSQL ships with), to show what that saves;
#   3. the file check over the writer's file (lines per second), and its share of
#      each export (the check of the exported file against the export's seconds);
#   4. the window path with and without its progress updates.
# The runs of one size alternate (export, bare fetch, bare fetch with JIT; again),
# REPETICOES times each, so that a busy moment of a shared machine does not fall on
# one of them alone; each prints its fastest run and the spread (slowest minus
# fastest). Prints one table, then one machine-readable line. Takes a long while at
# full size (most of it building the data and in the databases); TAMANHOS="20000"
# narrows it, BANCOS="pg" leaves Firebird out.
#   bash bench/run.sh            TAMANHOS="100000 1000000" BANCOS="pg fb" REPETICOES=3 by default
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
TAMANHOS=${TAMANHOS:-"100000 1000000"}
BANCOS=${BANCOS:-"pg fb"}
REPETICOES=${REPETICOES:-3}

bash scripts/setup-deps.sh >/dev/null
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j2 >/dev/null
BIN="$BUILD_DIR/bin"
[ -x "$BIN/sped-contribuicoes-cli" ] || BIN="$BUILD_DIR/src/app/cli"
FIXTURE="$BUILD_DIR/db/erp-fixture"
[ -x "$FIXTURE" ] || FIXTURE="$BUILD_DIR/bin/erp-fixture"

TRAB=$(mktemp -d "${TMPDIR:-/tmp}/efd-bench.XXXXXX")
# shellcheck source=scripts/pg-cluster.sh
source scripts/pg-cluster.sh
trap 'pg_para; rm -rf "$TRAB"' EXIT

declare -A R
linha() { printf '%-52s %s\n' "$1" "$2"; }

# Peak memory (KiB) and seconds of a command, from GNU time.
mede() {
  local saida=$1; shift
  /usr/bin/time -f '%e %M' -o "$saida.tempo" "$@" >"$saida.out" 2>"$saida.err" \
    || { echo "falhou: $*" >&2; cat "$saida.err" >&2; return 1; }
}

# Of the runs measured into PREFIXO-1.tempo, PREFIXO-2.tempo, ...: the fastest
# seconds, the spread (slowest minus fastest) and the largest peak memory (KiB).
resumo() {
  cat "$1"-*.tempo | awk '{ if (NR == 1 || $1 < min) min = $1; if (NR == 1 || $1 > max) max = $1; if ($2 > kb) kb = $2 }
    END { printf "%.2f %.2f %d\n", min, max - min, kb }'
}
# Rows the bare fetch of PREFIXO-1 read.
linhas_lidas() { awk '/^linhas /{gsub(",","",$2); print $2}' "$1-1.out"; }

# The writer first, on a quiet disk: the build's and a new cluster's writes still
# going out would slow its file by a third.
echo "== escritor"
sync; sleep 5
"$BUILD_DIR/bench/bench_gerador" 200000 "$TRAB" 3 manter > "$TRAB/gerador.txt"
cat "$TRAB/gerador.txt"
R[writer_lps]=$(awk -F= '/^c170_por_s=/{print $2}' "$TRAB/gerador.txt")
R[writer]=$(awk -F= '/^(gravacao_s|linhas_arquivo|linhas_por_s|c170_por_s|mb_por_s|pico_rss_kb)=/{printf "%s=%s ", $1, $2}' "$TRAB/gerador.txt")$(grep -m1 '^arquivo_s=' "$TRAB/gerador.txt")

# The file check over the writer's file, every rule on, fastest of three.
echo "== conferência"
"$BUILD_DIR/bench/bench_conferencia" "$TRAB/bench_gerador.txt" 3 > "$TRAB/conferencia.txt"
cat "$TRAB/conferencia.txt"
R[conferencia_lps]=$(awk -F= '/^conferencia_linhas_por_s=/{print $2}' "$TRAB/conferencia.txt")
R[conferencia]=$(awk -F= '/^(conferencia_s|conferencia_linhas|conferencia_linhas_por_s|conferencia_pico_rss_kb)=/{printf "%s=%s ", $1, $2}' "$TRAB/conferencia.txt")
rm -f "$TRAB/bench_gerador.txt"

pg_inicia >/dev/null

MAIOR=$(printf '%s\n' $TAMANHOS | sort -n | tail -1)
for banco in $BANCOS; do
  for linhas in $TAMANHOS; do
    # --itens 10 gives about 4.8 selected item rows per document (the incoming
    # documents' items count too).
    documentos=$(( linhas * 5 / 24 ))
    ini="$TRAB/$banco-$linhas.ini"
    if [ "$banco" = pg ]; then
      printf '[Banco]\nBanco=POSTGRES\nServidor=%s:%s\nBase=bench_%s\nusuario=%s\nsenha=%s\n' \
        "$EFD_PG_HOST" "$EFD_PG_PORT" "$linhas" "$EFD_PG_USER" "$EFD_PG_PASSWORD" > "$ini"
    else
      printf '[Banco]\nBanco=FIREBIRD\nBase=%s/bench-%s.fdb\n' "$TRAB" "$linhas" > "$ini"
    fi
    echo "== $banco, $documentos documentos: gerando os dados"
    "$FIXTURE" --config "$ini" --criar --periodo 01/2012 --empresas 1 --documentos "$documentos" --itens 10 >/dev/null 2>&1
    # The first read of freshly loaded rows costs more (PostgreSQL sets the rows'
    # hint bits, both engines fill their caches): a fetch that is not measured goes
    # first, so that the export and the bare fetch both meet a warm database.
    "$BUILD_DIR/bench/bench_consulta_documentos" "$ini" 0001 01/2012 >/dev/null 2>&1
    mkdir -p "$TRAB/saida"
    for r in $(seq "$REPETICOES"); do
      mede "$TRAB/ex-$banco-$linhas-$r" env SPED_DATA_HOJE=15/02/2012 "$BIN/sped-contribuicoes-cli" --config "$ini" \
        --empresa 0001 --inicio 01/01/2012 --fim 31/01/2012 --zerado --local "$TRAB/saida" --arquivo "$banco-$linhas.txt"
      # The bare fetch: the same translated statement, executed and fetched, nothing else.
      mede "$TRAB/nu-$banco-$linhas-$r" "$BUILD_DIR/bench/bench_consulta_documentos" "$ini" 0001 01/2012
      if [ "$banco" = pg ]; then
        mede "$TRAB/jit-$banco-$linhas-$r" "$BUILD_DIR/bench/bench_consulta_documentos" "$ini" 0001 01/2012 --com-jit
      fi
    done
    read -r exS exVar exKb < <(resumo "$TRAB/ex-$banco-$linhas")
    read -r nuS nuVar nuKb < <(resumo "$TRAB/nu-$banco-$linhas")
    nLinhas=$(linhas_lidas "$TRAB/nu-$banco-$linhas")
    razao=$(awk -v a="$exS" -v b="$nuS" 'BEGIN{printf "%.2f", (b > 0 ? a / b : 0)}')
    porLinha=$(awk -v a="$exKb" -v b="$nuKb" -v n="$nLinhas" 'BEGIN{printf "%.0f", (n > 0 ? (a - b) * 1024 / n : 0)}')
    R[$banco-$linhas]="linhas=$nLinhas nu_s=$nuS nu_dispersao_s=$nuVar nu_kb=$nuKb export_s=$exS export_dispersao_s=$exVar export_kb=$exKb razao=$razao bytes_por_linha=$porLinha"
    if [ "$banco" = pg ]; then
      read -r jitS jitVar _ < <(resumo "$TRAB/jit-$banco-$linhas")
      jitLinhas=$(linhas_lidas "$TRAB/jit-$banco-$linhas")
      [ "$jitLinhas" = "$nLinhas" ] || echo "  aviso: a busca com JIT leu $jitLinhas linhas, sem JIT $nLinhas" >&2
      grep -qx 'jit off' "$TRAB/nu-$banco-$linhas-1.out" || echo "  aviso: a sessão do programa não estava com jit = off" >&2
      razaoJit=$(awk -v a="$jitS" -v b="$nuS" 'BEGIN{printf "%.2f", (b > 0 ? a / b : 0)}')
      R[$banco-$linhas]+=" nu_com_jit_s=$jitS nu_com_jit_dispersao_s=$jitVar com_jit_sobre_sem=$razaoJit"
      [ "$linhas" = "$MAIOR" ] && R[pg_jit]="pg_fetch_s=$nuS pg_fetch_jit_on_s=$jitS pg_fetch_jit_on_ratio=$razaoJit "
    fi
    echo "  ${R[$banco-$linhas]}"
    [ "$linhas" = "$MAIOR" ] && R[${banco}_razao]=$razao
    # The machine line carries the largest size's figures, memory as the worse of
    # the two databases.
    if [ "$linhas" = "$MAIOR" ] && [ "$porLinha" -gt "${R[rss_linha]:--1}" ]; then R[rss_linha]=$porLinha; fi
    if [ "$banco" = pg ]; then
      pg_como_dono "$(pg_bin)/dropdb" -h "$EFD_PG_SOCKET_DIR" -p "$EFD_PG_PORT" -U postgres "bench_$linhas" 2>/dev/null || true
    else
      rm -f "$TRAB/bench-$linhas.fdb"
    fi
    # The check's share of the export: the exported file checked alone, against the export.
    if "$BUILD_DIR/bench/bench_conferencia" "$TRAB/saida/$banco-$linhas.txt" 1 > "$TRAB/conf-$banco-$linhas.txt"; then
      confS=$(awk -F= '/^conferencia_s=/{print $2}' "$TRAB/conf-$banco-$linhas.txt")
      R[$banco-$linhas]+=" conferencia_s=$confS conferencia_parte_pct=$(awk -v a="$confS" -v b="$exS" 'BEGIN{printf "%.1f", (b > 0 ? 100 * a / b : 0)}')"
      echo "  conferência do arquivo exportado: ${confS} s"
    fi
    rm -f "$TRAB/saida/$banco-$linhas.txt" "$TRAB/saida/$banco-$linhas.conferencia.txt"
  done
done

if [ -x "$BUILD_DIR/bench/bench_janela_progresso" ]; then
  echo "== janela: com e sem as atualizações de progresso"
  ini="$TRAB/janela.ini"
  printf '[Banco]\nBanco=FIREBIRD\nBase=%s/janela.fdb\n' "$TRAB" > "$ini"
  "$FIXTURE" --config "$ini" --criar --periodo 01/2012 --empresas 1 --documentos 20000 --itens 10 >/dev/null 2>&1
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/bench_janela_progresso" "$ini" | tee "$TRAB/janela.txt"
fi

echo
echo "== resultado"
linha "escritor, 1.000.000 C170" "${R[writer]}"
linha "conferência do arquivo do escritor" "${R[conferencia]}"
for banco in $BANCOS; do
  for linhas in $TAMANHOS; do linha "$banco, ~$linhas linhas de item" "${R[$banco-$linhas]}"; done
done
[ -f "$TRAB/janela.txt" ] && grep -E '=' "$TRAB/janela.txt" | sed 's/^/janela: /'
echo "writer_lines_per_s=${R[writer_lps]} conferencia_linhas_por_s=${R[conferencia_lps]} pg_ratio=${R[pg_razao]:-na} fb_ratio=${R[fb_razao]:-na} rss_bytes_per_row=${R[rss_linha]:-na} ${R[pg_jit]:-}repetitions=$REPETICOES"
