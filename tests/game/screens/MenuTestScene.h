// The menu screens' test scene: a headless director at the design size on the null back ends,
// synchronous loads, the fixture folder screens/menu as the resource root (a small "MainScreen"
// package of shapes with the menu's, the guide screens' and the popups' components, a stand-in
// "Loading" package, small shop and equipment files, tiny skeletons, silent sounds and the English
// texts), a save of its own with a returning player in it, the managers read from it, a wall clock
// the test sets, and recorders of the analytics lines, the sounds played and the typed events.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/ReportMatch.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/Commons.h"
#include "game/app/Event.h"
#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"
#include "game/screens/MainLayer.h"
#include "game/services/Analytics.h"
#include "game/services/IapBridge.h"
#include "game/stage/LevelManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventKeyboard.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"
#include "tests/game/app/TempSettingsFolder.h"
#include "tests/game/battle/support/BattleTestSupport.h"

namespace menu_screens {

// A screen under the guide screens that is not the menu: an empty layer.
class ScreenStandIn : public BaseLayer {
public:
    static ScreenStandIn* create() { return engine::createInitialised(new ScreenStandIn()); }
    std::string getSceneName() const override { return ""; }
};

// Every send of the events the menu and the guide screens trade.
class EventLog : public EventHandler {
public:
    static constexpr EventId kIds[] = {
        EventId::TUTORIAL_MENU_STEP,    EventId::TUTORIAL_SKIPPED,       EventId::TUTORIAL_OPEN_ARMORY,
        EventId::TUTORIAL_OPEN_SKILLS,  EventId::TUTORIAL_PLAY_NEXT,     EventId::TUTORIAL_SELECT_ITEM,
        EventId::TUTORIAL_UPGRADE_ITEM, EventId::TUTORIAL_EQUIP_ITEM,    EventId::TUTORIAL_EXIT_ARMORY,
        EventId::TUTORIAL_SELECT_SKILL, EventId::TUTORIAL_UPGRADE_SKILL, EventId::TUTORIAL_CLOSED,
        EventId::WALLET_REFRESH,        EventId::PACK_PURCHASED};
    EventLog() {
        for (EventId id : kIds) attachEvent(id, *this);
    }
    ~EventLog() override {
        for (EventId id : kIds) detachEvent(id, *this);
    }
    void handleEvent(kel::Event* event) override { posts.push_back(event->getId()); }
    int count(EventId id) const { return static_cast<int>(std::count(posts.begin(), posts.end(), id)); }
    std::vector<EventId> posts;
};

// A returning player's save.
struct Player {
    int level = 5;
    int exp = 42;
    int gold = 1234;
    int gems = 56;
    int skillPoints = 3;
    int latestStage = 5;  // index of the furthest unlocked stage
    int tutorialStep = MainLayer::kTutorialFinished;
};

class MenuScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    static std::string fixtureRoot() { return std::string(QUIVERLINE_FIXTURES_DIR) + "/screens/menu/"; }
    // Where everything is read from: the small fixture unless a test asks for the game's assets.
    virtual std::string resourceRoot() const { return fixtureRoot(); }
    virtual std::vector<std::string> searchPaths() const { return {}; }

    void SetUp() override {
        // The days of the menu's clocks are local days: this scene's are UTC days.
        const char* tz = std::getenv("TZ");
        _hadTz = tz != nullptr;
        if (tz) _previousTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        SaveManager::_singleton->close();
        folder = std::make_unique<TempSettingsFolder>();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(resourceRoot());
        files->setSearchPaths(searchPaths());
        files->purgeCachedEntries();
        auto recorder = std::make_unique<battle_test::RecordingAudio>();
        audio = recorder.get();
        engine::AudioEngine::setBackend(std::move(recorder));
        engine::AsyncTaskPool::getInstance()->setSynchronous(true);
        Loading::resetResourcesForTesting();
        _previousSink = engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view line) {
                if (level >= engine::log::Level::Warn)
                    warnings.push_back(std::string(tag) + ": " + std::string(line));
            });
        Random::setSeed(7);
        SoundUtils::init();
        SoundUtils::setSoundOn(true);
        SaveManager::_singleton->init();
        Commons::setClockForTesting([this] { return clock; });
        LanguageManager::_singleton->load();
        spines().clear();
        spines().load();
        // An empty slot keeps the counts an earlier test left in the manager.
        SaveManager::_singleton->setString(SaveKey::SUPPORT_ITEMS, "{}");
        SaveManager::_singleton->setString(SaveKey::CHESTS, "{}");
        returningPlayer(Player{});
        kelvra::iap::setStoreForTesting(nullptr);
        kelvra::iap::setPendingCheckForTesting(nullptr);
        kelvra::iap::init(R"({"android": {"iap": {"items": {}}}})");
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });

        director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("menu", engine::Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        layers()->setScene(scene);
        layers()->setBannerHandler([](bool) {});
        layers()->addFUIPackage("UI/MainScreen");
        frames(1);
    }

    void TearDown() override {
        engine::MainThreadQueue::getInstance().drain();
        kelvra::iap::setStoreForTesting(nullptr);
        kelvra::iap::setPendingCheckForTesting(nullptr);
        kelvra::iap::resetForTesting();
        BaseLayer::setClockForTesting(nullptr);
        Analytics::setRecorder(nullptr);
        layers()->setScene(nullptr);
        layers()->setBannerHandler(nullptr);
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::MainThreadQueue::getInstance().drain();
        engine::AsyncTaskPool::getInstance()->setSynchronous(false);
        ui::UISettings::reset();
        ui::UIPackage::removeAllPackages();
        spines().clear();
        // The cache would keep the screens' textures past the test.
        engine::TextureCache::getInstance()->removeAllTextures();
        Loading::resetResourcesForTesting();
        engine::AudioEngine::setBackend(nullptr);
        SaveManager::_singleton->setString(SaveKey::SUPPORT_ITEMS, "{}");
        SaveManager::_singleton->setString(SaveKey::CHESTS, "{}");
        SaveManager::_singleton->close();
        // The managers forget this test's save and files: they read an empty folder (quietly).
        engine::FileUtils::getInstance()->setResourceRoot(folder->dir());
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->purgeCachedEntries();
        EquipmentManager::getInstance()->init();
        InventoryManager::getInstance()->init();
        ShopManager::getInstance()->init();
        LevelManager::getInstance()->init();
        StageManager::_singleton->ResetStage();
        // Those reads opened the save again: closed before its folder goes.
        SaveManager::_singleton->close();
        Commons::setClockForTesting(nullptr);
        engine::log::setSink(_previousSink);
        folder.reset();
        if (_hadTz) {
            setenv("TZ", _previousTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Writes the player into the save and has every manager the menu reads take it up. The daily
    // reward was claimed at the scene's clock, so it is not due.
    void returningPlayer(const Player& player) {
        SaveManager* save = SaveManager::_singleton;
        save->setInt(SaveKey::PLAYER_LEVEL, player.level);
        save->setInt(SaveKey::PLAYER_EXP, player.exp);
        save->setInt(SaveKey::GOLD, player.gold);
        save->setInt(SaveKey::GEM, player.gems);
        save->setInt(SaveKey::SKILL_POINTS, player.skillPoints);
        save->setInt(SaveKey::LATEST_STAGE, player.latestStage);
        save->setInt(SaveKey::TUTORIAL_STEP, player.tutorialStep);
        save->setString(SaveKey::LAST_DAILY_REWARD_TIME, std::to_string(static_cast<long long>(clock)));
        Commons::init();
        StageManager::_singleton->init();
        LevelManager::getInstance()->init();
        EquipmentManager::getInstance()->init();
        InventoryManager::getInstance()->init();
        ShopManager::getInstance()->init();
    }

    static LayerManager* layers() { return LayerManager::getInstance(); }
    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    void frames(int n) { director->runFrames(n); }
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Runs frames until `done` holds, at most `seconds`; whether it held.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i <= limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // The menu as the only layer, one frame on.
    MainLayer* openMenu() {
        MainLayer* menu = MainLayer::create();
        EXPECT_NE(menu, nullptr);
        layers()->setLayer(menu);
        frames(1);
        return menu;
    }

    static std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (BaseLayer* layer : layers()->getLayers()) names.push_back(layer->getSceneName());
        return names;
    }
    static std::string top() {
        BaseLayer* layer = layers()->getTopLayer();
        return layer ? layer->getSceneName() : std::string();
    }
    template <class Layer>
    static Layer* topAs() {
        return dynamic_cast<Layer*>(layers()->getTopLayer());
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
    // The back key, pressed and let go a second after the last one.
    void backKey() {
        static double now = 1000.0;
        now += 1.0;
        BaseLayer::setClockForTesting([] { return now; });
        engine::EventDispatcher* keys = director->getEventDispatcher();
        keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }
    static ui::UIObject* child(BaseLayer* layer, const std::string& name) {
        ui::UIComponent* view = layer ? layer->getUIComponent() : nullptr;
        return view ? view->getChild(name) : nullptr;
    }
    static ui::UIObject* part(ui::UIObject* object, const std::string& name) {
        auto* component = object ? object->as<ui::UIComponent>() : nullptr;
        return component ? component->getChild(name) : nullptr;
    }
    static bool shown(const ui::UIObject* object) { return object && object->isDisplayed(); }
    static std::string textOf(const ui::UIObject* object) { return object ? object->getText() : "(none)"; }

    int timesPlayed(const std::string& file) const {
        return static_cast<int>(std::count(audio->played.begin(), audio->played.end(), file));
    }
    // The analytics reports that contain `text`, or are of the event and parameters it names
    // (see reportHas).
    int reportsWith(const std::string& text) const {
        return static_cast<int>(
            std::count_if(reports.begin(), reports.end(), [&text](const std::string& line) {
                return line.find(text) != std::string::npos || test_support::reportHas(line, text);
            }));
    }
    static int tutorialStep() { return SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0); }

    // The wall clock of the menu's days (seconds since the epoch): 5 March 2026, 20:00 UTC.
    std::time_t clock = 1772740800;
    std::unique_ptr<TempSettingsFolder> folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    battle_test::RecordingAudio* audio = nullptr;  // owned by the audio engine
    std::vector<std::string> reports;
    std::vector<std::string> warnings;
    EventLog events;

private:
    engine::log::Sink _previousSink;
    bool _hadTz = false;
    std::string _previousTz;
};

}  // namespace menu_screens
