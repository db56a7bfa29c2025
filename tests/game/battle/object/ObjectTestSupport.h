// Shared by the stage-object tests: a running scene with a fresh battle world, files from the
// objects' fixtures and a temporary folder, a recording audio backend, projectiles that are plain
// physics components of a chosen category, and a frame that runs the scene then steps the world.
#pragma once

#include <gtest/gtest.h>

#include "game/battle/support/BattleTestSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/app/JSONParser.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/app/TempSettingsFolder.h"
#include "game/battle/component/PhysicsComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"
#include "platform/engine/support/LogCapture.h"

// An arrow or bullet as far as stage objects care: a dynamic body with one small circle, no gravity.
class TestProjectile : public PhysicsComponent {
public:
    static TestProjectile* create(uint16_t category, uint16_t mask) {
        auto* component = new TestProjectile();
        component->_categoryBits = category;
        component->_maskBits = mask;
        return engine::createInitialised(component);
    }
    // Gives the body this mass (kg), as an arrow of the game's shape has.
    void setMass(float kilograms) {
        b2MassData mass;
        _body->GetMassData(&mass);
        mass.mass = kilograms;
        _body->SetMassData(&mass);
    }
    void lazyInit() override {
        PhysicsComponent::lazyInit();
        if (!_body) return;
        _body->SetType(b2_dynamicBody);
        _body->SetGravityScale(0.0f);
        // Box2D gives a body of fixtures without density no mass, and then no force moves it.
        if (b2Fixture* circle = addCircleShape(4.0f)) circle->SetDensity(1.0f);
        _body->ResetMassData();
        updatePhysicsTransform();
    }
    void update(float dt) override {
        PhysicsComponent::update(dt);
        updateNodeTransform();
    }
};

// Records what was played, by file name ("sfx_impact_object").
class RecordingAudio : public engine::AudioBackend {
public:
    struct Log {
        std::vector<std::string> plays;
        std::vector<std::string> loops;
        long count(const std::string& file) const { return std::count(plays.begin(), plays.end(), file); }
    };
    explicit RecordingAudio(std::shared_ptr<Log> log) : _log(std::move(log)) {}
    int play(const std::string& fullPath, bool loop, float, std::function<void()>) override {
        const size_t slash = fullPath.find_last_of('/');
        std::string file = fullPath.substr(slash + 1);
        file = file.substr(0, file.rfind('.'));
        (loop ? _log->loops : _log->plays).push_back(file);
        return _nextId++;
    }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    engine::AudioState getState(int) const override { return engine::AudioState::PLAYING; }
    void preload(const std::string&, std::function<void(bool)> done) override { done(true); }
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
    void shutdown() override {}

private:
    std::shared_ptr<Log> _log;
    int _nextId = 1;
};

class StageObjectTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    void SetUp() override {
        TempSettingsFolder::searchIn(
            {folder.dir(), std::string(QUIVERLINE_FIXTURES_DIR) + "/battle/objects/"});
        for (const char* sound : {"sfx_impact_object", "sfx_wall_break", "sfx_blackhole_loop"})
            folder.write(std::string("sound/ingame/") + sound + ".mp3", "mp3");
        director = engine::Director::getInstance();
        scene = battle_test::startHeadlessScene(director, "objects");
        engine::AudioEngine::setBackend(std::make_unique<RecordingAudio>(audio));
        SoundUtils::setSoundOn(true);
        spines().clear();
        objects()->clearObjectData();
        world = std::make_unique<GamePhysicsWorld>();
    }
    void TearDown() override {
        for (engine::Node* node : _kept) node->release();
        director->reset();
        engine::AutoreleasePool::getInstance().clear();  // nodes and bodies go before the world
        world.reset();
        spines().clear();
        objects()->clearObjectData();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AudioEngine::setBackend(nullptr);
    }

    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    static ObjectManager* objects() { return ObjectManager::getInstance(); }
    static engine::ValueMap settings(const std::string& json) {
        return JSONParser::valueFromString(json).asValueMap();
    }

    // A node kept alive until the end of the test, so a test can see that it left the scene.
    engine::Node* keep(engine::Node* node) {
        node->retain();
        _kept.push_back(node);
        return node;
    }
    // A stage object made by the manager, added to the scene and initialised by one frame.
    engine::Node* place(const std::string& json, const std::string& name) {
        engine::Node* node = keep(objects()->newObject(settings(json), name));
        scene->addChild(node, 1);
        frames(1);
        return node;
    }
    // A projectile node of that category at a position (points) flying at a velocity (points / s).
    TestProjectile* shoot(uint16_t category, uint16_t mask, const engine::Vec2& at,
                          const engine::Vec2& velocity = engine::Vec2()) {
        engine::Node* node = keep(engine::Node::create());
        node->setPosition(at);
        auto* projectile = TestProjectile::create(category, mask);
        node->addComponent(projectile);
        projectile->setName(PhysicsComponent::kName);
        scene->addChild(node, 1);
        projectile->initComponent();
        projectile->setVelocity(velocity);
        return projectile;
    }
    // One frame: the scene's updates and actions, then the world's step (the battle layer's order).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director->runFrames(1);
            world->update(kFrame);
        }
    }
    static bool inScene(engine::Node* node) { return node->getParent() != nullptr; }

    TempSettingsFolder folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    std::unique_ptr<GamePhysicsWorld> world;
    std::shared_ptr<RecordingAudio::Log> audio = std::make_shared<RecordingAudio::Log>();
    LogCapture _warningLog{engine::log::Level::Warn};
    std::vector<std::string>& warnings = _warningLog.lines;  // "TAG: message", warnings and errors

private:
    std::vector<engine::Node*> _kept;
};
