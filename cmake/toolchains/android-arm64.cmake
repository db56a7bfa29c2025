# Android, ABI arm64-v8a, with the NDK's own toolchain file: API level 24 (Android 7.0, the first
# with the native APIs the engine's Android backend needs), the C++ runtime linked in statically
# (c++_static), so the APK ships no libc++_shared.so. $ANDROID_NDK names the NDK (r23 or newer);
# $QUIVERLINE_ANDROID_PREFIX the folder where the game's libraries are installed for arm64-v8a
# (docs/ANDROID.md lists them). Nothing in CI needs this file.
if(NOT DEFINED ENV{ANDROID_NDK} OR "$ENV{ANDROID_NDK}" STREQUAL "")
  message(FATAL_ERROR "android-arm64: ANDROID_NDK is not set. Set it to an Android NDK folder "
                      "(r23 or newer, the one holding build/cmake/android.toolchain.cmake); "
                      "docs/ANDROID.md says what else the Android build needs.")
endif()
set(QUIVERLINE_NDK_TOOLCHAIN "$ENV{ANDROID_NDK}/build/cmake/android.toolchain.cmake")
if(NOT EXISTS "${QUIVERLINE_NDK_TOOLCHAIN}")
  message(FATAL_ERROR "android-arm64: ANDROID_NDK=$ENV{ANDROID_NDK} is not an Android NDK "
                      "(no build/cmake/android.toolchain.cmake in it).")
endif()

set(ANDROID_ABI arm64-v8a CACHE STRING "Android ABI")
set(ANDROID_PLATFORM android-24 CACHE STRING "Lowest Android API level")
set(ANDROID_STL c++_static CACHE STRING "C++ runtime")
# Loadable on devices with 16 KB pages too (r27 and newer honour the setting; the flag does it for
# older NDKs).
set(ANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES ON CACHE BOOL "16 KB page alignment")
include("${QUIVERLINE_NDK_TOOLCHAIN}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-z,max-page-size=16384")

if(DEFINED ENV{QUIVERLINE_ANDROID_PREFIX} AND NOT "$ENV{QUIVERLINE_ANDROID_PREFIX}" STREQUAL "")
  list(APPEND CMAKE_FIND_ROOT_PATH "$ENV{QUIVERLINE_ANDROID_PREFIX}")
endif()
