// The `quiverline` command: reads its options and starts the game the way the Android activity
// does, in a window, headless or off screen for a screenshot (see GameRun.h).
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "desktop/CommandLine.h"
#include "desktop/GameRun.h"

namespace {

// Pixel buffers come and go with every screen (a 1024 x 1024 skeleton page is 4 MB). Left alone,
// the desktop's C library raises its mapping threshold above such a block the first time one is
// freed, and from then on keeps the freed pages in its heap, where the next screen's pictures do
// not always fit: the process stays some 10 MB above what the game holds, by a different amount
// each run. Blocks from 256 KB up are mapped on their own and given back to the system when freed,
// as a phone's allocator does with large blocks.
constexpr int kOwnMappingBytes = 256 * 1024;

void giveLargeBlocksBackWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    giveLargeBlocksBackWhenFreed();
    std::string error;
    auto line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "quiverline: %s\nusage: quiverline [options] (--help lists them)\n",
                     error.c_str());
        return 2;
    }
    if (line->showHelp) {
        std::printf("%s\n", CommandLine::usage());
        return 0;
    }
    return runGame(*line);
}
