// Test support for the action tests: a node bound to a test's own action manager that counts its
// destructions, and a fixture that owns the manager and steps it.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

namespace engine {

class ActionTestNode : public Node {
public:
    // `destroyed` (may be null) is incremented when the node is deleted.
    ActionTestNode(ActionManager* manager, int* destroyed) : _destroyed(destroyed) {
        _actionManager = manager;
    }
    ~ActionTestNode() override {
        if (_destroyed) ++*_destroyed;
    }

private:
    int* _destroyed;
};

class ActionTest : public ::testing::Test {
protected:
    void TearDown() override {
        manager.removeAllActions();
        AutoreleasePool::getInstance().clear();
        for (Node* node : owned) node->release();
        owned.clear();
    }

    // A node released at the end of the test, placed at (10, 10) with rotation 350, scale 2 and
    // opacity 100 so that every property starts away from its default.
    ActionTestNode* makeNode(int* destroyed = nullptr) {
        auto* node = new ActionTestNode(&manager, destroyed);
        node->setPosition(Vec2(10.0f, 10.0f));
        node->setRotation(350.0f);
        node->setScaleX(2.0f);
        node->setScaleY(2.0f);
        node->setOpacity(100);
        owned.push_back(node);
        return node;
    }

    Action* run(Action* action, Node* node) {
        manager.addAction(action, node, false);
        return action;
    }

    // Steps the manager `frames` times by `dt` seconds and drains the pool like a frame does.
    void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            manager.update(dt);
            AutoreleasePool::getInstance().clear();
        }
    }

    ActionManager manager;
    std::vector<Node*> owned;
};

}  // namespace engine
