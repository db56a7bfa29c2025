// The start and loading screens' test scene: a headless director at the design size on the null
// back ends, synchronous loads, the fixture folder app/loading as the resource root (a tiny
// "Loading" UI package, resources.json, images, sheets, a sound and the coin and gem skeletons),
// a save of its own in a temporary folder, and a layer stack on one scene.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/app/LayerManager.h"
#include "game/app/Loading.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/save/SaveManager.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/UISettings.h"
#include "tests/game/app/TempSettingsFolder.h"

class LoadingScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    static std::string fixtureRoot() { return std::string(QUIVERLINE_FIXTURES_DIR) + "/app/loading/"; }
    static std::string assetsRoot() { return std::string(QUIVERLINE_SOURCE_DIR) + "/assets/"; }

    void SetUp() override {
        SaveManager::_singleton->close();
        folder = std::make_unique<TempSettingsFolder>();
        useRoot(fixtureRoot());
        engine::AudioEngine::setBackend(nullptr);
        engine::AsyncTaskPool::getInstance()->setSynchronous(true);
        Loading::resetResourcesForTesting();
        SpineManager::_singleton->clear();
        SoundUtils::init();
        SoundUtils::unloadAll();

        director = engine::Director::getInstance();
        director->reset();
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        LayerManager::getInstance()->setScene(scene);
        director->runFrames(1);
    }

    void TearDown() override {
        LayerManager::getInstance()->setScene(nullptr);
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::MainThreadQueue::getInstance().drain();
        engine::AsyncTaskPool::getInstance()->setSynchronous(false);
        SpineManager::_singleton->clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        SoundUtils::unloadAll();
        ui::UISettings::reset();
        Loading::resetResourcesForTesting();
        SaveManager::_singleton->close();
        folder.reset();
    }

    // Everything read comes from `root` (the writable path stays the temporary folder).
    static void useRoot(const std::string& root, const std::vector<std::string>& searchPaths = {}) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(root);
        files->setSearchPaths(searchPaths);
        files->purgeCachedEntries();
    }

    // A save that already existed when the store started, holding the given tutorial step and level.
    static void existingSave(int tutorialStep, int playerLevel) {
        SaveManager* save = SaveManager::_singleton;
        save->init();
        save->setInt(SaveKey::TUTORIAL_STEP, tutorialStep);
        save->setInt(SaveKey::PLAYER_LEVEL, playerLevel);
        save->close();
        save->init();
    }

    void frames(int n) { director->runFrames(n); }
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    std::unique_ptr<TempSettingsFolder> folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};
