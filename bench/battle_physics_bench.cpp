// The battle's physics cost: the same bodies and contacts stepped through GamePhysicsWorld (with a
// physics component on every body) and through a bare b2World with an empty contact listener.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "bench/support/Ratio.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/PhysicsComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"

namespace {

using namespace CollisionCategory;

constexpr int kBoxes = 60;
constexpr int kSensors = 6;
constexpr int kSteps = 400;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kToMetres = 1.0f / 32.0f;
constexpr float kRestitution = 0.9f;  // they keep bouncing, so contacts begin and end all along

// One body of the scene, in points.
struct BodySpec {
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
std::vector<BodySpec> sceneSpecs() {
    std::vector<BodySpec> specs;
    specs.push_back({b2_staticBody, {640, -10}, {}, 1280, 20, kGround, kGroundMask, false, 0});
    specs.push_back({b2_staticBody, {640, 730}, {}, 1280, 20, kGround, kGroundMask, false, 0});
    specs.push_back({b2_staticBody, {-10, 360}, {}, 20, 720, kGround, kGroundMask, false, 0});
    specs.push_back({b2_staticBody, {1290, 360}, {}, 20, 720, kGround, kGroundMask, false, 0});
    for (int i = 0; i < kSensors; ++i) {
        specs.push_back(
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
        specs.push_back({b2_dynamicBody, position, velocity, 16, 16, kPlayerArrow, kPlayerArrowMask, false,
                         kRestitution});
    }
    return specs;
}

class EmptyListener : public b2ContactListener {};

struct RawScene {
    EmptyListener listener;
    b2World world{b2Vec2(0.0f, GamePhysicsWorld::kGravityY)};
    void step() { world.Step(kStep, 8, 1); }
    int bodies() const { return world.GetBodyCount(); }
};

std::unique_ptr<RawScene> buildRaw(const std::vector<BodySpec>& specs) {
    auto scene = std::make_unique<RawScene>();
    scene->world.SetAllowSleeping(false);
    scene->world.SetContactListener(&scene->listener);
    for (const BodySpec& s : specs) {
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
std::unique_ptr<WrapperScene> buildWrapper(const std::vector<BodySpec>& specs) {
    auto scene = std::make_unique<WrapperScene>();
    scene->components.reserve(specs.size());
    for (const BodySpec& s : specs) {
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

double rawSeconds(const std::vector<BodySpec>& specs) {
    return secondsOfSteps(buildRaw(specs));
}

double wrapperSeconds(const std::vector<BodySpec>& specs) {
    return secondsOfSteps(buildWrapper(specs));
}

// Whether both sides simulate the same thing: every body ends where its twin ends.
bool sameSimulation(const std::vector<BodySpec>& specs) {
    auto raw = buildRaw(specs);
    auto ours = buildWrapper(specs);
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
    const std::vector<BodySpec> specs = sceneSpecs();
    for (auto _ : state) state.SetIterationTime(rawSeconds(specs));
}
BENCHMARK(BM_RawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GamePhysicsWorld(benchmark::State& state) {
    const std::vector<BodySpec> specs = sceneSpecs();
    for (auto _ : state) state.SetIterationTime(wrapperSeconds(specs));
}
BENCHMARK(BM_GamePhysicsWorld)->UseManualTime()->Unit(benchmark::kMillisecond);

// Medians of interleaved batches, so a slow spell of the machine falls on both sides.
double wrapperVsRawRatio() {
    const std::vector<BodySpec> specs = sceneSpecs();
    rawSeconds(specs);
    wrapperSeconds(specs);
    std::vector<double> ours, raw;
    for (int batch = 0; batch < 21; ++batch) {
        if (batch % 2 == 0) {
            ours.push_back(wrapperSeconds(specs));
            raw.push_back(rawSeconds(specs));
        } else {
            raw.push_back(rawSeconds(specs));
            ours.push_back(wrapperSeconds(specs));
        }
    }
    std::printf("both sides simulate the same bodies and contacts: %s\n",
                sameSimulation(specs) ? "yes" : "NO");
    const double oursMedian = bench::medianOf(ours);
    const double rawMedian = bench::medianOf(raw);
    std::printf("%d steps of %d bullets, %d sensors: wrapper %.3f ms, raw Box2D %.3f ms\n", kSteps, kBoxes,
                kSensors, oursMedian * 1e3, rawMedian * 1e3);
    return oursMedian / rawMedian;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bench::printRatio("physics_wrapper_vs_raw_box2d", wrapperVsRawRatio(), 1.15);
    return 0;
}
