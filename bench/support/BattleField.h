// A battle benchmark's field: a running 1280 x 720 scene with a world node and a physics world
// stepped once per frame, as the battle layer steps it; taken down in the order the battle does
// (nodes and their bodies before the world).
#pragma once

#include <memory>

#include "game/battle/physics/GamePhysicsWorld.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/View.h"

namespace bench {

struct BattleField {
    BattleField() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("bench", engine::Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
        scene = engine::Scene::create();
        worldNode = engine::Node::create();
        scene->addChild(worldNode);
        director->runWithScene(scene);
        world = std::make_unique<GamePhysicsWorld>();
        scene->schedule([this](float dt) { world->update(dt); }, "physics");
    }
    ~BattleField() {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance().clear();
        world.reset();
    }
    BattleField(const BattleField&) = delete;
    BattleField& operator=(const BattleField&) = delete;

    engine::Scene* scene = nullptr;
    engine::Node* worldNode = nullptr;  // child of the scene: every actor and object
    std::unique_ptr<GamePhysicsWorld> world;
};

}  // namespace bench
