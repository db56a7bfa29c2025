#!/usr/bin/env bash
# The desktop game as a Debian package: release build, `cpack -G DEB` (build/release/
# quiverline_<version>_amd64.deb), then the package installed on this machine with dpkg -i (apt-get
# -f install brings what it depends on) and the installed /usr/games/quiverline playing stages 1-3
# from an empty folder, far from any checkout. The package is removed again afterwards unless it was
# installed before or QUIVERLINE_KEEP_PACKAGE=1. Needs root (or sudo) for the install.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${QUIVERLINE_SETUP_DONE:-0}" = "1" ] || ./scripts/setup.sh
jobs="${QUIVERLINE_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quiverline-ccache}"
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

start=$(date +%s)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
rm -f build/release/quiverline_*.deb
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls build/release/quiverline_*_amd64.deb)
built=$(date +%s)
echo "package: $deb ($(du -h "$deb" | cut -f1)), built in $((built - start)) s"
dpkg-deb --field "$deb" Depends | sed 's/^/package: depends on /'
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate packaging/quiverline.desktop
fi

was_installed=0
dpkg-query -W -f='${Status}' quiverline 2>/dev/null | grep -q "install ok installed" && was_installed=1
if ! $sudo_cmd dpkg -i "$deb" >/dev/null; then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -f install -y -qq >/dev/null
fi
dpkg-query -W -f='${Status}' quiverline | grep -q "install ok installed"
installed=$(date +%s)
echo "package: installed in $((installed - built)) s: $(dpkg -L quiverline | grep -c '^/usr/share/quiverline/') asset files in /usr/share/quiverline"
remove() {
  if [ "$was_installed" = "0" ] && [ "${QUIVERLINE_KEEP_PACKAGE:-0}" != "1" ]; then
    $sudo_cmd dpkg -r quiverline >/dev/null
  fi
}
trap remove EXIT

# From an empty folder, with nothing pointing at a checkout: the command must find its own assets.
empty=$(mktemp -d)
output=$(cd "$empty" && env -u QUIVERLINE_ASSETS /usr/games/quiverline --autoplay --stages 1-3 --seed 1 2>"$empty/log") || {
  echo "$output"; cat "$empty/log" >&2; echo "package: the installed game failed" >&2; exit 1; }
echo "$output" | sed 's/^/installed: /'
rm -rf "$empty"
[ "$(echo "$output" | tail -n 1)" = "autoplay: 3 won, 0 lost" ] || { echo "package: the installed game did not win stages 1-3" >&2; exit 1; }
echo "package: the installed game played stages 1-3 in $(($(date +%s) - installed)) s"
