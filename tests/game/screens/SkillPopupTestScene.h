// The skill screen's test scene: a headless director at the design size on the null back ends, the
// fixture folder screens/skills as the resource root (a small "MainScreen" package of shapes with
// "SkillScene", a short skill table, the English texts, silent sounds and the two skeletons) unless a
// test asks for the game's assets, a save of its own with the skill levels, points and tutorial step
// the test gives, the layer stack with a stand-in for the menu under the skill screen, and recorders
// of the analytics lines, the sounds played and the typed events.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/ReportMatch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/Event.h"
#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"
#include "game/screens/SkillPopup.h"
#include "game/services/Analytics.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/AudioEngine.h"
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
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"
#include "tests/game/app/TempSettingsFolder.h"
#include "tests/game/battle/support/BattleTestSupport.h"

namespace skill_screen {

// The menu the skill screen opens over: an empty layer.
class MenuStandIn : public BaseLayer {
public:
    static MenuStandIn* create() { return engine::createInitialised(new MenuStandIn()); }
    std::string getSceneName() const override { return ""; }
};

// Every post of the events the skill screen sends or answers.
class EventLog : public EventHandler {
public:
    static constexpr EventId kIds[] = {EventId::WALLET_REFRESH, EventId::TUTORIAL_CLOSED,
                                       EventId::TUTORIAL_SELECT_SKILL, EventId::TUTORIAL_UPGRADE_SKILL};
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

class SkillScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds
    // The saved levels of a new player: the three roots open, the rest locked.
    static constexpr const char* kNewLevels = "[0,-1,-1,0,-1,-1,0,-1,-1,-1]";

    static std::string fixtureRoot() { return std::string(QUIVERLINE_FIXTURES_DIR) + "/screens/skills/"; }
    virtual std::string resourceRoot() const { return fixtureRoot(); }

    void SetUp() override {
        SaveManager::_singleton->close();
        folder = std::make_unique<TempSettingsFolder>();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(resourceRoot());
        files->setSearchPaths({});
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
        LanguageManager::_singleton->load();
        spines().clear();
        spines().load();
        ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
        save(kNewLevels, 1, 17);
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });

        director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("skills", engine::Size(1280, 720)));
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
        engine::MainThreadQueue::getInstance().drain();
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
        engine::TextureCache::getInstance()->removeAllTextures();
        Loading::resetResourcesForTesting();
        engine::AudioEngine::setBackend(nullptr);
        SaveManager::_singleton->close();
        // The skill manager forgets this test's save and table: it reads an empty folder (quietly).
        engine::FileUtils::getInstance()->setResourceRoot(folder->dir());
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->purgeCachedEntries();
        SkillManager::getInstance()->init();
        // That read opened the save again: closed before its folder goes.
        SaveManager::_singleton->close();
        engine::log::setSink(_previousSink);
        folder.reset();
    }

    static LayerManager* layers() { return LayerManager::getInstance(); }
    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    static SkillManager* skills() { return SkillManager::getInstance(); }
    static SaveManager& store() { return *SaveManager::_singleton; }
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

    // The save the screen opens on: the skill levels (a JSON array), the points and the tutorial step.
    static void save(const std::string& levels, int points, int tutorialStep) {
        store().setString(SaveKey::SKILL_LEVELS, levels);
        store().setInt(SaveKey::SKILL_POINTS, points);
        store().setInt(SaveKey::TUTORIAL_STEP, tutorialStep);
        skills()->init();
    }
    // The points and levels as a fresh read of the save gives them.
    static int savedPoints() {
        store().close();
        return store().getInt(SaveKey::SKILL_POINTS, -100);
    }
    static std::string savedLevels() {
        store().close();
        return store().getString(SaveKey::SKILL_LEVELS, "");
    }
    static int savedStep() { return store().getInt(SaveKey::TUTORIAL_STEP, -100); }

    // The skill screen pushed over the menu, settled for a frame.
    SkillPopup* openSkills() {
        SkillPopup* popup = SkillPopup::create();
        EXPECT_NE(popup, nullptr);
        layers()->pushLayer(popup);
        frames(1);
        return popup;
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
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(7, {centre.x, 720.0f - centre.y});
        dispatcher->dispatchTouchEnded(7, {centre.x, 720.0f - centre.y});
    }
    static ui::UIObject* child(BaseLayer* layer, const std::string& name) {
        ui::UIComponent* view = layer ? layer->getUIComponent() : nullptr;
        return view ? view->getChild(name) : nullptr;
    }
    static ui::UIComponent* skillNode(BaseLayer* layer, SkillTreeType skill) {
        ui::UIObject* node = child(layer, SkillPopup::nodeName(skill));
        return node ? node->as<ui::UIComponent>() : nullptr;
    }
    static ui::UIObject* part(ui::UIObject* object, const std::string& name) {
        auto* component = object ? object->as<ui::UIComponent>() : nullptr;
        return component ? component->getChild(name) : nullptr;
    }
    static std::string page(BaseLayer* layer, SkillTreeType skill) {
        ui::UIComponent* node = skillNode(layer, skill);
        ui::Controller* state = node ? node->getController("state") : nullptr;
        return state ? state->getSelectedPage() : std::string("(none)");
    }
    static std::string levelText(BaseLayer* layer, SkillTreeType skill) {
        ui::UIObject* level = part(skillNode(layer, skill), "level");
        return level ? level->getText() : std::string("(none)");
    }
    // The skeleton a node's "anim" or the level-up button's node holds, or null.
    static skeleton::SkeletonNode* heldSkeleton(const ui::UIObject* object) {
        engine::Node* node = object ? object->getDisplayNode() : nullptr;
        if (!node) return nullptr;
        for (engine::Node* held : node->getChildren()) {
            if (auto* found = dynamic_cast<skeleton::SkeletonNode*>(held)) return found;
        }
        return nullptr;
    }
    static bool glowShown(BaseLayer* layer) {
        skeleton::SkeletonNode* glow = heldSkeleton(child(layer, "lvlupButton"));
        return glow && glow->isVisible();
    }
    // The nodes holding a visible selection box.
    static std::vector<SkillTreeType> boxedSkills(BaseLayer* layer) {
        std::vector<SkillTreeType> boxed;
        for (int i = 0; i < kSkillTreeTypeCount; ++i) {
            const auto skill = static_cast<SkillTreeType>(i);
            skeleton::SkeletonNode* box = heldSkeleton(part(skillNode(layer, skill), "anim"));
            if (box && box->isVisible()) boxed.push_back(skill);
        }
        return boxed;
    }

    int timesPlayed(const std::string& file) const {
        return static_cast<int>(std::count(audio->played.begin(), audio->played.end(), file));
    }
    int reportsWith(const std::string& text) const {
        return static_cast<int>(
            std::count_if(reports.begin(), reports.end(), [&text](const std::string& line) {
                return line.find(text) != std::string::npos || test_support::reportHas(line, text);
            }));
    }

    std::unique_ptr<TempSettingsFolder> folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    BaseLayer* menu = nullptr;
    battle_test::RecordingAudio* audio = nullptr;  // owned by the audio engine
    std::vector<std::string> reports;
    std::vector<std::string> warnings;
    EventLog events;

private:
    engine::log::Sink _previousSink;
};

}  // namespace skill_screen
