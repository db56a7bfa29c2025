# Cross-builds for 64-bit ARM Linux with Debian's aarch64 toolchain (crossbuild-essential-arm64),
# against the arm64 packages installed beside the host's (dpkg multiarch: /usr/lib/aarch64-linux-gnu).
# Programs built here run under qemu-aarch64-static; CMake uses it for test discovery and CTest.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64 packages")

# Libraries, headers and package files of the target only: the host's x86-64 libraries share the
# prefix /usr, so their folders are kept out of every search.
set(CMAKE_IGNORE_PATH
  /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu /usr/include/x86_64-linux-gnu
  /usr/lib/x86_64-linux-gnu/cmake)

# The programs run on Debian's arm64 C library and C++ runtime (libc6:arm64, libstdc++6:arm64), whose
# loader multiarch puts at /lib/ld-linux-aarch64.so.1, the path the programs name: qemu needs no -L.
# (-L /usr/aarch64-linux-gnu would start the cross toolchain's loader, a different build of the C
# library's point release, with the multiarch libc.so.6 it then finds.)
find_program(QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
