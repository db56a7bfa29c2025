// The `quiverline` command: reads its options and starts the game the way the Android activity
// does, in a window, headless or off screen for a screenshot (see GameRun.h).
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/GameRun.h"

int main(int argc, char** argv) {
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
