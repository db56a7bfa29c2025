// A fresh director and scene with a UI root for every toolkit test, the test package loaded, and
// touches given in the root's top-left space.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISettings.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setDesignResolutionSize(1280, 720,
                                                                 engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        root = ui::UIRoot::create(scene);
        root->retain();
        package = ui::UIPackage::addPackage(kitPath());
        ASSERT_EQ(root->getSize(), engine::Size(1280, 720));
    }
    void TearDown() override {
        root->release();
        ui::UIPackage::removeAllPackages();
        ui::UISettings::reset();
        engine::Director::getInstance()->reset();
        // The process-wide cache would keep the test pictures to the end of the run.
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    static std::string kitPath() { return std::string(QUIVERLINE_FIXTURES_DIR) + "/ui/TestKit"; }

    // The test screen on the root.
    ui::UIComponent* showScreen() {
        auto* built = package->createObject("Screen")->as<ui::UIComponent>();
        root->addChild(built);
        return built;
    }

    engine::Vec2 engineAt(float x, float y) const { return {x, root->getHeight() - y}; }
    void down(int id, float x, float y) { dispatcher()->dispatchTouchBegan(id, engineAt(x, y)); }
    void move(int id, float x, float y) { dispatcher()->dispatchTouchMoved(id, engineAt(x, y)); }
    void up(int id, float x, float y) { dispatcher()->dispatchTouchEnded(id, engineAt(x, y)); }
    void tap(float x, float y) {
        down(9, x, y);
        up(9, x, y);
    }
    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    static void frames(int n) { engine::Director::getInstance()->runFrames(n); }

    engine::Scene* scene = nullptr;
    ui::UIRoot* root = nullptr;
    ui::UIPackage* package = nullptr;
};
