#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL cluster, runs every
# test (labels unit, pg, fb, gui, e2e, faults, conferencia), then runs the labels of
# SANITIZADOS again on the sanitizer build, and stops the cluster.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j2

# The sanitizer build: Debug with AddressSanitizer, UndefinedBehaviorSanitizer, the
# library's assertions and -Werror, of these labels' test programs and what they run.
SANITIZADOS="unit;e2e;conferencia"
SAN_DIR=${SAN_DIR:-$BUILD_DIR-san}
cmake -S . -B "$SAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DEFD_SANITIZADORES=ON "-DEFD_ROTULOS_TESTE=$SANITIZADOS"
cmake --build "$SAN_DIR" -j2 --target testes

# shellcheck source=scripts/pg-cluster.sh
source scripts/pg-cluster.sh
trap pg_para EXIT
pg_inicia

# The slowest test takes some ten seconds on a busy machine: a hang fails in two minutes.
export QT_QPA_PLATFORM=offscreen
# Both runs report, whichever fails.
falhou=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 --timeout 120 || falhou=1
ctest --test-dir "$SAN_DIR" --output-on-failure -j2 --timeout 120 -L "^(${SANITIZADOS//;/|})\$" || falhou=1
bash scripts/test-windows.sh || falhou=1  # the Qt-free core as Windows programs, under Wine
exit "$falhou"
