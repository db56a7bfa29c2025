// The battle popups' test scene: a headless director at the design size on the null back ends,
// synchronous loads, the fixture folder screens/popups as the resource root (a tiny "IngameScreen"
// package with the popups' components made of shapes, a tiny "Loading" package, an empty
// resources.json and the English texts), a save of its own, a layer stack with a stand-in battle,
// and recorders of the analytics lines and of the typed events the popups post.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/ReportMatch.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/Commons.h"
#include "game/app/Event.h"
#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/SoundUtils.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/stage/StageManager.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"
#include "tests/game/app/TempSettingsFolder.h"

namespace popups {

// Stands in for the battle under the popups: an "InGame" screen of the fixture package.
class BattleStandIn : public BaseLayer {
public:
    static BattleStandIn* create() { return engine::createInitialised(new BattleStandIn()); }
    std::string getSceneName() const override { return "InGame"; }
};

// Every post of the ids it listens to, with the int the payload points to (0 without payload).
class EventLog : public EventHandler {
public:
    static constexpr EventId kIds[] = {EventId::ARROWS_CHANGED, EventId::PLAYER_REVIVE,
                                       EventId::TUTORIAL_SKIPPED, EventId::PACK_PURCHASED};
    EventLog() {
        for (EventId id : kIds) attachEvent(id, *this);
    }
    ~EventLog() override {
        for (EventId id : kIds) detachEvent(id, *this);
    }
    void handleEvent(kel::Event* event) override {
        int* value = static_cast<int*>(event->getData());
        posts.emplace_back(event->getId(), value ? *value : 0);
        if (onPost) onPost(event->getId());
    }
    std::vector<std::pair<EventId, int>> posts;
    std::function<void(EventId)> onPost;
};

class PopupScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds
    static std::string fixtureRoot() { return std::string(QUIVERLINE_FIXTURES_DIR) + "/screens/popups/"; }

    void SetUp() override {
        SaveManager::_singleton->close();
        folder = std::make_unique<TempSettingsFolder>();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(resourceRoot());
        files->setSearchPaths({});
        files->purgeCachedEntries();
        engine::AudioEngine::setBackend(nullptr);
        engine::AsyncTaskPool::getInstance()->setSynchronous(true);
        Loading::resetResourcesForTesting();
        SoundUtils::init();
        SaveManager::_singleton->init();
        Commons::init();
        StageManager::_singleton->init();
        LanguageManager::_singleton->load();
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });

        director = engine::Director::getInstance();
        director->reset();
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        layers()->setScene(scene);
        layers()->setBannerHandler([this](bool show) { bannerWanted = show; });
        layers()->addFUIPackage("UI/IngameScreen");
        battle = BattleStandIn::create();
        layers()->setLayer(battle);
        director->runFrames(1);
    }

    // Where everything is read from: the small fixture package unless a test asks for the game's art.
    virtual std::string resourceRoot() const { return fixtureRoot(); }

    void TearDown() override {
        Analytics::setRecorder(nullptr);
        layers()->setScene(nullptr);
        layers()->setBannerHandler(nullptr);
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::MainThreadQueue::getInstance().drain();
        engine::AsyncTaskPool::getInstance()->setSynchronous(false);
        ui::UISettings::reset();
        ui::UIPackage::removeAllPackages();
        // The cache would keep the screens' textures past the test.
        engine::TextureCache::getInstance()->removeAllTextures();
        Loading::resetResourcesForTesting();
        SaveManager::_singleton->close();
        folder.reset();
    }

    static LayerManager* layers() { return LayerManager::getInstance(); }
    void frames(int n) { director->runFrames(n); }
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The wallet as the save holds it.
    static void wallet(int gold, int gems) {
        SaveManager::_singleton->setInt(SaveKey::GOLD, gold);
        SaveManager::_singleton->setInt(SaveKey::GEM, gems);
        Commons::init();
    }
    static int tutorialStep() { return SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0); }

    // The names of the stacked layers, bottom first.
    static std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (BaseLayer* layer : layers()->getLayers()) names.push_back(layer->getSceneName());
        return names;
    }

    // A finger down and up at the centre of a UI object, through the engine's touch dispatch.
    static void tap(const ui::UIObject* object) {
        ASSERT_NE(object, nullptr);
        engine::Vec2 centre = object->localToRoot({object->getWidth() / 2.0f, object->getHeight() / 2.0f});
        tapAt(centre.x, centre.y);
    }
    // Points of the root: top left, y down.
    static void tapAt(float x, float y) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(7, {x, 720.0f - y});
        dispatcher->dispatchTouchEnded(7, {x, 720.0f - y});
    }
    static ui::UIObject* child(BaseLayer* layer, const std::string& name) {
        ui::UIComponent* view = layer ? layer->getUIComponent() : nullptr;
        return view ? view->getChild(name) : nullptr;
    }
    static bool usable(const ui::UIObject* object) {
        return object && object->isTouchable() && !object->isGrayed();
    }

    // The analytics reports of the event and parameters `prefix` names (see reportHas).
    std::vector<std::string> reported(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : reports) {
            if (test_support::reportHas(line, prefix)) found.push_back(line);
        }
        return found;
    }

    std::unique_ptr<TempSettingsFolder> folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    BattleStandIn* battle = nullptr;
    std::vector<std::string> reports;
    bool bannerWanted = false;
    EventLog events;
};

// The same scene on the game's own assets: its package, texts and fonts.
class GameArtPopupScene : public PopupScene {
protected:
    std::string resourceRoot() const override { return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"; }
};

}  // namespace popups
