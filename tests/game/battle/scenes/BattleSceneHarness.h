// The integration scenes' harness: a headless director on the null back ends with fixed 1/60 s
// frames, seeded draws, the repository's assets as the resource root (skeletons, the battle sheet,
// sounds and configuration files), a save of its own, a scene with a world node and a battle world
// stepped once per frame from a scheduled update. Actors are assembled the battle's way: the player
// with its real equipment and stats, and target dummies that stand in for enemies.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/app/TempSettingsFolder.h"
#include "game/battle/Character.h"
#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerController.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Device.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"
#include "platform/engine/support/LogCapture.h"

namespace scenes {

// The body of a target dummy: the player's body with an enemy's collision filter, so the player's
// arrows strike its hit boxes (enemies do not exist yet).
class DummyPhysics : public PlayerPhysics {
public:
    static DummyPhysics* create() { return engine::createInitialised(new DummyPhysics()); }
    DummyPhysics() {
        _categoryBits = CollisionCategory::kEnemyBody;
        _maskBits = CollisionCategory::kEnemyBodyMask;
    }
};

// One assembled actor and the components a scene looks at.
struct Actor {
    Character* node = nullptr;
    PlayerPhysics* physics = nullptr;
    PlayerAnimation* animation = nullptr;
    PlayerController* controller = nullptr;
    PlayerState* state = nullptr;
    SoundComponent* sound = nullptr;
    PlayerConfig* config = nullptr;
};

class BattleScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds
    static constexpr const char* kSheet = "images/ingame.plist";

    void SetUp() override {
        // Writable path (save, settings) in a fresh folder; everything read comes from the assets.
        SaveManager::_singleton->close();
        _folder = std::make_unique<TempSettingsFolder>();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/");
        // As the game sets them up at start: these folders after the root.
        files->setSearchPaths({});
        for (const char* folder : {"anims", "images", "fonts", "sounds"}) files->addSearchPath(folder);
        files->purgeCachedEntries();
        engine::AudioEngine::setBackend(nullptr);
        engine::Device::setBackend(nullptr);
        SaveManager::_singleton->init();
        SoundUtils::init();
        SoundUtils::setSoundOn(true);
        EquipmentManager::getInstance()->init();
        SkillManager::getInstance()->init();
        PlayerManager::getInstance()->init();

        director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("scenes", engine::Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
        spines().clear();
        spines().load();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
        ObjectManager::getInstance()->clearObjectData();
        Random::setSeed(7);

        scene = engine::Scene::create();
        worldNode = engine::Node::create();
        scene->addChild(worldNode);
        director->runWithScene(scene);
        world = std::make_unique<GamePhysicsWorld>();
        // The battle layer steps its world from its per-frame update; so does this scene.
        scene->schedule([this](float dt) { world->update(dt); }, "physics");
    }

    void TearDown() override {
        director->reset();
        engine::AutoreleasePool::getInstance().clear();  // nodes and bodies go before the world
        engine::MainThreadQueue::getInstance().drain();
        world.reset();
        spines().clear();
        ObjectManager::getInstance()->clearObjectData();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        SaveManager::_singleton->close();
        _folder.reset();
    }

    // A temporary folder of this test (also the writable path).
    const std::string& folder() const { return _folder->dir(); }
    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    void frames(int n) { director->runFrames(n); }
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Equips an item of the catalogue (owning it first), before actors are made.
    static void equip(const std::string& id, EquipmentType type) {
        EquipmentManager* equipment = EquipmentManager::getInstance();
        equipment->unlockOrAddItem(id, type);
        ASSERT_TRUE(equipment->setEquipitem(id, type)) << id;
    }

    // The player as the battle makes it from its map object: in the world node at z 1, then body,
    // animation, controller, state, sound and configuration; the configuration initialised at once
    // and the map object's values merged in. Initialised by one frame. No platform of its own: the
    // grounds are stage objects here.
    Actor makePlayer(float x, float y) { return assemble<PlayerPhysics>(x, y); }
    // The player as the battle makes it with its own platform from the character file.
    Actor makePlayerOnItsPlatform(float x, float y) { return assemble<PlayerPhysics>(x, y, true); }

    // A dummy enemy: the same actor with the enemy's filter on its hit boxes.
    Actor makeDummy(float x, float y) { return assemble<DummyPhysics>(x, y); }

    // A stage object as the map would place it: ObjectManager::newObject, world node, z 1.
    engine::Node* makeObject(const engine::ValueMap& settings, const std::string& name) {
        engine::Node* node = ObjectManager::getInstance()->newObject(settings, name);
        EXPECT_NE(node, nullptr) << name;
        if (node != nullptr) worldNode->addChild(node, 1);
        return node;
    }
    static engine::ValueMap at(float x, float y) {
        return engine::ValueMap{{"x", engine::Value(x)}, {"y", engine::Value(y)}};
    }

    // A drag (points) and its release, as the battle's touch handling passes them on.
    static void shoot(const Actor& shooter, const engine::Vec2& drag) {
        shooter.controller->playerDrag(drag);
        shooter.controller->playerAttack();
    }

    // The drag that sends the shooter's arrow, launched at `angle` (radians, counter-clockwise),
    // through `target` (points, world node). Box2D integrates velocity before position, so after n
    // steps of dt the arrow is at y0 + vy t - g t^2 / 2 - g dt t / 2 (t = n dt): with vx = S cos a
    // and vy = S sin a that is a quadratic in 1 / S. The drag must stay within the bow's full draw,
    // or the launch speed would be capped.
    static engine::Vec2 dragThrough(const Actor& shooter, const engine::Vec2& target, float angle) {
        const float g = -GamePhysicsWorld::kGravityY * GamePhysicsWorld::kPointsPerMetre;  // points/s^2
        const engine::Vec2 from = shooter.node->getPosition() + shooter.physics->getBulletOffset(angle);
        const double dx = target.x - from.x;
        const double dy = target.y - from.y;
        const double c = std::cos(angle);
        const double a2 = g * dx * dx / (2.0 * c * c);
        const double a1 = g * kFrame * dx / (2.0 * c);
        const double a0 = -(dx * std::tan(angle) - dy);
        const double u = (-a1 + std::sqrt(a1 * a1 - 4.0 * a2 * a0)) / (2.0 * a2);  // 1 / speed
        const double drag = 1.0 / u / shooter.config->getWeapon().speedRatio;
        EXPECT_GT(u, 0.0);
        EXPECT_LE(drag, PlayerPhysics::kMaxDragLength) << "the target needs more than a full draw";
        return engine::Vec2(static_cast<float>(drag * c), static_cast<float>(drag * std::sin(angle)));
    }

    // A fixture's bounding box in the world node's space (points).
    static engine::Rect boundsOf(const b2Fixture* fixture) {
        const b2Transform& transform = fixture->GetBody()->GetTransform();
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (int i = 0; i < polygon->m_count; ++i) {
            const b2Vec2 p = b2Mul(transform, polygon->m_vertices[i]);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const float k = GamePhysicsWorld::kPointsPerMetre;
        return engine::Rect(minX * k, minY * k, (maxX - minX) * k, (maxY - minY) * k);
    }
    static engine::Vec2 centreOf(const engine::Rect& r) {
        return engine::Vec2(r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.5f);
    }

    // A busy field: the player and a dummy on grass blocks, a stone floor, a moving platform, a wood
    // log and a black hole between them. The player carries a three-arrow fan bow and ember arrows
    // (with trails).
    struct Field {
        Actor player;
        Actor dummy;
        engine::Node* log = nullptr;
        engine::Node* hole = nullptr;
        engine::Node* platform = nullptr;
    };
    Field makeField() {
        equip("bow_05", EquipmentType::BOW);
        equip("arrow_03", EquipmentType::ARROW);
        Field f;
        for (int i = 0; i < 5; ++i) makeObject(at(256.0f * static_cast<float>(i), -30.0f), "ground_stone");
        makeObject(at(20.0f, 86.0f), "ground_grass");
        makeObject(at(830.0f, 86.0f), "ground_grass");
        f.platform = makeObject(at(420.0f, 60.0f), "moving_platform");
        f.log = makeObject(at(700.0f, 150.0f), "wood_log");
        f.hole = makeObject(at(520.0f, 380.0f), "black_hole");
        f.player = makePlayer(150.0f, 150.0f);
        f.dummy = makeDummy(960.0f, 150.0f);
        return f;
    }
    // Shots of the busy field: at the dummy's head, the log and the black hole in turn.
    void volley(const Field& f, int shot) {
        engine::Vec2 target;
        float degrees = 35.0f;
        switch (shot % 3) {
            case 0: {
                const engine::Rect head = boundsOf(f.dummy.physics->getHitBoxes()[0]);
                target = engine::Vec2(head.getMidX(), head.getMidY());
                degrees = 45.0f;
                break;
            }
            case 1:
                target = f.log->getPosition() + engine::Vec2(0.0f, 40.0f);
                degrees = 30.0f;
                break;
            default: {
                const b2Vec2 core = f.hole->getComponent<PhysicsComponent>()->getBody()->GetPosition();
                target = engine::Vec2(core.x, core.y) * GamePhysicsWorld::kPointsPerMetre;
                degrees = 60.0f;
                break;
            }
        }
        shoot(f.player, dragThrough(f.player, target, degrees * 0.017453292f));
    }

    // The arrows in the world node (flying, stuck or welded), in child order.
    std::vector<PlayerBulletPhysics*> arrows() const {
        std::vector<PlayerBulletPhysics*> found;
        for (engine::Node* child : worldNode->getChildren()) {
            if (auto* arrow = child->getComponent<PlayerBulletPhysics>()) found.push_back(arrow);
        }
        return found;
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    engine::Node* worldNode = nullptr;
    std::unique_ptr<GamePhysicsWorld> world;
    LogCapture _warningLog{engine::log::Level::Warn};
    std::vector<std::string>& warnings = _warningLog.lines;  // "TAG: message", warnings and errors

private:
    template <class Body>
    Actor assemble(float x, float y, bool ownPlatform = false) {
        Actor a;
        a.node = Character::create();
        if (!ownPlatform) a.node->setEnableGroundNode(false);
        worldNode->addChild(a.node, 1);
        a.physics = a.node->addComponent<Body>();
        a.animation = a.node->addComponent<PlayerAnimation>();
        a.controller = a.node->addComponent<PlayerController>();
        a.state = a.node->addComponent<PlayerState>();
        a.sound = a.node->addComponent<SoundComponent>();
        a.config = a.node->addComponent<PlayerConfig>();
        EXPECT_TRUE(a.physics && a.animation && a.controller && a.state && a.sound && a.config);
        a.config->initComponent();
        a.config->setAdditionalData(at(x, y));
        frames(1);
        return a;
    }

    std::unique_ptr<TempSettingsFolder> _folder;
};

}  // namespace scenes
