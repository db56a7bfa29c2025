// The result popups' test scene: a headless director at 1280 x 720, a save and settings of its own,
// the fixture package "IngameScreen" (only "WinScreen" and "LoseScreen") with tiny skeletons and
// particle files, English texts of its own, a stage manager at a chosen stage, a wallet, and the
// analytics lines recorded.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/ReportMatch.h"

#include <memory>
#include <string>
#include <vector>

#include "game/app/BaseLayer.h"
#include "game/app/Commons.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/app/TempSettingsFolder.h"
#include "game/save/SaveManager.h"
#include "game/screens/BattleSummary.h"
#include "game/services/Analytics.h"
#include "game/stage/StageManager.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"

namespace results {

class WinLoseScene : public ::testing::Test {
protected:
    // A step past the tutorial (the popups then behave as for any player).
    static constexpr int kTutorialDone = 17;

    void SetUp() override {
        SaveManager::_singleton->close();
        _folder = std::make_unique<TempSettingsFolder>();
        TempSettingsFolder::searchIn({std::string(QUIVERLINE_FIXTURES_DIR) + "/screens/results/"});
        engine::AudioEngine::setBackend(nullptr);
        SaveManager::_singleton->init();
        SoundUtils::init();
        Commons::init();
        // The fixture's texts, whatever an earlier test left loaded.
        LanguageManager::_singleton->load();
        setTutorialStep(kTutorialDone);

        director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("results", engine::Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
        spines().clear();
        spines().load();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        layers()->setScene(scene);
        layers()->addFUIPackage("UI/IngameScreen");
        frames(1);

        Analytics::setRecorder([this](const std::string& line) { reports.push_back(line); });
    }

    void TearDown() override {
        Analytics::setRecorder(nullptr);
        layers()->setScene(nullptr);
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::MainThreadQueue::getInstance().drain();
        ui::UIPackage::removeAllPackages();
        spines().clear();
        // The cache would keep the screens' textures past the test.
        engine::TextureCache::getInstance()->removeAllTextures();
        stages()->ResetStage();
        SaveManager::_singleton->close();
        _folder.reset();
    }

    // The game's own assets in place of the fixture: its resource root and search folders, its
    // skeletons and its "IngameScreen" package.
    void useGameAssets() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/");
        files->setSearchPaths({});
        for (const char* folder : {"anims", "images", "fonts", "sounds"}) files->addSearchPath(folder);
        files->purgeCachedEntries();
        ui::UIPackage::removeAllPackages();
        layers()->addFUIPackage("UI/IngameScreen");
        spines().clear();
        spines().load();
    }

    static LayerManager* layers() { return LayerManager::getInstance(); }
    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    static StageManager* stages() { return StageManager::_singleton; }
    void frames(int n) { director->runFrames(n); }
    // Whole 1/60 s frames for `seconds`.
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Playing `current` with `latest` the furthest stage unlocked (indexes from 0).
    static void playing(int current, int latest) {
        stages()->latestStage = latest;
        stages()->currentStage = current;
        SaveManager::_singleton->setInt(SaveKey::LATEST_STAGE, latest);
    }
    static void setTutorialStep(int step) { SaveManager::_singleton->setInt(SaveKey::TUTORIAL_STEP, step); }
    static int tutorialStep() { return SaveManager::_singleton->getInt(SaveKey::TUTORIAL_STEP, 0); }

    static BattleSummary summary(int gold, int gems) {
        BattleSummary s;
        s.goldAtStart = 100;
        s.gemsAtStart = 5;
        s.maxArrows = 30;
        s.arrowsLeft = 12;
        s.goldEarned = gold;
        s.gemsEarned = gems;
        s.battleTime = 47;
        s.itemUses = {1, 0, 2, 0, 0, 0, 0, 3};
        return s;
    }

    // A child of the popup's "screen" component; fails the test when it is missing.
    static ui::UIObject* screenChild(BaseLayer* popup, const std::string& name) {
        ui::UIComponent* root = popup->getUIComponent();
        auto* screen = root ? root->getChild<ui::UIComponent>("screen") : nullptr;
        ui::UIObject* child = screen ? screen->getChild(name) : nullptr;
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static std::string textOf(BaseLayer* popup, const std::string& name) {
        ui::UIObject* child = screenChild(popup, name);
        return child ? child->getText() : std::string();
    }

    // The analytics reports of the event and parameters `prefix` names (see reportHas).
    std::vector<std::string> reportsStarting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : reports) {
            if (test_support::reportHas(line, prefix)) found.push_back(line);
        }
        return found;
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    std::vector<std::string> reports;

private:
    std::unique_ptr<TempSettingsFolder> _folder;
};

}  // namespace results
