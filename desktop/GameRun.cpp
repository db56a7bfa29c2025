#include "desktop/GameRun.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "desktop/ArenaLayer.h"
#include "desktop/AssetFolder.h"
#include "desktop/AutoplayRun.h"
#include "desktop/DesktopStore.h"
#include "desktop/InputScript.h"
#include "desktop/SoakMonkey.h"
#include "desktop/TitleCard.h"
#include "game/app/AppDelegate.h"
#include "game/app/Commons.h"
#include "game/app/LayerManager.h"
#include "game/app/Random.h"
#include "game/app/SpineManager.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Device.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"
#include "platform/engine/backend/sdl/SdlAudioBackend.h"
#include "platform/engine/backend/sdl/SdlDeviceBackend.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/backend/sdl/SdlWindow.h"
#include "platform/java/JavaCall.h"
#include "platform/java/desktop/DesktopIapHelper.h"
#include "platform/java/desktop/DesktopKSDKHelper.h"
#if __has_include("desktop/DumpMapCommand.h")
#include "desktop/DumpMapCommand.h"
#define QUIVERLINE_HAS_DUMP_MAP 1
#endif

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "quiverline: %s\n", message.c_str());
    return code;
}

// The title card stands in for the start screen while the layer stack is empty.
void showTitleCardIfNoScreen() {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene || LayerManager::getInstance()->getTopLayer()) return;
    TitleCard* card = TitleCard::create(director->getVisibleSize());
    card->setPosition(director->getVisibleOrigin());
    scene->addChild(card, -1);
}

// Sleeps out what is left of one frame interval after `frameStart` (a performance-counter value).
// Vsync already paces the GPU path, so there this returns at once; without it (the window-surface
// path, or a driver that ignores vsync) a cheap screen would otherwise keep a core spinning.
void waitOutFrame(uint64_t frameStart, double intervalSeconds) {
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double left = intervalSeconds - elapsed;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

// What the run loaded goes before the process ends: the screens (the layer stack keeps its scene),
// then the skeleton, sprite-frame and texture caches, so a leak check at exit sees only real leaks.
// The autoplay's save lives in a folder of its own that goes with the run, never in the player's.
class AutoplayFolder {
public:
    bool make() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) return false;
        std::string pattern = (base / "quiverline-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return false;
        _path = pattern;
        return true;
    }
    ~AutoplayFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// The seed of an autoplay without --seed: runs repeat unless asked otherwise.
constexpr uint32_t kAutoplaySeed = 1;

void releaseRunContent() {
    LayerManager::getInstance()->setScene(nullptr);
    // A load still in flight (the start screen's preload, cut short by --frames) holds its requester
    // until its completion runs on the main thread: deliver what is queued, so nothing stays held.
    while (engine::MainThreadQueue::getInstance().drain() > 0) {
    }
    engine::AutoreleasePool::getInstance().clear();
    SpineManager::_singleton->clear();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}

}  // namespace

int runGame(const CommandLine& line) {
    if (line.logLevel) engine::log::setMinLevel(*line.logLevel);
    auto* files = engine::FileUtils::getInstance();
    if (!line.assetsPath.empty()) {
        files->setResourceRoot(line.assetsPath);
    } else {
        // A checkout's assets/ (or $QUIVERLINE_ASSETS), else the installed game's share folder.
        std::error_code cwdError;
        const std::string found =
            findAssetsFolder(std::getenv("QUIVERLINE_ASSETS"),
                             std::filesystem::current_path(cwdError).string(), executablePath());
        if (!found.empty()) files->setResourceRoot(found);
    }
    std::error_code ignored;
#ifdef QUIVERLINE_HAS_DUMP_MAP
    // A map on disk needs no game around it: a designer dumps it from any folder.
    if (!line.dumpMapPath.empty()) return runDumpMap(line.dumpMapPath, std::cout, std::cerr);
#else
    if (!line.dumpMapPath.empty()) return fail(2, "--dump-map is not in this build");
#endif
    if (!std::filesystem::is_directory(files->getResourceRoot(), ignored)) {
        return fail(2, "no assets folder at '" + files->getResourceRoot() + "' (give one with --assets DIR)");
    }
    AutoplayFolder autoplayFolder;
    // A bot's save, the autoplay's or the soak's, is its own, never the player's.
    if ((line.autoplay || line.soak) && line.writablePath.empty()) {
        if (!autoplayFolder.make()) return fail(1, "cannot make a temporary folder for the autoplay's save");
        files->setWritablePath(autoplayFolder.path());
    }
    if (!line.writablePath.empty()) files->setWritablePath(line.writablePath);
    if (line.seed) Random::setSeed(*line.seed);
    if (line.autoplay && !line.seed) Random::setSeed(kAutoplaySeed);

    InputScript script;
    std::string error;
    if (!line.scriptPath.empty() && !script.loadFile(line.scriptPath, error)) return fail(2, error);

    const bool screenshot = !line.screenshotPath.empty();
    const bool windowed = !screenshot && !line.headless && !line.autoplay;
    auto* director = engine::Director::getInstance();
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::OffscreenRenderer> offscreen;
    if (windowed) {
        window = std::make_unique<engine::SdlWindow>();
        if (!window->open("Quiverline", kWindowWidth, kWindowHeight)) {
            return fail(
                1, "cannot open a window (is there a display?); --headless or --screenshot run without one");
        }
        window->setResizeHandler([director](const engine::Size& frame) {
            director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                              AppDelegate::policyForFrame(frame));
        });
        engine::AudioEngine::setBackend(std::make_unique<engine::SdlAudioBackend>());
        engine::Device::setBackend(std::make_unique<engine::SdlDeviceBackend>());
    } else {
        // Loads finish in the order they were asked for, so a run without a window replays exactly.
        engine::AsyncTaskPool::getInstance()->setSynchronous(true);
        director->setView(engine::View::create("Quiverline", engine::Size(kWindowWidth, kWindowHeight)));
        if (screenshot) {
            offscreen = std::make_unique<engine::OffscreenRenderer>(kWindowWidth, kWindowHeight);
            if (!offscreen->isValid()) return fail(1, "no off-screen renderer for the screenshot");
            director->setRenderer(offscreen->getRenderer());
        }
    }

    std::optional<int> frames = line.frames;
    if (!frames && line.soak) frames = CommandLine::kDefaultSoakFrames;
    if (!frames && line.headless) frames = CommandLine::kDefaultHeadlessFrames;
    std::unique_ptr<SoakMonkey> monkey;
    if (line.soak) monkey = std::make_unique<SoakMonkey>(line.seed.value_or(1));
    if (!frames && screenshot) {
        frames = line.arenaName.empty() ? CommandLine::kDefaultScreenshotFrames
                                        : CommandLine::kDefaultArenaScreenshotFrames;
    }
    // The desktop store before start-up, which hands it the product list. Headless runs and the
    // bots keep the answer of a build without a store unless --store-answer names one.
    if (windowed || !line.storeAnswer.empty()) {
        const bool ask = line.storeAnswer.empty() || line.storeAnswer == "ask";
        desktop_store::install(ask ? std::nullopt : java::DesktopIapHelper::answerCode(line.storeAnswer));
    }
    // The notifications of the Java side: a list in the writable folder, read as the last run left it.
    auto notifications = std::make_shared<java::DesktopKSDKHelper>([] { return Commons::now(); });
    java::registerDesktopClass(java::DesktopKSDKHelper::kClassName, notifications);
    if (line.openNotification) notifications->choose(*line.openNotification);
    int code = 0;
    {
        AppDelegate app;
        // The arena is its own field: no start screen, whose preload would empty the arena's caches
        // and whose screen would take its touches.
        if (!line.arenaName.empty())
            AppDelegate::setFirstLayerFactory([]() -> BaseLayer* { return nullptr; });
        app.initContextAttributes();
        if (!app.applicationDidFinishLaunching()) return fail(1, "start-up failed");
        if (window) {
            window->syncViewport();
            // Another window taking the focus is the desktop's going to the background: a battle
            // pauses, the save is checkpointed and the frames stop until the focus comes back.
            window->setFocusHandler([&app](bool focused) {
                if (focused) {
                    app.applicationWillEnterForeground();
                } else {
                    app.applicationDidEnterBackground();
                }
            });
        }
        if (offscreen) offscreen->fitToDirectorView();
        // The tap that started the game reaches it once the game is up, as on the device.
        notifications->openChosen();
        if (!line.arenaName.empty()) {
            ArenaLayer* arena = ArenaLayer::create(line.arenaName, !windowed);
            if (arena == nullptr)
                return fail(2, "no enemy named '" + line.arenaName + "' in the enemy table");
            director->getRunningScene()->addChild(arena);
        } else if (!line.autoplay) {
            showTitleCardIfNoScreen();
        }
        if (line.autoplay) {
            AutoplayRun bot(line.firstStage, line.lastStage, line.seed.value_or(kAutoplaySeed), std::cout,
                            line.economy, line.aimSpread.value_or(AutoplaySpread{}));
            bot.prepareSave();
            bool kept = true;
            if (offscreen) {
                engine::OffscreenRenderer* picture = offscreen.get();
                const std::string path = line.screenshotPath;
                kept = false;
                bot.takePicture(
                    [director, picture](bool draw) {
                        director->setRenderer(draw ? picture->getRenderer() : nullptr);
                    },
                    [picture, path, &kept]() { kept = picture->savePng(path); });
            }
            code = bot.run();
            if (!kept) code = fail(1, "no picture of the last stage's battle for " + line.screenshotPath);
            // Written as the busiest frame came: the last frame is not the picture.
            offscreen.reset();
            frames = 0;
        }

        uint64_t last = SDL_GetPerformanceCounter();
        bool drewLastFrame = false;
        for (long long frame = 0; !frames || frame < *frames; ++frame) {
            if (window && !window->pumpEvents()) break;
            if (script.runFrame(frame)) {
                // A script's quit ends the run before its last frame: the picture is the scene as it
                // stands, drawn before the director lets go of it.
                if (offscreen && !drewLastFrame) {
                    director->setRenderer(offscreen->getRenderer());
                    director->drawScene();
                    drewLastFrame = true;
                }
                director->end();
            }
            if (monkey) monkey->beforeFrame(frame);
            if (director->isEnded()) break;
            if (window) {
                // Real time, but never a jump of more than a tenth of a second (a dragged window).
                uint64_t now = SDL_GetPerformanceCounter();
                double dt =
                    static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
                last = now;
                director->mainLoop(static_cast<float>(std::clamp(dt, 0.0, 0.1)));
                window->present();
                waitOutFrame(now, director->getAnimationInterval());
            } else {
                // A screenshot draws only the frame it keeps: the ones before it change nothing in
                // the picture, and drawing each of them costs a full frame of the rasteriser.
                const bool kept = !frames || frame + 1 == *frames;
                if (offscreen) director->setRenderer(kept ? offscreen->getRenderer() : nullptr);
                director->mainLoop();
                drewLastFrame = kept;
            }
        }
        if (monkey) {
            monkey->liftFinger();
            monkey->report(std::cout, static_cast<long long>(director->getTotalFrames()));
            if (monkey->isStuck()) code = 3;
        }
        LOG_INFO("main", "ran %llu frames (%.2f s of game time), writable path %s",
                 static_cast<unsigned long long>(director->getTotalFrames()), director->getTotalTime(),
                 files->getWritablePath().c_str());
        if (offscreen && !offscreen->savePng(line.screenshotPath)) {
            code = fail(1, "cannot write the screenshot " + line.screenshotPath);
        }
        director->end();
        director->mainLoop();
        releaseRunContent();
        if (window) window->setFocusHandler(nullptr);  // the application goes with this block
    }
    director->setRenderer(nullptr);
    java::registerDesktopClass(java::DesktopKSDKHelper::kClassName, nullptr);
    engine::AudioEngine::end();
    engine::AsyncTaskPool::getInstance()->shutdown();
    return code;
}
