// The battle's physics cost: the same bodies and contacts stepped through GamePhysicsWorld (with a
// physics component on every body) and through a bare b2World with an empty contact listener; and
// one whole frame of a heavy battle (actors posed by their skeletons, arrows, black holes, moving
// platforms) against the frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "bench/support/BattleField.h"
#include "bench/support/GameAssets.h"
#include "bench/support/Ratio.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/battle/Character.h"
#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/PhysicsComponent.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/PhysicsGround.h"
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
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/View.h"

namespace {

using namespace CollisionCategory;

constexpr int kBoxes = 60;
constexpr int kSensors = 6;
constexpr int kSteps = 400;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kToMetres = 1.0f / 32.0f;
constexpr float kRestitution = 0.9f;  // they keep bouncing, so contacts begin and end all along

// One body of the scene, in points.
struct BodyLayout {
    b2BodyType type;
    b2Vec2 position;
    b2Vec2 velocity;
    float width, height;
    uint16_t category, mask;
    bool sensor;
    float restitution;
};

// A 1280 x 720 field: floor, ceiling and two walls, black-hole sensors in the air, and 60 bullet
// boxes thrown from seeded places and speeds.
std::vector<BodyLayout> sceneBodies() {
    std::vector<BodyLayout> bodies;
    bodies.push_back({b2_staticBody, {640, -10}, {}, 1280, 20, kGround, kGroundMask, false, 0});
    bodies.push_back({b2_staticBody, {640, 730}, {}, 1280, 20, kGround, kGroundMask, false, 0});
    bodies.push_back({b2_staticBody, {-10, 360}, {}, 20, 720, kGround, kGroundMask, false, 0});
    bodies.push_back({b2_staticBody, {1290, 360}, {}, 20, 720, kGround, kGroundMask, false, 0});
    for (int i = 0; i < kSensors; ++i) {
        bodies.push_back(
            {b2_staticBody, {160.0f + 192.0f * i, 300}, {}, 80, 80, kBlackHole, kBlackHoleMask, true, 0});
    }
    uint32_t seed = 12345;
    auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        return range * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kBoxes; ++i) {
        b2Vec2 position(40.0f + next(1200), 200.0f + next(480));
        b2Vec2 velocity(next(1200) - 600.0f, next(600) - 300.0f);
        bodies.push_back({b2_dynamicBody, position, velocity, 16, 16, kPlayerArrow, kPlayerArrowMask, false,
                          kRestitution});
    }
    return bodies;
}

class EmptyListener : public b2ContactListener {};

struct RawScene {
    EmptyListener listener;
    b2World world{b2Vec2(0.0f, GamePhysicsWorld::kGravityY)};
    void step() { world.Step(kStep, 8, 1); }
    int bodies() const { return world.GetBodyCount(); }
};

std::unique_ptr<RawScene> buildRaw(const std::vector<BodyLayout>& bodies) {
    auto scene = std::make_unique<RawScene>();
    scene->world.SetAllowSleeping(false);
    scene->world.SetContactListener(&scene->listener);
    for (const BodyLayout& s : bodies) {
        b2BodyDef def;
        def.type = s.type;
        def.position = kToMetres * s.position;
        def.bullet = s.type == b2_dynamicBody;
        b2Body* body = scene->world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(s.width * 0.5f * kToMetres, s.height * 0.5f * kToMetres);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.0f;
        fixture.density = 1.0f;  // as the battle's arrows: Box2D 2.4 does not move massless bodies
        fixture.restitution = s.restitution;
        fixture.isSensor = s.sensor;
        fixture.filter.categoryBits = s.category;
        fixture.filter.maskBits = s.mask;
        body->CreateFixture(&fixture);
        body->SetLinearVelocity(kToMetres * s.velocity);
    }
    return scene;
}

struct ComponentReleaser {
    void operator()(PhysicsComponent* c) const { c->release(); }
};

struct WrapperScene {
    GamePhysicsWorld world;
    // After the world, so they go first and destroy their bodies in a living world.
    std::vector<std::unique_ptr<PhysicsComponent, ComponentReleaser>> components;
    void step() { world.update(kStep); }
    int bodies() const { return world.getB2World()->GetBodyCount(); }
};

// The same scene with a physics component on every body, stepped as the battle steps it.
std::unique_ptr<WrapperScene> buildWrapper(const std::vector<BodyLayout>& bodies) {
    auto scene = std::make_unique<WrapperScene>();
    scene->components.reserve(bodies.size());
    for (const BodyLayout& s : bodies) {
        auto* c = new PhysicsComponent();
        scene->components.emplace_back(c);
        c->setCategoryBits(s.category);
        c->setMaskBits(s.mask);
        c->initComponent();
        c->getBody()->SetType(s.type);
        c->getBody()->SetBullet(s.type == b2_dynamicBody);
        c->setBodyTransform({s.position.x, s.position.y}, 0.0f);
        b2Fixture* fixture = c->addBoxShape(s.width, s.height);
        fixture->SetRestitution(s.restitution);
        fixture->SetDensity(1.0f);
        c->getBody()->ResetMassData();
        c->setBodySensor(s.sensor);
        c->setVelocity({s.velocity.x, s.velocity.y});
    }
    return scene;
}

// Builds a scene, then times kSteps steps of it.
template <class Scene>
double secondsOfSteps(const std::unique_ptr<Scene>& scene) {
    return bench::secondsOf([&scene] {
        for (int i = 0; i < kSteps; ++i) scene->step();
        return scene->bodies();
    });
}

double rawSeconds(const std::vector<BodyLayout>& bodies) {
    return secondsOfSteps(buildRaw(bodies));
}

double wrapperSeconds(const std::vector<BodyLayout>& bodies) {
    return secondsOfSteps(buildWrapper(bodies));
}

// Whether both sides simulate the same thing: every body ends where its twin ends.
bool sameSimulation(const std::vector<BodyLayout>& bodies) {
    auto raw = buildRaw(bodies);
    auto ours = buildWrapper(bodies);
    for (int i = 0; i < kSteps; ++i) {
        raw->step();
        ours->step();
    }
    const b2Body* a = raw->world.GetBodyList();
    const b2Body* b = ours->world.getB2World()->GetBodyList();
    for (; a != nullptr && b != nullptr; a = a->GetNext(), b = b->GetNext()) {
        if (a->GetPosition() != b->GetPosition()) return false;
    }
    return a == nullptr && b == nullptr;
}

void BM_RawBox2D(benchmark::State& state) {
    const std::vector<BodyLayout> bodies = sceneBodies();
    for (auto _ : state) state.SetIterationTime(rawSeconds(bodies));
}
BENCHMARK(BM_RawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GamePhysicsWorld(benchmark::State& state) {
    const std::vector<BodyLayout> bodies = sceneBodies();
    for (auto _ : state) state.SetIterationTime(wrapperSeconds(bodies));
}
BENCHMARK(BM_GamePhysicsWorld)->UseManualTime()->Unit(benchmark::kMillisecond);

// Medians of interleaved batches, so a slow spell of the machine falls on both sides.
double wrapperVsRawRatio() {
    const std::vector<BodyLayout> bodies = sceneBodies();
    rawSeconds(bodies);
    wrapperSeconds(bodies);
    std::vector<double> ours, raw;
    for (int batch = 0; batch < 21; ++batch) {
        if (batch % 2 == 0) {
            ours.push_back(wrapperSeconds(bodies));
            raw.push_back(rawSeconds(bodies));
        } else {
            raw.push_back(rawSeconds(bodies));
            ours.push_back(wrapperSeconds(bodies));
        }
    }
    std::printf("both sides simulate the same bodies and contacts: %s\n",
                sameSimulation(bodies) ? "yes" : "NO");
    const double oursMedian = bench::medianOf(ours);
    const double rawMedian = bench::medianOf(raw);
    std::printf("%d steps of %d bullets, %d sensors: wrapper %.3f ms, raw Box2D %.3f ms\n", kSteps, kBoxes,
                kSensors, oursMedian * 1e3, rawMedian * 1e3);
    return oursMedian / rawMedian;
}

// ---- One frame of a heavy battle against the frame budget ----

constexpr int kArrowsInFlight = 60;
constexpr int kActors = 12;
constexpr int kFramesPerBatch = 20;
constexpr int kBatches = 21;

// An actor standing in for an enemy: the player's body with the enemy's filter, so arrows strike it.
class TargetPhysics : public PlayerPhysics {
public:
    static TargetPhysics* create() { return engine::createInitialised(new TargetPhysics()); }
    TargetPhysics() {
        _categoryBits = kEnemyBody;
        _maskBits = kEnemyBodyMask;
    }
};

// A crowded field: 12 actors posed by their skeletons every frame (hit boxes reshaped from them),
// three black holes and three moving platforms between them, and 60 arrows kept in the air.
class HeavyBattle {
    bench::BattleField _field;  // first: set up before, taken down after everything else

public:
    HeavyBattle() {
        for (int i = 0; i < 5; ++i) object("ground_stone", 256.0f * static_cast<float>(i), -30.0f);
        for (const engine::Vec2& at :
             {engine::Vec2(470, 120), engine::Vec2(690, 120), engine::Vec2(580, 330)})
            _platforms.push_back(object("moving_platform", at.x, at.y));
        for (int i = 0; i < 3; ++i) object("black_hole", 340.0f + 300.0f * static_cast<float>(i), 520.0f);
        // Two lines of six on the floor, facing each other.
        for (int i = 0; i < kActors; ++i) {
            const bool left = i < kActors / 2;
            const float x = left ? 40.0f + 80.0f * static_cast<float>(i)
                                 : 1240.0f - 80.0f * static_cast<float>(i - kActors / 2);
            _actors.push_back(i == 0 ? actor<PlayerPhysics>(x, 34.0f) : actor<TargetPhysics>(x, 34.0f));
        }
        engine::Director::getInstance()->runFrames(1);
        topUp();
        engine::Director::getInstance()->runFrames(30);  // into the steady state
    }
    HeavyBattle(const HeavyBattle&) = delete;
    HeavyBattle& operator=(const HeavyBattle&) = delete;

    // Outside the timed frame: arrows back to 60 in flight (shot by the actors, seeded), and the
    // actors' hit points back to full so nobody dies out of the scene.
    void topUp() {
        for (int flying = arrowsInFlight(); flying < kArrowsInFlight; ++flying) {
            const Shooter& s = _actors[_next++ % _actors.size()];
            // Steep enough to clear the archers beside the shooter.
            const float angle = (50.0f + next(25.0f)) * 0.017453292f;
            const float speed = 700.0f + next(500.0f);
            const float side = s.node->getPositionX() < 640.0f ? 1.0f : -1.0f;
            const engine::Vec2 velocity(side * speed * std::cos(angle), speed * std::sin(angle));
            if (engine::Node* arrow = s.physics->createBullet(velocity)) _field.worldNode->addChild(arrow);
        }
        for (const Shooter& s : _actors) s.config->setHp(s.config->getMaxHp());
    }
    // One frame of the battle, seconds.
    double frame() {
        return bench::secondsOf([] {
            engine::Director::getInstance()->runFrames(1);
            return 0;
        });
    }
    int bodies() const { return _field.world->getB2World()->GetBodyCount(); }
    // Whether the scene is what it claims: every platform on the move, the arrows in the air.
    bool platformsMoving() const {
        for (engine::Node* platform : _platforms) {
            auto* ground = platform != nullptr ? platform->getComponent<PhysicsGround>() : nullptr;
            if (ground == nullptr || !ground->isMoving()) return false;
        }
        return !_platforms.empty();
    }
    int arrowsInFlight() const {
        int flying = 0;
        for (engine::Node* child : _field.worldNode->getChildren()) {
            if (auto* arrow = child->getComponent<PlayerBulletPhysics>())
                flying += arrow->isStopped() || arrow->isWelded() ? 0 : 1;
        }
        return flying;
    }

private:
    struct Shooter {
        Character* node;
        PlayerPhysics* physics;
        PlayerConfig* config;
    };
    engine::Node* object(const char* name, float x, float y) {
        engine::ValueMap settings{{"x", engine::Value(x)}, {"y", engine::Value(y)}};
        engine::Node* node = ObjectManager::getInstance()->newObject(settings, name);
        if (node != nullptr) _field.worldNode->addChild(node, 1);
        return node;
    }
    template <class Body>
    Shooter actor(float x, float y) {
        Character* node = Character::create();
        node->setEnableGroundNode(false);
        _field.worldNode->addChild(node, 1);
        PlayerPhysics* physics = node->addComponent<Body>();
        node->addComponent<PlayerAnimation>();
        node->addComponent<PlayerController>();
        node->addComponent<PlayerState>();
        node->addComponent<SoundComponent>();
        PlayerConfig* config = node->addComponent<PlayerConfig>();
        config->initComponent();
        config->setAdditionalData(engine::ValueMap{{"x", engine::Value(x)}, {"y", engine::Value(y)}});
        return {node, physics, config};
    }
    float next(float range) {
        _seed = _seed * 1664525u + 1013904223u;
        return range * static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
    }

    std::vector<Shooter> _actors;
    std::vector<engine::Node*> _platforms;  // in the world node
    size_t _next = 0;
    uint32_t _seed = 2024;
};

void BM_HeavyBattleFrame(benchmark::State& state) {
    if (!bench::prepareGame()) {
        state.SkipWithError("no assets");
        return;
    }
    HeavyBattle battle;
    for (auto _ : state) {
        battle.topUp();
        state.SetIterationTime(battle.frame());
    }
}
BENCHMARK(BM_HeavyBattleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The median over batches of the mean frame time, against the budget; negative without assets.
double heavyFrameVsBudget() {
    if (!bench::prepareGame()) return -1.0;
    HeavyBattle battle;
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        double total = 0.0;
        for (int i = 0; i < kFramesPerBatch; ++i) {
            battle.topUp();
            total += battle.frame();
        }
        batches.push_back(total / kFramesPerBatch);
    }
    std::printf("every platform moving: %s; arrows in flight after the last frame: %d\n",
                battle.platformsMoving() ? "yes" : "NO", battle.arrowsInFlight());
    const double median = bench::medianOf(batches);
    std::printf(
        "heavy battle frame: %d arrows in flight, %d actors, 3 black holes, 3 moving platforms, %d bodies: "
        "median %.3f ms\n",
        kArrowsInFlight, kActors, battle.bodies(), median * 1e3);
    return median / bench::kFrameBudgetSeconds;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bench::printRatio("physics_wrapper_vs_raw_box2d", wrapperVsRawRatio(), 1.15);
    bench::printRatio("battle_physics_frame_vs_budget", heavyFrameVsBudget(), 0.03);
    return 0;
}
