// Shared by the actor tests: a running 1280 x 720 scene on a fresh director whose files come from
// the actors' fixtures (two tiny skeletons and a sheet with the bar and dot frames) and a temporary
// settings folder, with the warnings of each test captured.
#pragma once

#include <gtest/gtest.h>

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

class ActorTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    void SetUp() override {
        TempSettingsFolder::searchIn(
            {folder.dir(), std::string(QUIVERLINE_FIXTURES_DIR) + "/battle/actors/"});
        _previousSink = engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view line) {
                if (level >= engine::log::Level::Warn)
                    warnings.push_back(std::string(tag) + ": " + std::string(line));
            });
        director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("actors", engine::Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        spines().clear();
    }
    void TearDown() override {
        director->reset();
        engine::AutoreleasePool::getInstance().clear();  // skeleton nodes go before their data
        spines().clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::log::setSink(_previousSink);
    }

    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    static void loadSheet() {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/actors.plist");
    }

    TempSettingsFolder folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    std::vector<std::string> warnings;

private:
    engine::log::Sink _previousSink;
};
