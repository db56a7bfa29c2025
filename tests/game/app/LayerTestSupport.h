// Screens for the layer-stack tests: layers with chosen answers that count their destructions and
// back keys, and a fixture that gives every test a fresh director and scene.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/app/BaseLayer.h"
#include "game/app/LayerManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

class TestLayer : public BaseLayer {
public:
    struct Answers {
        std::string name = "TestScene";
        bool popup = false;
        bool banner = false;
        bool consumesBack = true;
    };

    static TestLayer* create(const Answers& answers, int* destroyed = nullptr) {
        return engine::createInitialised(new TestLayer(answers, destroyed));
    }

    ~TestLayer() override {
        if (_destroyed) ++*_destroyed;
    }

    std::string getSceneName() const override { return _answers.name; }
    bool isPopup() const override { return _answers.popup; }
    bool isBannerEnabled() const override { return _answers.banner; }
    bool onBackPressed() override {
        ++backPresses;
        return _answers.consumesBack;
    }

    int backPresses = 0;
    int updates = 0;
    void update(float dt) override {
        BaseLayer::update(dt);
        ++updates;
    }

private:
    TestLayer(const Answers& answers, int* destroyed) : _answers(answers), _destroyed(destroyed) {}
    Answers _answers;
    int* _destroyed;
};

class LayerStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        // The game's design size, so layers, the UI root and touches share the screen's points.
        engine::Director::getInstance()->setDesignResolutionSize(1280, 720,
                                                                 engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        manager()->setScene(scene);
        engine::Director::getInstance()->runFrames(1);
    }
    void TearDown() override {
        manager()->setScene(nullptr);
        manager()->setBannerHandler(nullptr);
        manager()->setUiTouchQuery(nullptr);
        engine::Director::getInstance()->reset();
    }

    static LayerManager* manager() { return LayerManager::getInstance(); }
    static void frames(int n) { engine::Director::getInstance()->runFrames(n); }

    TestLayer* layer(const std::string& name, int* destroyedCounter = nullptr, bool popup = false,
                     bool banner = false) {
        TestLayer::Answers answers;
        answers.name = name;
        answers.popup = popup;
        answers.banner = banner;
        return TestLayer::create(answers, destroyedCounter);
    }

    engine::Scene* scene = nullptr;
    // Layers outlive the test body (the scene drops them in TearDown), so their counter lives here.
    int destroyed = 0;
};
