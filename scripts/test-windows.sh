#!/usr/bin/env bash
# The Qt-free core as Windows programs: installs MinGW-w64 and Wine (Debian packages),
# cross-compiles the core and its unit tests (windows/Nucleo.cmake) and runs them under
# Wine, headless, in a Wine prefix of its own under the temp folder.
# Exits non-zero when anything fails. BUILD_DIR_WINDOWS names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

PACOTES=(g++-mingw-w64-x86-64-posix wine64 googletest cmake)
faltam=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  echo "test-windows: instalando ${faltam[*]}"
  if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
  "${SUDO[@]}" apt-get update -q
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltam[@]}"
fi

WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE=$(command -v wine64)
WINESERVER=$(dirname "$WINE")/wineserver
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)

BUILD=${BUILD_DIR_WINDOWS:-build-windows}
LANCADOR=()
if command -v ccache >/dev/null; then
  LANCADOR=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD  # hits across clones of the tree
fi
cmake -S . -B "$BUILD" -DNUCLEO_WINDOWS=ON -DCMAKE_TOOLCHAIN_FILE="$PWD/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DWINE="$WINE" "${LANCADOR[@]}"
cmake --build "$BUILD" -j2

# Headless and non-interactive: no display, no Mono or Gecko installers, no menu entries,
# no debug chatter. The Unix locale is UTF-8 so that Wine passes accented arguments and
# file names through unchanged; Windows itself keeps its ANSI code page (1252).
PREFIXO=$(mktemp -d "${TMPDIR:-/tmp}/efd-wine.XXXXXX")
export WINEPREFIX=$PREFIXO WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
encerra() {
  WINEPREFIX=$PREFIXO "$WINESERVER" -k 2>/dev/null || true
  rm -rf "$PREFIXO"
}
trap encerra EXIT

# The server stays up between the test programs. The first start creates the prefix
# (several seconds, bounded here); the tests then find it ready.
"$WINESERVER" -p
timeout 300 "$WINE" wineboot --init >/dev/null 2>&1 || echo "test-windows: wineboot não terminou bem; seguindo"

ctest --test-dir "$BUILD" --output-on-failure -j2 --timeout 900
