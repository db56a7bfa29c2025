// Test support for the scene-graph tests: a fixture with a fresh director running a 1280 x 720
// scene, and a node that records its lifecycle into a shared log and counts its destruction.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/View.h"

namespace engine {

class TrackedNode : public Node {
public:
    // Either pointer may be null. Log lines are "<name>:enter", "<name>:exit", "<name>:update".
    static TrackedNode* create(const std::string& name, std::vector<std::string>* log,
                               int* destroyed = nullptr) {
        auto* node = new TrackedNode(log, destroyed);
        node->setName(name);
        node->autorelease();
        return node;
    }
    ~TrackedNode() override {
        if (_destroyed) ++*_destroyed;
    }
    void onEnter() override {
        Node::onEnter();
        record("enter");
    }
    void onExit() override {
        Node::onExit();
        record("exit");
    }
    void update(float dt) override {
        Node::update(dt);
        ++updates;
        record("update");
    }

    int updates = 0;

private:
    TrackedNode(std::vector<std::string>* log, int* destroyed) : _log(log), _destroyed(destroyed) {}
    void record(const char* what) {
        if (_log) _log->push_back(getName() + ":" + what);
    }

    std::vector<std::string>* _log;
    int* _destroyed;
};

// A running 1280 x 720 scene on a fresh director; torn down after each test.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        director->reset();
        director->setView(View::create("test", Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_HEIGHT);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { director->reset(); }

    Director* director = nullptr;
    Scene* scene = nullptr;
    // Outlives TearDown, where nodes still in the scene exit and log.
    std::vector<std::string> log;
};

}  // namespace engine
