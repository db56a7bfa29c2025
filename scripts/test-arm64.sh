#!/usr/bin/env bash
# The game on 64-bit ARM, here: installs the aarch64 cross toolchain, qemu-user-static and Debian's
# arm64 libraries beside the host's (once; quiet when nothing is missing), cross-builds the arm64
# preset, runs the whole test suite under qemu-aarch64-static, holds the arm64 library's exported
# symbols to the x86-64 one's, and plays `quiverline --headless --autoplay --stages 1-5 --seed 1` on
# both processors:
# - both must end "autoplay: 5 won, 0 lost"; their outputs are compared line by line;
# - frame_trace digests every frame of both runs and names the first frame that differs, if any;
# - with Box2D rebuilt from Debian's own source for arm64 without fused multiply-add (Debian's arm64
#   build fuses a*b+c, x86-64 cannot), the two runs must agree on every frame: what differs then is
#   ours. QUIVERLINE_SKIP_BOX2D_REBUILD=1 skips this part.
# QUIVERLINE_JOBS sets the build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${QUIVERLINE_SETUP_DONE:-0}" = "1" ] || ./scripts/setup.sh
jobs="${QUIVERLINE_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quiverline-ccache}"
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
say() { echo "arm64: $*"; }

# --- what the cross build needs -------------------------------------------------------------------
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  say "adding the arm64 architecture to dpkg"
  $sudo_cmd dpkg --add-architecture arm64
  $sudo_cmd apt-get update -qq
fi
packages=(
  crossbuild-essential-arm64 qemu-user-static
  libc6:arm64 libstdc++6:arm64
  libbox2d-dev:arm64 zlib1g-dev:arm64 libcurl4-openssl-dev:arm64 libexpat1-dev:arm64
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
)
# SDL2_mixer's development files need a JACK development package; the arm64 one must be the same
# kind as the host's (the two JACK packages conflict), so it is named rather than left to apt.
jack=$(dpkg-query -W -f='${Package} ${Status}\n' libjack-dev libjack-jackd2-dev 2>/dev/null |
       awk '/install ok installed/ {print $1; exit}')
packages+=("${jack:-libjack-dev}:arm64")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# --- the arm64 build and its tests under emulation ------------------------------------------------
t0=$(date +%s)
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j "$jobs"
t1=$(date +%s)
# The preset leaves out the windowed path test: its window follows the wall clock and draws every
# frame in software, which an emulated processor cannot keep up with; the x86-64 suite runs it.
ctest --preset arm64 -j "$jobs" | tee build/arm64/ctest.log
t2=$(date +%s)
count=$(sed -n 's/.*tests passed, [0-9]* tests failed out of \([0-9]*\)/\1/p' build/arm64/ctest.log)
say "built in $((t1 - t0)) s; ${count:-?} tests under qemu-aarch64-static in $((t2 - t1)) s"

# --- the x86-64 build the runs are compared with --------------------------------------------------
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target quiverline quiverline_shared frame_trace

x86_exports=$(python3 tests/build/check_library.py exports build/dev/libquiverline.so desktop/exported-symbols.txt | sed -n 1p)
arm_exports=$(python3 tests/build/check_library.py exports build/arm64/libquiverline.so desktop/exported-symbols.txt | sed -n 1p)
[ "$x86_exports" = "$arm_exports" ] || { say "the two libraries export different symbols"; echo "$x86_exports"; echo "$arm_exports"; exit 1; }
say "both libraries: $arm_exports"

# --- the autoplay on both processors --------------------------------------------------------------
out=build/arm64/autoplay
mkdir -p "$out"
run=(--headless --autoplay --stages 1-5 --seed 1)
./build/dev/quiverline "${run[@]}" >"$out/x86-64.txt" 2>"$out/x86-64.log"
t3=$(date +%s)
qemu-aarch64-static build/arm64/quiverline "${run[@]}" >"$out/arm64.txt" 2>"$out/arm64.log"
t4=$(date +%s)
for arch in x86-64 arm64; do
  [ "$(tail -n 1 "$out/$arch.txt")" = "autoplay: 5 won, 0 lost" ] || {
    cat "$out/$arch.txt"; say "the $arch autoplay did not win stages 1-5"; exit 1; }
done
say "autoplay under emulation: $((t4 - t3)) s"
if cmp -s "$out/x86-64.txt" "$out/arm64.txt"; then
  say "autoplay output identical to x86-64 ($(wc -l <"$out/arm64.txt") lines)"
else
  say "autoplay output differs from x86-64:"
  diff "$out/x86-64.txt" "$out/arm64.txt" || true
fi

# Frame by frame. The first differing frame with each body's exact values at it.
first_difference() {  # prints "frame N" of the first differing frame line, nothing when equal
  cmp -s "$1" "$2" && return 0
  { diff <(grep '^frame' "$1") <(grep '^frame' "$2") || true; } | sed -n 's/^< \(frame [0-9]*\).*/\1/p' | sed -n 1p
}
show_frame() {  # the lines of one frame in a detailed trace
  awk -v f="$2" '$1 == "frame" {on = ($2 == f)} on' "$1"
}
./build/dev/tests/frame_trace --trace "$out/x86-64.trace" "${run[@]}" >/dev/null 2>&1
qemu-aarch64-static build/arm64/tests/frame_trace --trace "$out/arm64.trace" "${run[@]}" >/dev/null 2>&1
frames=$(wc -l <"$out/x86-64.trace")
first=$(first_difference "$out/x86-64.trace" "$out/arm64.trace")
if [ -z "$first" ]; then
  say "every one of $frames frames identical to x86-64"
else
  parted=$(diff "$out/x86-64.trace" "$out/arm64.trace" | grep -c '^<' || true)
  say "with Debian's arm64 libraries the runs part at $first ($parted of $frames frames differ);"
  say "  (Debian's arm64 Box2D fuses multiply-adds: a body's velocity parts by one unit in the last place)"
  ./build/dev/tests/frame_trace --trace "$out/x86-64.bodies" --bodies "${run[@]}" >/dev/null 2>&1
  qemu-aarch64-static build/arm64/tests/frame_trace --trace "$out/arm64.bodies" --bodies "${run[@]}" >/dev/null 2>&1
  n=${first#frame }
  diff <(show_frame "$out/x86-64.bodies" "$n") <(show_frame "$out/arm64.bodies" "$n") | sed 's/^/arm64:   /' || true
fi

# --- the same runs with a Box2D that rounds as x86-64 does ----------------------------------------
if [ "${QUIVERLINE_SKIP_BOX2D_REBUILD:-0}" = "1" ]; then
  say "Box2D rebuild skipped"
  exit 0
fi
box2d_version=$(dpkg-query -W -f='${source:Version}' libbox2d-dev:arm64)
box2d=build/arm64-box2d
if [ ! -f "$box2d/lib-$box2d_version/libbox2d.so.2" ]; then
  say "building Box2D $box2d_version for arm64 from Debian's source, without fused multiply-add"
  rm -rf "$box2d" && mkdir -p "$box2d/apt/lists/partial" "$box2d/source"
  echo "deb-src http://deb.debian.org/debian $(. /etc/os-release && echo "$VERSION_CODENAME") main" >"$box2d/apt/sources.list"
  apt_private=(-o Dir::Etc::SourceList="$PWD/$box2d/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
               -o Dir::State::Lists="$PWD/$box2d/apt/lists" -o APT::Get::List-Cleanup=0)
  if ! { apt-get "${apt_private[@]}" update -qq &&
         (cd "$box2d/source" && apt-get "${apt_private[@]}" source --download-only -qq "box2d=$box2d_version" &&
          dpkg-source -x box2d_*.dsc src); } >"$box2d/fetch.log" 2>&1; then
    cat "$box2d/fetch.log"
    say "Box2D's source could not be fetched: the frame-by-frame check against it is not done"
    exit 0
  fi
  flags="$(DEB_HOST_ARCH=arm64 dpkg-buildflags --get CXXFLAGS) -ffp-contract=off"
  cmake -S "$box2d/source/src" -B "$box2d/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DBUILD_SHARED_LIBS=ON \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF >/dev/null
  cmake --build "$box2d/build" -j "$jobs" >/dev/null
  mkdir -p "$box2d/lib-$box2d_version"
  cp -a "$box2d"/build/bin/libbox2d.so* "$box2d/lib-$box2d_version/"
fi
python3 tests/build/check_library.py unfused "$box2d/lib-$box2d_version/libbox2d.so.2" aarch64-linux-gnu-objdump
unfused=(qemu-aarch64-static -E LD_LIBRARY_PATH="$PWD/$box2d/lib-$box2d_version")
"${unfused[@]}" build/arm64/tests/frame_trace --trace "$out/arm64-unfused-box2d.trace" "${run[@]}" >/dev/null 2>&1
first=$(first_difference "$out/x86-64.trace" "$out/arm64-unfused-box2d.trace")
if [ -n "$first" ]; then
  say "with Box2D rounding as x86-64 does, the runs still part at $first: something of ours differs"
  ./build/dev/tests/frame_trace --trace "$out/x86-64.details" --bodies --draws "${run[@]}" >/dev/null 2>&1
  "${unfused[@]}" build/arm64/tests/frame_trace --trace "$out/arm64.details" --bodies --draws "${run[@]}" >/dev/null 2>&1
  n=${first#frame }
  diff <(show_frame "$out/x86-64.details" "$n") <(show_frame "$out/arm64.details" "$n") | sed -n 1,40p || true
  exit 1
fi
say "with Box2D rounding as x86-64 does: every one of $frames frames identical to x86-64"
