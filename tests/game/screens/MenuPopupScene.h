// The menu popups' test scene: a headless director at the design size on the null back ends,
// synchronous loads, the fixture folder screens/menu_popups as the resource root (a small
// "MainScreen" package of shapes with the daily calendar, settings, rating, quit and arena screens,
// a five-day reward list, silent sounds, the texts in both languages), a save and settings of their
// own, the wall clock of the calendar in the test's hands (UTC days), the layer stack with a
// stand-in menu under the popups, and recorders of the analytics lines, the sounds and music, the
// links opened, the typed events and the language broadcasts.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/ReportMatch.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/BroadcastEvent.h"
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
#include "platform/engine/Device.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/View.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"
#include "tests/game/app/TempSettingsFolder.h"

namespace menu_popups {

// The menu the popups open over: an empty layer.
class MenuStandIn : public BaseLayer {
public:
    static MenuStandIn* create() { return engine::createInitialised(new MenuStandIn()); }
    std::string getSceneName() const override { return ""; }
};

// Plays nothing and remembers: every file started (by name), and each id's state, so a paused
// track can be told from one that plays or was stopped.
class StatefulAudio : public engine::AudioBackend {
public:
    int play(const std::string& fullPath, bool loop, float, std::function<void()>) override {
        const std::string name = fullPath.substr(fullPath.find_last_of('/') + 1);
        played.push_back(name);
        const int id = static_cast<int>(played.size());
        states[id] = engine::AudioState::PLAYING;
        if (loop) looping.push_back(name);
        return id;
    }
    void stop(int id) override { states.erase(id); }
    void pause(int id) override {
        if (states.count(id)) states[id] = engine::AudioState::PAUSED;
        ++pauses;
    }
    void resume(int id) override {
        if (states.count(id)) states[id] = engine::AudioState::PLAYING;
        ++resumes;
    }
    engine::AudioState getState(int id) const override {
        auto it = states.find(id);
        return it != states.end() ? it->second : engine::AudioState::ERROR;
    }
    void preload(const std::string&, std::function<void(bool)> done) override { done(true); }
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
    void shutdown() override {}

    int count(const std::string& name) const {
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }

    std::vector<std::string> played;
    std::vector<std::string> looping;
    std::map<int, engine::AudioState> states;
    int pauses = 0;
    int resumes = 0;
};

// Opens no browser: remembers every link it is asked to open and answers as told.
class LinkRecorder : public engine::DeviceBackend {
public:
    explicit LinkRecorder(std::vector<std::string>& opened, bool opens) : _opened(opened), _opens(opens) {}
    void setKeepScreenOn(bool) override {}
    void vibrate(float) override {}
    bool openURL(const std::string& url) override {
        _opened.push_back(url);
        return _opens && _opened.size() > 1;
    }
    std::string getLanguageCode() const override { return "en"; }

private:
    std::vector<std::string>& _opened;
    bool _opens;  // false: no link opens; true: the first fails and the next opens
};

// Every post of the popups' events.
class EventLog : public EventHandler {
public:
    static constexpr EventId kIds[] = {EventId::GOLD_GAINED, EventId::GEMS_GAINED, EventId::WALLET_REFRESH,
                                       EventId::SHOW_WIN_POPUP, EventId::SHOW_WIN_POPUP_RATED};
    EventLog() {
        for (EventId id : kIds) attachEvent(id, *this);
    }
    ~EventLog() override {
        for (EventId id : kIds) detachEvent(id, *this);
    }
    void handleEvent(kel::Event* event) override {
        posts.push_back(event->getId());
        withData.push_back(event->getData() != nullptr);
    }
    int count(EventId id) const { return static_cast<int>(std::count(posts.begin(), posts.end(), id)); }
    std::vector<EventId> posts;
    std::vector<bool> withData;
};

class MenuPopupScene : public ::testing::Test {
public:
    // The wall clock the calendar starts at (seconds since the epoch, UTC): 5 March 2026, 20:00.
    static constexpr std::time_t kMarch5At20 = 1772740800;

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
    static ui::UIObject* childOf(BaseLayer* layer, const std::string& name) {
        ui::UIComponent* view = layer ? layer->getUIComponent() : nullptr;
        return view ? view->getChild(name) : nullptr;
    }

protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    static std::string fixtureRoot() {
        return std::string(QUIVERLINE_FIXTURES_DIR) + "/screens/menu_popups/";
    }
    // Where everything is read from: the small fixture unless a test asks for the game's assets.
    virtual std::string resourceRoot() const { return fixtureRoot(); }

    void SetUp() override {
        // The calendar's days are local days: this scene's are UTC days.
        const char* tz = std::getenv("TZ");
        _hadTz = tz != nullptr;
        if (tz) _previousTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        SaveManager::_singleton->close();
        folder = std::make_unique<TempSettingsFolder>();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(resourceRoot());
        files->setSearchPaths({});
        files->purgeCachedEntries();
        engine::UserDefault::getInstance()->reload();
        auto recorder = std::make_unique<StatefulAudio>();
        audio = recorder.get();
        engine::AudioEngine::setBackend(std::move(recorder));
        engine::Device::setBackend(std::make_unique<LinkRecorder>(links, false));
        engine::Device::setLanguageCodeOverride("en");
        engine::AsyncTaskPool::getInstance()->setSynchronous(true);
        Loading::resetResourcesForTesting();
        _previousSink = engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view line) {
                const std::string text = std::string(tag) + ": " + std::string(line);
                if (level >= engine::log::Level::Warn) warnings.push_back(text);
                if (level >= engine::log::Level::Info) infos.push_back(text);
            });
        SoundUtils::init();
        SaveManager::_singleton->init();
        Commons::init();
        StageManager::_singleton->currentStage = 0;
        LanguageManager::_singleton->load();
        Commons::setClockForTesting([this] { return clock; });
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });
        BroadcastEvent::getInstance()->addListener(
            LanguageManager::kChangedEvent,
            [this](const std::string&, const engine::Value& value) {
                languageBroadcasts.push_back(value.asInt());
            },
            this);

        director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("menu popups", engine::Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        layers()->setScene(scene);
        layers()->setBannerHandler([](bool) {});
        layers()->addFUIPackage("UI/MainScreen");
        menu = MenuStandIn::create();
        layers()->setLayer(menu);
        frames(1);
    }

    void TearDown() override {
        BroadcastEvent::getInstance()->removeListener(this);
        Commons::setClockForTesting(nullptr);
        Analytics::setRecorder(nullptr);
        layers()->setScene(nullptr);
        layers()->setBannerHandler(nullptr);
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::MainThreadQueue::getInstance().drain();
        engine::AsyncTaskPool::getInstance()->setSynchronous(false);
        ui::UISettings::reset();
        ui::UIPackage::removeAllPackages();
        engine::TextureCache::getInstance()->removeAllTextures();
        Loading::resetResourcesForTesting();
        SoundUtils::stopMusic();
        engine::AudioEngine::setBackend(nullptr);
        engine::Device::setBackend(nullptr);
        engine::Device::setLanguageCodeOverride("");
        StageManager::_singleton->currentStage = 0;
        SaveManager::_singleton->close();
        engine::log::setSink(_previousSink);
        folder.reset();
        // The managers forget this test's settings: the next test's folder has none.
        engine::UserDefault::getInstance()->reload();
        SoundUtils::init();
        LanguageManager::_singleton->load();
        if (_hadTz) {
            setenv("TZ", _previousTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    static LayerManager* layers() { return LayerManager::getInstance(); }
    void frames(int n) { director->runFrames(n); }
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    static void wallet(int gold, int gems) {
        SaveManager::_singleton->setInt(SaveKey::GOLD, gold);
        SaveManager::_singleton->setInt(SaveKey::GEM, gems);
        Commons::init();
    }

    // The names of the stacked layers, bottom first (the stand-in menu has none).
    static std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (BaseLayer* layer : layers()->getLayers()) names.push_back(layer->getSceneName());
        return names;
    }
    static std::string top() {
        BaseLayer* layer = layers()->getTopLayer();
        return layer ? layer->getSceneName() : std::string();
    }

    // Pushes a popup over the menu and runs a frame.
    template <class Layer>
    Layer* open(Layer* layer) {
        EXPECT_NE(layer, nullptr);
        if (layer) layers()->pushLayer(layer);
        frames(1);
        return layer;
    }

    static ui::UIObject* child(BaseLayer* layer, const std::string& name) { return childOf(layer, name); }
    static ui::UIObject* part(ui::UIObject* object, const std::string& name) {
        auto* component = object ? object->as<ui::UIComponent>() : nullptr;
        return component ? component->getChild(name) : nullptr;
    }
    static std::string page(ui::UIObject* object, const std::string& controller) {
        auto* component = object ? object->as<ui::UIComponent>() : nullptr;
        ui::Controller* found = component ? component->getController(controller) : nullptr;
        return found ? found->getSelectedPage() : std::string("(none)");
    }
    static bool shown(const ui::UIObject* object) { return object && object->isDisplayed(); }
    static std::string textOf(const ui::UIObject* object) { return object ? object->getText() : "(none)"; }

    // The analytics reports of the event and parameters `prefix` names (see reportHas).
    std::vector<std::string> reported(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : reports) {
            if (test_support::reportHas(line, prefix)) found.push_back(line);
        }
        return found;
    }
    int clicks() const { return audio->count("sfx_click.mp3"); }

    std::time_t clock = kMarch5At20;
    std::unique_ptr<TempSettingsFolder> folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    BaseLayer* menu = nullptr;
    StatefulAudio* audio = nullptr;  // owned by the audio engine
    std::vector<std::string> links;
    std::vector<std::string> reports;
    std::vector<std::string> warnings;
    std::vector<std::string> infos;
    std::vector<int> languageBroadcasts;
    EventLog events;

private:
    engine::log::Sink _previousSink;
    bool _hadTz = false;
    std::string _previousTz;
};

// The same scene on the game's own assets: its package, texts, fonts and reward list.
class GameMenuPopupScene : public MenuPopupScene {
protected:
    std::string resourceRoot() const override { return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"; }
    void SetUp() override {
        MenuPopupScene::SetUp();
        // What the start screen sets up before any screen: the screens' family.
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
    }
};

}  // namespace menu_popups
