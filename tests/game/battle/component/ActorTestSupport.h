// Shared by the actor tests: a running 1280 x 720 scene on a fresh director whose files come from
// the actors' fixtures (two tiny skeletons and a sheet with the bar and dot frames) and a temporary
// settings folder, with the warnings of each test captured.
#pragma once

#include <gtest/gtest.h>

#include "game/battle/support/BattleTestSupport.h"

#include <string>
#include <vector>

#include "game/app/SpineManager.h"
#include "game/app/TempSettingsFolder.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"
#include "platform/engine/support/LogCapture.h"

class ActorTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    void SetUp() override {
        TempSettingsFolder::searchIn(
            {folder.dir(), std::string(QUIVERLINE_FIXTURES_DIR) + "/battle/actors/"});
        director = engine::Director::getInstance();
        scene = battle_test::startHeadlessScene(director, "actors");
        spines().clear();
    }
    void TearDown() override {
        director->reset();
        engine::AutoreleasePool::getInstance().clear();  // skeleton nodes go before their data
        spines().clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    static void loadSheet() {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/actors.plist");
    }

    TempSettingsFolder folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    LogCapture _warningLog{engine::log::Level::Warn};
    std::vector<std::string>& warnings = _warningLog.lines;  // "TAG: message", warnings and errors

private:
};
