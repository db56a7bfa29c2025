// The shop screens' test scene: a headless director at the design size on the null back ends,
// synchronous loads, the fixture folder screens/shop as the resource root (a small "MainScreen"
// package of shapes with the shop's components, small shop files, two bows, tiny skeletons, silent
// sound files and the English texts), a save of its own, the progression managers read from it, the
// layer stack with a stand-in screen under the shop's popups, and recorders of the analytics lines,
// the sounds played and the typed events.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/ReportMatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"
#include "game/screens/ShopLayer.h"
#include "game/services/Analytics.h"
#include "game/services/IapBridge.h"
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

namespace shop_screens {

// The screen the shop's popups open over: an empty layer.
class ScreenStandIn : public BaseLayer {
public:
    static ScreenStandIn* create() { return engine::createInitialised(new ScreenStandIn()); }
    std::string getSceneName() const override { return ""; }
};

// Every post of the shop's events.
class EventLog : public EventHandler {
public:
    static constexpr EventId kIds[] = {EventId::GOLD_GAINED, EventId::GEMS_GAINED, EventId::PACK_PURCHASED,
                                       EventId::WALLET_REFRESH};
    EventLog() {
        for (EventId id : kIds) attachEvent(id, *this);
    }
    ~EventLog() override {
        for (EventId id : kIds) detachEvent(id, *this);
    }
    void handleEvent(kel::Event* event) override { posts.push_back(event->getId()); }
    std::vector<EventId> posts;
};

// The store's products of the fixture's real-money packs.
constexpr const char* kStoreProducts = R"({"android": {"iap": {"items": {
    "gold_store": {"id": "test.gold_store"}, "gem_store_1": {"id": "test.gem_store_1"},
    "gem_store_2": {"id": "test.gem_store_2"}, "store_pack": {"id": "test.store_pack"}}}}})";

class ShopScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    static std::string fixtureRoot() { return std::string(QUIVERLINE_FIXTURES_DIR) + "/screens/shop/"; }
    // Where everything is read from: the small fixture unless a test asks for the game's assets.
    virtual std::string resourceRoot() const { return fixtureRoot(); }
    virtual std::vector<std::string> searchPaths() const { return {}; }

    void SetUp() override {
        // The shop's days are local days: this scene's are UTC days.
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
        Commons::init();
        LanguageManager::_singleton->load();
        spines().clear();
        spines().load();
        // An empty slot keeps the counts an earlier test left in the manager.
        SaveManager::_singleton->setString(SaveKey::SUPPORT_ITEMS, "{}");
        SaveManager::_singleton->setString(SaveKey::CHESTS, "{}");
        EquipmentManager::getInstance()->init();
        InventoryManager::getInstance()->init();
        ShopManager::getInstance()->init();
        Commons::setClockForTesting([this] { return clock; });
        kelvra::iap::setStoreForTesting(nullptr);
        kelvra::iap::setPendingCheckForTesting(nullptr);
        kelvra::iap::init(kStoreProducts);
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });

        director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("shop", engine::Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        layers()->setScene(scene);
        layers()->setBannerHandler([](bool) {});
        layers()->addFUIPackage("UI/MainScreen");
        below = ScreenStandIn::create();
        layers()->setLayer(below);
        frames(1);
    }

    void TearDown() override {
        engine::MainThreadQueue::getInstance().drain();
        kelvra::iap::setStoreForTesting(nullptr);
        kelvra::iap::setPendingCheckForTesting(nullptr);
        kelvra::iap::resetForTesting();
        Commons::setClockForTesting(nullptr);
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
        // Those reads opened the save again: closed before its folder goes, or the next test's
        // reads and writes would go to a removed file.
        SaveManager::_singleton->close();
        engine::log::setSink(_previousSink);
        folder.reset();
        if (_hadTz) {
            setenv("TZ", _previousTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    static LayerManager* layers() { return LayerManager::getInstance(); }
    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    static InventoryManager* inventory() { return InventoryManager::getInstance(); }
    void frames(int n) { director->runFrames(n); }
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Runs frames (and the main-thread queue) until `done` holds, at most `seconds`; whether it held.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i <= limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // The wallet as the save holds it.
    static void wallet(int gold, int gems) {
        SaveManager::_singleton->setInt(SaveKey::GOLD, gold);
        SaveManager::_singleton->setInt(SaveKey::GEM, gems);
        Commons::init();
    }
    static int gold() { return Commons::getCurrentGold(); }
    static int gems() { return Commons::getCurrentGem(); }

    // The names of the stacked layers, bottom first (the stand-in has none).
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
    static ui::UIObject* child(BaseLayer* layer, const std::string& name) {
        ui::UIComponent* view = layer ? layer->getUIComponent() : nullptr;
        return view ? view->getChild(name) : nullptr;
    }
    static ui::UIObject* part(ui::UIObject* cell, const std::string& name) {
        auto* component = cell ? cell->as<ui::UIComponent>() : nullptr;
        return component ? component->getChild(name) : nullptr;
    }
    static bool shown(const ui::UIObject* object) { return object && object->isDisplayed(); }
    // The object's text while it shows, else "(hidden)".
    static std::string shownText(const ui::UIObject* object) {
        return shown(object) ? object->getText() : std::string("(hidden)");
    }

    // The back key, pressed and let go a second after the last one, whatever key an earlier test
    // pressed.
    void backKey() {
        static double now = 1000.0;
        now += 1.0;
        BaseLayer::lastPressKeyTime = now - 1.0;
        BaseLayer::setClockForTesting([] { return now; });
        engine::EventDispatcher* keys = director->getEventDispatcher();
        keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        keys->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }

    // Taps the top layer's button (yes/no of the question, OK of a message).
    void answerTop(const char* button) {
        BaseLayer* layer = layers()->getTopLayer();
        ASSERT_NE(layer, nullptr);
        tap(child(layer, button));
        frames(2);
    }

    // How many times a sound file ("sfx_buy_fail.mp3") was played since the test began.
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

    // The shop as the only layer, on `tab`.
    ShopLayer* openShop(ShopTab tab) {
        ShopLayer* shop = ShopLayer::create(tab);
        EXPECT_NE(shop, nullptr);
        layers()->setLayer(shop);
        frames(1);
        return shop;
    }
    static ui::UIList* list(BaseLayer* shop, const char* name = "list") {
        return dynamic_cast<ui::UIList*>(child(shop, name));
    }
    // Cell `index` of the shop's list.
    static ui::UIObject* cell(BaseLayer* shop, int index, const char* name = "list") {
        ui::UIList* cells = list(shop, name);
        return cells ? cells->getItemAt(index) : nullptr;
    }
    // Taps the price button of cell `index`.
    void buy(BaseLayer* shop, int index, const char* name = "list") {
        tap(part(cell(shop, index, name), "priceButton"));
    }

    // The wall clock of the shop's days (seconds since the epoch): 5 March 2026, 20:00 UTC.
    std::time_t clock = 1772740800;
    std::unique_ptr<TempSettingsFolder> folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    BaseLayer* below = nullptr;
    battle_test::RecordingAudio* audio = nullptr;  // owned by the audio engine
    std::vector<std::string> reports;
    std::vector<std::string> warnings;
    EventLog events;

private:
    engine::log::Sink _previousSink;
    bool _hadTz = false;
    std::string _previousTz;
};

}  // namespace shop_screens
