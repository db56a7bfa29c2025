// The armory's test scene: a headless director at the design size on the null back ends, synchronous
// loads, the fixture folder screens/armory as the resource root (a small "MainScreen" package of
// shapes with the armory's components, small catalogues and upgrade tables, a tiny archer skeleton,
// silent sounds and the English texts), a save of its own with the equipment the test gives, the
// equipment and player managers read from it, and recorders of the analytics lines and the sounds.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/ReportMatch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/Commons.h"
#include "game/app/EventManager.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveManager.h"
#include "game/screens/ArmoryScene.h"
#include "game/screens/PopupFail.h"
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
#include "platform/engine/View.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"
#include "tests/game/app/TempSettingsFolder.h"
#include "tests/game/battle/support/BattleTestSupport.h"

namespace armory_screen {

// The screen the armory's popups open over in tests that do not start from the armory.
class ScreenStandIn : public BaseLayer {
public:
    static ScreenStandIn* create() { return engine::createInitialised(new ScreenStandIn()); }
    std::string getSceneName() const override { return ""; }
};

class ArmoryTestScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    static std::string fixtureRoot() { return std::string(QUIVERLINE_FIXTURES_DIR) + "/screens/armory/"; }
    // Where everything is read from: the small fixture unless a test asks for the game's assets.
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
        // A returning player unless the test runs the tutorial.
        save()->setInt(SaveKey::TUTORIAL_STEP, 17);
        Commons::init();
        LanguageManager::_singleton->load();
        spines().clear();
        spines().load();
        EquipmentManager::getInstance()->init();
        PlayerManager::getInstance()->init();
        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });

        director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("armory", engine::Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        layers()->setScene(scene);
        layers()->setBannerHandler([](bool) {});
        layers()->addFUIPackage("UI/MainScreen");
        layers()->setLayer(ScreenStandIn::create());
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
        // The cache would keep the screens' textures past the test.
        engine::TextureCache::getInstance()->removeAllTextures();
        Loading::resetResourcesForTesting();
        engine::AudioEngine::setBackend(nullptr);
        SaveManager::_singleton->close();
        // The managers forget this test's save and files: they read an empty folder (quietly).
        engine::FileUtils::getInstance()->setResourceRoot(folder->dir());
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->purgeCachedEntries();
        EquipmentManager::getInstance()->init();
        PlayerManager::getInstance()->init();
        // Those reads opened the save again: closed before its folder goes.
        SaveManager::_singleton->close();
        engine::log::setSink(_previousSink);
        folder.reset();
    }

    static SaveManager* save() { return SaveManager::_singleton; }
    static LayerManager* layers() { return LayerManager::getInstance(); }
    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    static EquipmentManager* equipment() { return EquipmentManager::getInstance(); }
    void frames(int n) { director->runFrames(n); }
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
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
        save()->setInt(SaveKey::GOLD, gold);
        save()->setInt(SaveKey::GEM, gems);
        Commons::init();
    }
    // The owned items (the save's JSON text of the four kinds) and the equipped ids, read again by
    // the manager.
    static void own(const std::string& owned, const std::string& bow = "bow_01",
                    const std::string& hat = "hat_01", const std::string& armor = "armor_01",
                    const std::string& arrow = "arrow_01") {
        save()->setString(SaveKey::OWNED_EQUIPMENT, owned);
        save()->setString(SaveKey::EQUIPPED_BOW, bow);
        save()->setString(SaveKey::EQUIPPED_HAT, hat);
        save()->setString(SaveKey::EQUIPPED_ARMOR, armor);
        save()->setString(SaveKey::EQUIPPED_ARROW, arrow);
        equipment()->init();
    }
    // The state of an owned item as the save holds it: "grade/level/duplicates", "" when not owned.
    static std::string saved(const std::string& id, EquipmentType kind) {
        const engine::ValueMap state = equipment()->getEquipmentSaveData(id, kind);
        if (state.empty()) return "";
        return std::to_string(state.at("grade").asInt()) + "/" + std::to_string(state.at("level").asInt()) +
               "/" + std::to_string(state.at("duplicate").asInt());
    }

    // The armory as the only layer, built the way the menu builds it.
    ArmoryScene* openArmory() {
        ArmoryScene* armory = ArmoryScene::create();
        EXPECT_NE(armory, nullptr);
        layers()->setLayer(armory);
        frames(1);
        return armory;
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
    static ui::UIObject* part(ui::UIObject* cell, const std::string& name) {
        auto* component = cell ? cell->as<ui::UIComponent>() : nullptr;
        return component ? component->getChild(name) : nullptr;
    }
    static bool shown(const ui::UIObject* object) { return object && object->isDisplayed(); }
    // The object's text while it shows, else "(hidden)".
    static std::string shownText(const ui::UIObject* object) {
        return shown(object) ? object->getText() : std::string("(hidden)");
    }
    static std::string page(ui::UIObject* object, const char* controller) {
        auto* component = object ? object->as<ui::UIComponent>() : nullptr;
        ui::Controller* c = component ? component->getController(controller) : nullptr;
        return c ? c->getSelectedPage() : std::string("(none)");
    }
    // The attachment a slot of the archer's preview shows.
    static std::string wearing(ArmoryScene* armory, const char* slot) {
        skeleton::SkeletonNode* preview = armory->getPreview();
        skeleton::Slot* found = preview ? preview->findSlot(slot) : nullptr;
        return found ? found->getAttachmentKey() : std::string("(none)");
    }
    // The animation the upgrade button's skeleton plays.
    static std::string upgradeLook(ArmoryScene* armory) {
        auto* anim = part(child(armory, "coinUpgrade"), "anim");
        engine::Node* node = anim ? anim->getDisplayNode() : nullptr;
        for (engine::Node* n : node ? node->getChildren() : std::vector<engine::Node*>()) {
            if (auto* skeleton = dynamic_cast<skeleton::SkeletonNode*>(n)) {
                skeleton::TrackEntry* entry = skeleton->getCurrent(0);
                return entry ? entry->getAnimation().getName() : std::string();
            }
        }
        return "(none)";
    }
    // Shows the item `id` of the open tab by tapping its cell, its page scrolled into view.
    void tapItem(ArmoryScene* armory, const std::string& id) {
        ui::UIObject* cell = armory->getCellOf(id);
        ASSERT_NE(cell, nullptr) << id;
        auto* list = dynamic_cast<ui::UIList*>(child(armory, "ListItem"));
        list->scrollToItem(list->getChildIndex(cell));
        frames(1);
        tap(cell);
        frames(1);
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
    static std::string messageKey() {
        auto* popup = topAs<PopupFail>();
        return popup ? popup->getKey() : std::string();
    }

    std::unique_ptr<TempSettingsFolder> folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    battle_test::RecordingAudio* audio = nullptr;  // owned by the audio engine
    std::vector<std::string> reports;
    std::vector<std::string> warnings;

private:
    engine::log::Sink _previousSink;
};

// The owned items of most tests: the starting four, bow_03 and bow_11 (at level 2) besides the first
// bow, the second hat, the second armor and the second arrow; bow_02 and armor_03 are not owned.
constexpr const char* kOwned =
    R"([{"bow_01":{"duplicate":0,"grade":0,"level":0},"bow_03":{"duplicate":0,"grade":0,"level":0},)"
    R"("bow_11":{"duplicate":0,"grade":0,"level":2}},)"
    R"({"hat_01":{"duplicate":0,"grade":0,"level":0},"hat_02":{"duplicate":0,"grade":0,"level":0}},)"
    R"({"armor_01":{"duplicate":0,"grade":0,"level":0},"armor_02":{"duplicate":0,"grade":0,"level":0}},)"
    R"({"arrow_01":{"duplicate":0,"grade":0,"level":0},"arrow_02":{"duplicate":0,"grade":0,"level":0}}])";

}  // namespace armory_screen
