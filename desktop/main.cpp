// The `quiverline` command: starts the game the way the Android activity does and drives its frames.
// For now every run is headless (fixed 1/60 s frames, silent audio); the window comes with the
// desktop backend.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "game/app/AppDelegate.h"
#include "game/app/Random.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    std::string error;
    auto line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "quiverline: %s\n%s\n", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (line->showHelp) {
        std::printf("%s\n", CommandLine::usage());
        return 0;
    }
    if (!line->headless) LOG_INFO("main", "no window backend in this build; running headless");

    auto* files = engine::FileUtils::getInstance();
    if (!line->assetsPath.empty()) files->setResourceRoot(line->assetsPath);
    if (!line->writablePath.empty()) files->setWritablePath(line->writablePath);
    if (line->seed) Random::setSeed(*line->seed);
    // Loads finish in the order they were asked for, so a headless run replays exactly.
    engine::AsyncTaskPool::getInstance()->setSynchronous(true);

    int frames = line->frames.value_or(CommandLine::kDefaultHeadlessFrames);
    auto* director = engine::Director::getInstance();
    {
        AppDelegate app;
        app.initContextAttributes();
        if (!app.applicationDidFinishLaunching()) {
            LOG_ERROR("main", "start-up failed");
            return 1;
        }
        for (int i = 0; i < frames && !director->isEnded(); ++i) director->mainLoop();
        LOG_INFO("main", "ran %llu frames (%.2f s of game time), writable path %s",
                 static_cast<unsigned long long>(director->getTotalFrames()), director->getTotalTime(),
                 files->getWritablePath().c_str());
        director->end();
        director->mainLoop();
    }
    engine::AsyncTaskPool::getInstance()->shutdown();
    return 0;
}
