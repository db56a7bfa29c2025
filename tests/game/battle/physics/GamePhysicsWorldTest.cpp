#include "game/battle/physics/GamePhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "game/battle/component/CollisionCategory.h"
#include "game/battle/physics/GetObjectByRect.h"
#include "game/battle/physics/RayCastObject.h"
#include "tests/game/battle/physics/PhysicsTestSupport.h"

namespace {

using namespace CollisionCategory;

constexpr float kStep = GamePhysicsWorld::kMaxStep;

// Records every update call. Each call makes exactly one Box2D step: the nested calls are the full
// 1/60 steps, the outermost one steps the remainder.
class SteppingWorld : public GamePhysicsWorld {
public:
    std::vector<float> calls;
    void update(float dt) override {
        calls.push_back(dt);
        GamePhysicsWorld::update(dt);
    }
};

// A falling body with mass (Box2D 2.4 leaves a body of density-0 shapes without mass, and gravity
// then moves nothing).
b2Body* addFallingBody(GamePhysicsWorld& world) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    return body;
}

TEST(GamePhysicsWorldStepTest, LongFramesAreCutIntoStepsOfAtMostOneSixtieth) {
    struct Case {
        float frame;
        size_t steps;
    };
    // 0.05 - 2/60 in single precision is 0.016666665, just under 1/60: a third, short step.
    for (const Case& c : {Case{kStep, 1}, Case{0.01f, 1}, Case{0.05f, 3}, Case{1.0f / 30.0f, 2}}) {
        SteppingWorld world;
        b2Body* body = addFallingBody(world);
        world.update(c.frame);
        ASSERT_EQ(world.calls.size(), c.steps) << "frame " << c.frame;
        for (size_t i = 1; i < world.calls.size(); ++i) EXPECT_EQ(world.calls[i], kStep);
        // The steps add up to the frame: gravity acted for exactly its length.
        EXPECT_NEAR(body->GetLinearVelocity().y, -50.0f * c.frame, 1e-4f) << "frame " << c.frame;
    }
}

TEST(GamePhysicsWorldStepTest, WorldFallsAtFiftyMetresPerSecondSquaredAndNeverSleeps) {
    GamePhysicsWorld world;
    b2World* b2 = world.getB2World();
    EXPECT_EQ(b2->GetGravity(), b2Vec2(0.0f, -50.0f));
    EXPECT_FALSE(b2->GetAllowSleeping());
    EXPECT_TRUE(b2->GetContinuousPhysics());

    b2Body* body = addFallingBody(world);
    world.update(kStep);
    EXPECT_NEAR(body->GetLinearVelocity().y, -50.0f * kStep, 1e-5f);
}

// Each link queues the next one before it records itself. Its capture is small enough to live
// inside the queue's own storage, so when queueing the next link grows the queue, reading the
// capture afterwards would read freed memory (ASan) unless the running action was moved out.
struct ActionChain {
    GamePhysicsWorld* world;
    int length;
    std::vector<int> order;
    void link(int n) {
        world->addAction([this, n] {
            if (n + 1 < length) link(n + 1);
            order.push_back(n);
        });
    }
};

TEST(GamePhysicsWorldQueueTest, ActionsQueuedByActionsRunInTheSamePassAndOnlyOnce) {
    GamePhysicsWorld world;
    ActionChain chain{&world, 50, {}};
    chain.link(0);
    bool blockedInAction = true;
    world.addAction([&] { blockedInAction = world.isBlocked(); });

    world.update(kStep);
    ASSERT_EQ(chain.order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(chain.order[i], i);
    EXPECT_FALSE(blockedInAction);

    world.update(kStep);
    EXPECT_EQ(chain.order.size(), 50u) << "the queue is emptied after its pass";
}

TEST_F(PhysicsWorldTest, LazyUpdatesRunAfterEachContactCallbackInsideTheStep) {
    RecordingComponent* a = makeBody(b2_dynamicBody, {0, 0}, kPlayerArrow, kPlayerArrowMask);
    RecordingComponent* b = makeBody(b2_staticBody, {0, 0}, kEnemyBody, kEnemyBodyMask);
    a->addBoxShape(20, 20);
    b->addBoxShape(20, 20);
    int ran = 0;
    bool blocked = false;
    std::function<void()> chained = [&] {
        ++ran;
        blocked = world->isBlocked();
    };
    a->onBegin = [&](RecordingComponent&, b2Fixture*, b2Contact*) {
        world->addLazyUpdate([&] { world->addLazyUpdate(chained); });
    };
    world->update(kStep);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(blocked) << "lazy updates run while Box2D is still stepping";
}

// An arrow of two fixtures overlapping the same enemy body.
class ContactWindowTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        arrow = makeBody(b2_dynamicBody, {0, 0}, kPlayerArrow, kPlayerArrowMask);
        arrow->getBody()->SetGravityScale(0.0f);
        arrow->addBoxShape(10, 10, {-4, 0});
        arrow->addBoxShape(10, 10, {4, 0});
        enemy = makeBody(b2_staticBody, {0, 0}, kEnemyBody, kEnemyBodyMask);
        enemy->addBoxShape(40, 40);
        enemy->setBodySensor(true);  // no pushing apart: the overlap stays put
    }
    void moveArrow(float x) { arrow->setBodyTransform({x, 0}, 0.0f); }

    RecordingComponent* arrow = nullptr;
    RecordingComponent* enemy = nullptr;
};

TEST_F(ContactWindowTest, TwoFixturesTouchingOneBodyAreOneBeginAndOneEndOnEachSide) {
    world->update(kStep);
    EXPECT_EQ(arrow->begins, std::vector<b2Body*>{enemy->getBody()});
    EXPECT_EQ(enemy->begins, std::vector<b2Body*>{arrow->getBody()});

    moveArrow(500);
    world->update(kStep);
    EXPECT_EQ(arrow->ends, std::vector<b2Body*>{enemy->getBody()});
    EXPECT_EQ(enemy->ends, std::vector<b2Body*>{arrow->getBody()});

    // A later step is a new window: coming back is reported again.
    moveArrow(0);
    world->update(kStep);
    EXPECT_EQ(arrow->beginsFrom(enemy->getBody()), 2);
    EXPECT_EQ(enemy->beginsFrom(arrow->getBody()), 2);
}

TEST_F(ContactWindowTest, AlwaysReportedCategoryIsReportedForEveryContact) {
    enemy->setBeginAlwaysReportMask(kPlayerArrow);
    enemy->setEndAlwaysReportMask(kPlayerArrow);
    world->update(kStep);
    EXPECT_EQ(enemy->beginsFrom(arrow->getBody()), 2) << "one per arrow fixture";
    EXPECT_EQ(arrow->beginsFrom(enemy->getBody()), 1) << "the arrow's own masks are 0";
    moveArrow(500);
    world->update(kStep);
    EXPECT_EQ(enemy->endsFrom(arrow->getBody()), 2);
    EXPECT_EQ(arrow->endsFrom(enemy->getBody()), 1);
}

TEST_F(PhysicsWorldTest, BodyWithoutComponentGivesOnlyPreAndPostSolve) {
    RecordingComponent* ground = makeBody(b2_staticBody, {0, 0}, kGround, 0xFFFF);
    ground->addBoxShape(200, 20);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.0f, 0.5f);  // overlapping the ground's top
    b2Body* bare = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    bare->CreateFixture(&box, 1.0f);

    for (int i = 0; i < 5; ++i) world->update(kStep);
    bare->SetTransform({0.0f, 50.0f}, 0.0f);
    world->update(kStep);

    EXPECT_TRUE(ground->begins.empty());
    EXPECT_TRUE(ground->ends.empty());
    EXPECT_GT(ground->preSolves, 0);
    EXPECT_GT(ground->postSolves, 0);
}

TEST_F(PhysicsWorldTest, BodyDestroyedFromBeginContactDiesWhenTheStepEnds) {
    RecordingComponent* arrow = makeBody(b2_dynamicBody, {0, 0}, kPlayerArrow, kPlayerArrowMask);
    arrow->addCircleShape(5);
    RecordingComponent* ground = makeBody(b2_staticBody, {0, 0}, kGround, kGroundMask);
    ground->addBoxShape(100, 10);
    int bodiesInsideStep = -1;
    bool wasBlocked = false;
    arrow->onBegin = [&](RecordingComponent& self, b2Fixture*, b2Contact*) {
        wasBlocked = world->isBlocked();
        self.destroyBody();
        bodiesInsideStep = bodyCount();
    };
    int bodiesAfterStep = -1;
    // Queued before the step, so it runs in the same pass just before the deferred destruction.
    world->addAction([&] { bodiesAfterStep = bodyCount(); });

    world->update(kStep);
    EXPECT_TRUE(wasBlocked);
    EXPECT_EQ(bodiesInsideStep, 2) << "not destroyed inside the step";
    EXPECT_EQ(bodiesAfterStep, 2);
    EXPECT_EQ(bodyCount(), 1) << "destroyed before update returns";
    EXPECT_EQ(arrow->getBody(), nullptr);
    // The ground may or may not have heard the arrow, depending on which side Box2D put first; it
    // must not hear of it again.
    world->update(kStep);
    EXPECT_LE(ground->begins.size(), 1u);
}

TEST_F(PhysicsWorldTest, ComponentsOutlivingTheWorldForgetItAndTheirBodies) {
    auto* survivor = new RecordingComponent();
    std::unique_ptr<RecordingComponent, RefReleaser> hold(survivor);
    survivor->setCategoryBits(kGround);
    survivor->initComponent();
    survivor->addBoxShape(10, 10);
    world->addAction([] { FAIL() << "queued actions are dropped with the world"; });

    world.reset();
    EXPECT_EQ(GamePhysicsWorld::getPhysicsWorldDefault(), nullptr);
    EXPECT_EQ(survivor->getWorld(), nullptr);
    EXPECT_EQ(survivor->getBody(), nullptr);
    EXPECT_EQ(survivor->rayCastObject({0, -100}, {0, 100}, 0xFFFF), nullptr);
    EXPECT_EQ(survivor->getPosition(), engine::Vec2());
    survivor->destroyBody();
    survivor->initBody();
    EXPECT_EQ(survivor->getBody(), nullptr);
    // Its destructor (at the end of the test) must not reach into the deleted world either; ASan
    // holds it to that.
}

// Components without a body when the world goes (not initialised yet, or their body already
// destroyed, like a spent arrow) must forget it as well: any later call would reach freed memory.
TEST_F(PhysicsWorldTest, ComponentsWithoutABodyForgetTheWorldToo) {
    auto* notYetInitialised = new RecordingComponent();
    std::unique_ptr<RecordingComponent, RefReleaser> holdFirst(notYetInitialised);
    auto* bodyGone = new RecordingComponent();
    std::unique_ptr<RecordingComponent, RefReleaser> holdSecond(bodyGone);
    bodyGone->initComponent();
    bodyGone->destroyBody();
    ASSERT_EQ(notYetInitialised->getWorld(), world.get());

    world.reset();
    for (RecordingComponent* component : {notYetInitialised, bodyGone}) {
        EXPECT_EQ(component->getWorld(), nullptr);
        EXPECT_EQ(component->rayCastObject({0, -100}, {0, 100}, 0xFFFF), nullptr);
        component->initComponent();
        component->initBody();
        EXPECT_EQ(component->getBody(), nullptr);
    }
    // A newer world at what may be the same address is not mistaken for the old one.
    GamePhysicsWorld newer;
    EXPECT_EQ(notYetInitialised->getWorld(), nullptr);
}

// Making the Box2D world afresh deletes every body of the old one: the components stay in this
// world but forget their bodies, and a destruction queued for an old body does not run.
TEST_F(PhysicsWorldTest, RemakingTheWorldLeavesComponentsWithoutTheirOldBodies) {
    RecordingComponent* stays = makeBody(b2_dynamicBody, {0, 0}, kGround, kGroundMask);
    stays->addBoxShape(10, 10);
    RecordingComponent* dying = makeBody(b2_staticBody, {50, 0}, kGround, kGroundMask);
    dying->addBoxShape(10, 10);
    b2Body* old = dying->getBody();
    world->addAction([this, old] { world->getB2World()->DestroyBody(old); });

    world->initPhysics();
    world->update(kStep);
    EXPECT_EQ(bodyCount(), 0);
    EXPECT_EQ(stays->getBody(), nullptr);
    EXPECT_EQ(stays->getWorld(), world.get());
    EXPECT_EQ(stays->getPosition(), engine::Vec2());
    stays->initBody();
    ASSERT_NE(stays->getBody(), nullptr);
    EXPECT_EQ(bodyCount(), 1);
}

TEST(GamePhysicsWorldDefaultTest, DefaultIsTheNewestLivingWorld) {
    auto older = std::make_unique<GamePhysicsWorld>();
    auto newer = std::make_unique<GamePhysicsWorld>();
    EXPECT_EQ(GamePhysicsWorld::getPhysicsWorldDefault(), newer.get());
    older.reset();
    EXPECT_EQ(GamePhysicsWorld::getPhysicsWorldDefault(), newer.get());
    auto* component = new RecordingComponent();
    EXPECT_EQ(component->getWorld(), newer.get());
    component->initComponent();
    // Moved to another world, its body does not stay behind in the old one.
    auto other = std::make_unique<GamePhysicsWorld>();
    component->setPhysicsWorld(other.get());
    EXPECT_EQ(newer->getB2World()->GetBodyCount(), 0);
    component->initBody();
    EXPECT_EQ(other->getB2World()->GetBodyCount(), 1);
    component->release();
    EXPECT_EQ(other->getB2World()->GetBodyCount(), 0);
    other.reset();
    newer.reset();
    EXPECT_EQ(GamePhysicsWorld::getPhysicsWorldDefault(), nullptr);
}

TEST_F(PhysicsWorldTest, RayReportKeepsTheFirstWantedFixtureAndUnwantedOnesClipTheRay) {
    RecordingComponent* wall = makeBody(b2_staticBody, {0, 0}, kGround, 0xFFFF);
    RecordingComponent* enemy = makeBody(b2_staticBody, {0, 0}, kEnemyBody, 0xFFFF);
    b2Fixture* unwanted = wall->addBoxShape(10, 10);
    b2Fixture* wanted = enemy->addBoxShape(10, 10);
    const b2Vec2 p(0.0f, 0.0f), n(1.0f, 0.0f);

    RayCastObject ray;
    ray.categoryMask = kEnemyBody;
    EXPECT_EQ(ray.ReportFixture(unwanted, p, n, 0.25f), 0.25f) << "clips the ray here";
    EXPECT_EQ(ray.result, nullptr);
    EXPECT_EQ(ray.ReportFixture(wanted, p, n, 0.1f), -1.0f);
    EXPECT_EQ(ray.result, wanted);
    EXPECT_EQ(ray.ReportFixture(wanted, p, n, 0.05f), -1.0f) << "the first wanted one stays";
    EXPECT_EQ(ray.result, wanted);

    ray.reportFunction = [](b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) {
        return fraction / 2;
    };
    EXPECT_EQ(ray.ReportFixture(unwanted, p, n, 0.5f), 0.25f);
}

TEST_F(PhysicsWorldTest, RayInPointsFindsWantedCategoriesOnly) {
    RecordingComponent* enemy = makeBody(b2_staticBody, {320, 0}, kEnemyBody, 0xFFFF);
    enemy->addBoxShape(32, 64);
    RecordingComponent* ground = makeBody(b2_staticBody, {0, -320}, kGround, 0xFFFF);
    b2Fixture* floor = ground->addBoxShape(640, 32);
    RecordingComponent* shooter = makeBody(b2_staticBody, {0, 0}, kPlayerBody, 0xFFFF);

    EXPECT_EQ(shooter->rayCastObject({0, 0}, {640, 0}, kEnemyBody), enemy->getBody()->GetFixtureList());
    EXPECT_EQ(shooter->rayCastObject({0, 0}, {640, 0}, kGround), nullptr);
    EXPECT_EQ(shooter->rayCastObject({0, 0}, {0, -640}, kGround | kEnemyBody), floor);
    EXPECT_EQ(shooter->rayCastObject({5, 5}, {5, 5}, 0xFFFF), nullptr) << "a ray of no length";
}

TEST_F(PhysicsWorldTest, RectQueryInPointsStopsAtTheFirstFixtureWithoutAReportFunction) {
    RecordingComponent* a = makeBody(b2_staticBody, {100, 100}, kGround, 0xFFFF);
    RecordingComponent* b = makeBody(b2_staticBody, {120, 100}, kGround, 0xFFFF);
    RecordingComponent* away = makeBody(b2_staticBody, {1000, 1000}, kGround, 0xFFFF);
    a->addBoxShape(20, 20);
    b->addBoxShape(20, 20);
    away->addBoxShape(20, 20);

    std::vector<b2Body*> seen;
    GetObjectByRect query;
    query.reportFunction = [&](b2Fixture* f) {
        seen.push_back(f->GetBody());
        return true;
    };
    query.query(world.get(), engine::Rect(50, 50, 100, 100));
    std::sort(seen.begin(), seen.end());
    std::vector<b2Body*> expected{a->getBody(), b->getBody()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);

    int reports = 0;
    query.reportFunction = nullptr;
    EXPECT_FALSE(query.ReportFixture(a->getBody()->GetFixtureList()));
    query.reportFunction = [&](b2Fixture*) { return ++reports, false; };
    query.query(world.get(), engine::Rect(50, 50, 100, 100));
    EXPECT_EQ(reports, 1);
}

}  // namespace
