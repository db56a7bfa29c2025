// Fuzzes what the configuration files mean to a battle: the first byte picks one of enemies.json,
// bows.json, arrows.json, level.json, stage_objects.json or resources.json, the second a stage, and
// the rest becomes that file in front of the game's own assets. The game as it starts checks and
// reads it, the way to the battle preloads and builds the stage (or goes back to the menu when the
// stage cannot be built), the player draws and shoots, and the battle runs on: never a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/app/AppDelegate.h"
#include "game/app/BaseLayer.h"
#include "game/app/ConfigCheck.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/SpineManager.h"
#include "game/battle/GameLayer.h"
#include "game/enemies/EnemyManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/stage/LevelManager.h"
#include "game/stage/ObjectManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"

namespace {

const char* const kFiles[] = {"configs/enemies.json", "configs/bows.json",          "configs/arrows.json",
                              "configs/level.json",   "configs/stage_objects.json", "configs/resources.json"};
constexpr int kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);
// Frames the way to the battle may take (the preload), and frames the battle is played.
constexpr int kArrivalFrames = 240;
constexpr int kBattleFrames = 150;

std::string gOverlay;  // the folder in front of the assets, ending with '/'
AppDelegate* gApp = nullptr;

void clearOverlay() {
    std::error_code ignored;
    for (const char* file : kFiles) std::filesystem::remove(gOverlay + file, ignored);
}

// Every manager that read a configuration file reads it again.
void rereadConfiguration() {
    engine::FileUtils::getInstance()->purgeCachedEntries();
    ConfigCheck::reset();
    Loading::resetResourcesForTesting();
    EnemyManager::getInstance()->clearEnemyData();
    ObjectManager::getInstance()->clearObjectData();
    EquipmentManager::getInstance()->init();
    PlayerManager::getInstance()->init();
    LevelManager::getInstance()->init();
    ConfigCheck::checkAll();
}

// A screen of nothing, made the only layer between inputs.
class Blank : public BaseLayer {
public:
    static Blank* create() { return engine::createInitialised(new Blank()); }
    std::string getSceneName() const override { return ""; }
};

// What an input's battle loaded goes when it ends, as at the game's own end (GameRun): a texture or
// skeleton left in a cache at exit would read as a leak of the reader.
void releaseBattle() {
    LayerManager::getInstance()->setLayer(Blank::create());
    engine::Director::getInstance()->runFrames(1);
    while (engine::MainThreadQueue::getInstance().drain() > 0) {
    }
    engine::AutoreleasePool::getInstance().clear();
    SpineManager::_singleton->clear();
    SpineManager::_singleton->load();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}

// The game started once for the whole run and lives across inputs, as it does on a phone; at exit the
// engine's thread-local pools go before any exit handler could take it apart the way the game's own
// end does, so the leak check at exit would only see the game still standing. The run ends here
// instead; a leak of any one input is still caught, by libFuzzer's check of each input's allocations.
void endWithoutTakingTheGameApart() {
    std::error_code ignored;
    std::filesystem::remove_all(fuzzsupport::scratchFolder(), ignored);
    std::_Exit(0);
}

GameLayer* battleOnTop() {
    return dynamic_cast<GameLayer*>(LayerManager::getInstance()->getTopLayer());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    const std::string& scratch = fuzzsupport::scratchFolder();
    gOverlay = scratch + "overlay/";
    std::filesystem::create_directories(gOverlay + "configs");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(fuzzsupport::assetsFolder());
    files->setWritablePath(scratch + "data/");
    // As a run without a window starts: loads in order, a view of the design size.
    engine::AsyncTaskPool::getInstance()->setSynchronous(true);
    engine::Director::getInstance()->setView(engine::View::create("fuzz", engine::Size(1280, 720)));
    AppDelegate::setFirstLayerFactory([]() -> BaseLayer* { return nullptr; });
    gApp = new AppDelegate();  // lives for the run, as the game's does
    gApp->initContextAttributes();
    if (!gApp->applicationDidFinishLaunching()) std::abort();
    files->addSearchPath(gOverlay, true);
    std::atexit(endWithoutTakingTheGameApart);
    // Past the tutorial, every stage unlocked: the stage byte picks any of them.
    SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, 17);
    SaveManager::_singleton->setInt(SaveKey::LATEST_STAGE, 199);
    StageManager::_singleton->init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    clearOverlay();
    const char* file = kFiles[data[0] % kFileCount];
    fuzzsupport::writeFile(gOverlay + file, data + 2, size - 2);
    rereadConfiguration();
    StageManager::_singleton->setCurrentStageIndex(data[1] % 200);

    auto* director = engine::Director::getInstance();
    ScreenFlow::toBattle();
    for (int i = 0; i < kArrivalFrames && battleOnTop() == nullptr; ++i) director->runFrames(1);
    if (GameLayer* battle = battleOnTop()) {
        // A built battle has its player; one that cannot be built leaves for the menu.
        director->runFrames(30);
        auto* touches = director->getEventDispatcher();
        touches->dispatchTouchBegan(0, {640, 360});
        touches->dispatchTouchMoved(0, {560, 320});
        director->runFrames(2);
        touches->dispatchTouchMoved(0, {500, 290});
        touches->dispatchTouchEnded(0, {500, 290});
        director->runFrames(kBattleFrames);
        (void)battle;
    }
    // The next input starts from the game's own files, and nothing of this one is held.
    releaseBattle();
    clearOverlay();
    return 0;
}
