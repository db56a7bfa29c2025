// A benchmark's game: started as the desktop starts it without a window, from a returning player's
// save at a chosen stage, up to the menu; from there the menu's next button leads into that
// stage's battle through the battle's loading screen, timed from the tap to the battle's first
// interactive frame, and the pause popup's home leads back to the menu.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/GameAssets.h"
#include "game/app/AppDelegate.h"
#include "game/app/LayerManager.h"
#include "game/app/LoadingLayer.h"
#include "game/app/Random.h"
#include "game/app/SpineManager.h"
#include "game/battle/GameLayer.h"
#include "game/save/SaveManager.h"
#include "game/screens/DailyRewardLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/stage/StageManager.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIRoot.h"

namespace bench {

// From the tap on the menu's next button to the battle's first interactive frame.
struct BattleStart {
    double seconds = 0;  // wall time of the frames run, as fast as the machine runs them
    // The same frames shown at 60 a second: each takes at least a frame's time, as on a screen
    // that waits for its refresh, so a press effect or a fill of the bars counts at its length.
    double pacedSeconds = 0;
    int frames = 0;
    bool reached = false;
    // The same start by what the screen shows at a frame's end: the menu (its next button's press
    // effect plays out), the battle's loading screen, then the battle before it takes a drag.
    enum Phase { PRESS, LOADING, BATTLE, PHASES };
    int phaseFrames[PHASES] = {};
    double phasePacedSeconds[PHASES] = {};
    double phaseSeconds[PHASES] = {};
};

class GameSession {
public:
    static constexpr int kTutorialFinished = 17;
    static constexpr int kMostFrames = 1800;

    explicit GameSession(int stageIndex) : _stageIndex(stageIndex) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ql-game-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        _folder = pattern;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(assetsFolder());
        files->setWritablePath(_folder + "/");
        // A player back at a stage reached before, the tutorial long done.
        SaveManager::_singleton->init();
        SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, kTutorialFinished);
        SaveManager::_singleton->setInt(SaveKey::LATEST_STAGE, stageIndex);
        SaveManager::_singleton->close();

        // The desktop's run without a window: loads in order, a 1280 x 720 view, the start-up.
        engine::AsyncTaskPool::getInstance()->setSynchronous(true);
        engine::Director* director = engine::Director::getInstance();
        director->setView(engine::View::create("Quiverline", engine::Size(1280, 720)));
        Random::setSeed(static_cast<uint32_t>(stageIndex + 1));
        _app = std::make_unique<AppDelegate>();
        _app->initContextAttributes();
        if (!_app->applicationDidFinishLaunching()) return;
        // The start screen preloads, fills its bars and opens the menu by itself.
        _atMenu = reachMenu();
        if (!_atMenu) std::printf("the start screen led to no menu\n");
    }

    ~GameSession() {
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(nullptr);
        // The desktop's end of a run: the scene, then the screens and the caches.
        director->end();
        director->mainLoop();
        LayerManager::getInstance()->setScene(nullptr);
        engine::AutoreleasePool::getInstance().clear();
        SpineManager::_singleton->clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        _app.reset();
        engine::AudioEngine::end();
        SaveManager::_singleton->close();
        std::error_code ignored;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool isAtMenu() const { return _atMenu; }

    // Taps the menu's next button and runs frames until the battle of the stage takes a drag.
    BattleStart playNext() {
        BattleStart start;
        MainLayer* menu = dynamic_cast<MainLayer*>(top());
        if (!_atMenu || menu == nullptr) return start;
        _atMenu = false;
        engine::Director* director = engine::Director::getInstance();
        using Clock = std::chrono::steady_clock;
        const Clock::time_point tapped = Clock::now();
        Clock::time_point frameStart = tapped;
        double paced = 0;
        if (!tap(menu->child("nextButton"))) {
            std::printf("the menu's next button took no tap\n");
            return start;
        }
        for (; start.frames < kMostFrames && !battleTakesDrags(); ++start.frames) {
            director->mainLoop();
            const Clock::time_point now = Clock::now();
            const double took = std::chrono::duration<double>(now - frameStart).count();
            paced += std::max(took, kFrameSeconds);
            frameStart = now;
            const BaseLayer* shown = top();
            const int phase = dynamic_cast<const MainLayer*>(shown) != nullptr      ? BattleStart::PRESS
                              : dynamic_cast<const LoadingLayer*>(shown) != nullptr ? BattleStart::LOADING
                                                                                    : BattleStart::BATTLE;
            ++start.phaseFrames[phase];
            start.phasePacedSeconds[phase] += std::max(took, kFrameSeconds);
            start.phaseSeconds[phase] += took;
        }
        start.seconds = std::chrono::duration<double>(Clock::now() - tapped).count();
        start.pacedSeconds = paced;
        start.reached = battleTakesDrags() && StageManager::_singleton->currentStage == _stageIndex;
        return start;
    }

    // The pause popup's home: back through the menu's loading screen to a menu that takes taps.
    bool backToMenu() {
        if (battle() == nullptr) return false;
        ScreenFlow::toMenu();
        _atMenu = reachMenu();
        return _atMenu;
    }

    static BaseLayer* top() { return LayerManager::getInstance()->getTopLayer(); }
    static GameLayer* battle() { return dynamic_cast<GameLayer*>(top()); }

    // A finger down and up at the centre of `object`, as a mouse click arrives; false when it is
    // not shown or takes no touches.
    static bool tap(const ui::UIObject* object) {
        ui::UIRoot* root = LayerManager::getInstance()->getUIRoot();
        if (object == nullptr || root == nullptr || !object->isDisplayed() || !object->isTouchable())
            return false;
        const engine::Vec2 centre =
            object->localToRoot({object->getWidth() / 2.0f, object->getHeight() / 2.0f});
        // The root's space is top left, y down; the engine's bottom left, y up.
        const engine::Vec2 at(centre.x, root->getHeight() - centre.y);
        engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
        touches->dispatchTouchBegan(kFinger, at);
        touches->dispatchTouchEnded(kFinger, at);
        return true;
    }

private:
    static constexpr int kFinger = 7;
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kSettledFrames = 60;

    // The battle is the screen and has run a frame of play: a drag from here draws the bow.
    static bool battleTakesDrags() {
        const GameLayer* layer = battle();
        return layer != nullptr && layer->getPlayer() != nullptr && layer->getBattleTime() > 0.0f;
    }

    // Frames until the menu is the screen and has taken taps for a second of frames (no daily
    // reward or tutorial step came over it); a daily reward it opens on the way is claimed (or
    // left), as a player would.
    static bool reachMenu() {
        engine::Director* director = engine::Director::getInstance();
        int settled = 0;
        for (int i = 0; i < kMostFrames && settled < kSettledFrames; ++i) {
            director->mainLoop();
            BaseLayer* screen = top();
            auto* menu = dynamic_cast<MainLayer*>(screen);
            settled = menu != nullptr && menu->isClickable() ? settled + 1 : 0;
            if (auto* daily = dynamic_cast<DailyRewardLayer*>(screen); daily != nullptr && i % 30 == 0) {
                ui::UIComponent* view = daily->getUIComponent();
                if (view != nullptr) tap(view->getChild(daily->isDue() ? "claimButton" : "exitButton"));
            }
        }
        return settled >= kSettledFrames;
    }

    int _stageIndex;
    std::string _folder;
    std::unique_ptr<AppDelegate> _app;
    bool _atMenu = false;
};

}  // namespace bench
