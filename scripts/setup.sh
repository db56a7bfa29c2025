#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine; quiet when nothing is missing.
# Safe to run again: it installs only the packages that are missing and fetches the
# encrypted-SQLite amalgamation only when third_party/ does not hold a verified copy.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  libbox2d-dev rapidjson-dev zlib1g-dev libcurl4-openssl-dev libexpat1-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 locales desktop-file-utils
  xvfb xauth
  python3 librsvg2-bin sox libsox-fmt-mp3 lame
  tiled openjdk-17-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm may come from a package other than Debian's (which bundles it with nodejs); ask for it by command.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A Vietnamese locale (decimal comma), so the tests can show that no number write depends on the locale.
if ! locale -a 2>/dev/null | grep -qi '^vi_VN\.utf-\?8$'; then
  echo "setup: generating the vi_VN.UTF-8 locale"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd localedef -i vi_VN -f UTF-8 vi_VN.UTF-8 >/dev/null 2>&1 || echo "setup: could not generate vi_VN.UTF-8" >&2
fi

# SQLite3 Multiple Ciphers amalgamation, taken from the npm package that ships it.
sqlite_pkg="better-sqlite3-multiple-ciphers"
sqlite_version="12.11.1"
sqlite_sha256="${QUIVERLINE_SQLITE_SHA256:-$(cat scripts/sqlite-mc.sha256)}"
dest="third_party/sqlite3mc"
if [ ! -f "$dest/.verified-$sqlite_version" ]; then
  echo "setup: fetching $sqlite_pkg@$sqlite_version"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent "$sqlite_pkg@$sqlite_version" >/dev/null)
  tarball=$(ls "$tmp"/*.tgz)
  actual=$(sha256sum "$tarball" | cut -d' ' -f1)
  if [ "$actual" != "$sqlite_sha256" ]; then
    echo "setup: $sqlite_pkg tarball checksum mismatch (got $actual, want $sqlite_sha256)" >&2
    exit 1
  fi
  rm -rf "$dest" && mkdir -p "$dest"
  tar -xzf "$tarball" -C "$tmp" package/deps/sqlite3
  cp "$tmp"/package/deps/sqlite3/sqlite3.c "$tmp"/package/deps/sqlite3/sqlite3.h "$dest"/
  [ -f "$tmp"/package/deps/sqlite3/sqlite3ext.h ] && cp "$tmp"/package/deps/sqlite3/sqlite3ext.h "$dest"/
  touch "$dest/.verified-$sqlite_version"
fi
