// Lightning: one shock strikes the first enemy body in range (never its own, never a player's) with
// a bolt drawn between them; the bolt flashes additively, changes shape and removes itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "PlayerConfigTestSupport.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/effect/LightningBolt.h"
#include "game/battle/effect/LightningBolts.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerPhysics.h"
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"

namespace {

// A body without a skeleton: one box at a position, recording the hits that reach it.
class BoxBody : public PlayerPhysics {
public:
    using PlayerPhysics::hit;
    // The body itself is not built here: the position is only kept until lazyInit places it, while
    // the category is set before any shape exists.
    BoxBody(uint16_t category, const engine::Vec2& position) : _position(position) {
        setCategoryBits(category);
    }
    // Calls PhysicsComponent's lazyInit directly and passes over PlayerPhysics's own, so a node
    // without a skeleton can carry this body. The box is added before the transform moves the body
    // to its place.
    void lazyInit() override {
        PhysicsComponent::lazyInit();
        addBoxShape(40.0f, 100.0f);
        setBodyTransform(_position, 0.0f);
    }
    // Left empty so that PlayerPhysics's per-frame work does not run on a body that has no
    // animation to follow.
    void update(float) override {}
    // Replaces the normal handling: a struck body only notes the hit and loses no hit points. The
    // tests read this list to tell who was struck and with what.
    void hit(const HitInfo& info) override { hits.push_back(info); }
    std::vector<HitInfo> hits;

private:
    engine::Vec2 _position;
};

class PlayerConfigShockTest : public PlayerConfigFixture {
protected:
    // The physics world stands before the first actor is made, because actor() initialises its
    // bodies on the spot.
    void SetUp() override {
        PlayerConfigFixture::SetUp();
        engine::Director::getInstance()->reset();
        world = std::make_unique<GamePhysicsWorld>();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();  // the actors go before their world
        world.reset();
        PlayerConfigFixture::TearDown();
    }

    // An actor at `position` with a box body of `category` and, when asked, a configuration.
    BoxBody* actor(uint16_t category, const engine::Vec2& position, StatConfig** config = nullptr) {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        scene->addChild(node);
        auto* body = new BoxBody(category, position);
        // Made with plain new, the component gets its name by hand, before the node takes it.
        body->setName(PhysicsComponent::kName);
        node->addComponent(body);
        // Gives up the reference from new; the node now keeps the body alive. The returned pointer
        // is borrowed and is good only as long as the node is.
        body->release();
        body->initComponent();
        // Only the actor that sends out the shock needs a configuration; the others are just
        // bodies to strike. setStats has to come after initComponent, which loads the stats and
        // would overwrite the 100 hit points, 0 defence and attack of 40.
        if (config != nullptr) {
            *config = new StatConfig();
            (*config)->init();
            (*config)->setName(PlayerConfig::kName);
            node->addComponent(*config);
            (*config)->release();
            (*config)->initComponent();
            (*config)->setStats(100, 0, 40);
        }
        return body;
    }
    // Counts direct children of the scene only: the cast gives null for other nodes, and a bolt
    // put aside for reuse has no place among the children, so it is not counted.
    size_t bolts() const {
        return static_cast<size_t>(
            std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                          [](engine::Node* n) { return dynamic_cast<LightningBolt*>(n); }));
    }

    std::unique_ptr<GamePhysicsWorld> world;
    engine::Scene* scene = nullptr;
};

TEST_F(PlayerConfigShockTest, OneShockStrikesOneEnemyInRange) {
    StatConfig* config = nullptr;
    BoxBody* own = actor(CollisionCategory::kEnemyBody, {100.0f, 100.0f}, &config);
    // 1300 points from the shooter, just beyond the range of 1200. The player's body at 200 points
    // is the closest of all, so it would be struck first if the category were not looked at.
    BoxBody* far = actor(CollisionCategory::kEnemyBody, {100.0f + 1300.0f, 100.0f});
    BoxBody* player = actor(CollisionCategory::kPlayerBody, {300.0f, 100.0f});
    BoxBody* nearA = actor(CollisionCategory::kEnemyBody, {600.0f, 100.0f});
    BoxBody* nearB = actor(CollisionCategory::kEnemyBody, {900.0f, 100.0f});

    config->shockNearbyEnemy(1200.0f, 30);
    EXPECT_TRUE(own->hits.empty());
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(player->hits.empty());
    // Both near bodies, at 500 and 800 points, are valid targets and the test does not fix which
    // one is found first. Hence the sum of hits is checked, and the hit is read from whichever
    // list has it.
    ASSERT_EQ(nearA->hits.size() + nearB->hits.size(), 1u);
    const HitInfo& shock = nearA->hits.empty() ? nearB->hits[0] : nearA->hits[0];
    EXPECT_EQ(shock.damage, 30);
    EXPECT_EQ(shock.hitPart, 1);
    // Without effects the shock cannot set off another shock, or a debuff, in the actor it
    // strikes.
    EXPECT_TRUE(shock.effects.empty());
    EXPECT_EQ(bolts(), 1u);

    // Through the damage intake: half of a 40 hit.
    nearA->hits.clear();
    nearB->hits.clear();
    // The value of SHOCK is a percentage of the hit: 40 x 50 / 100 = 20. The struck actor is where
    // the lightning starts, and the damage lands on an enemy near it. With a defence of 0 this
    // case does not tell whether the percentage is taken before or after defence.
    HitInfo hit;
    hit.damage = 40;
    hit.effects = {{EquipmentPassiveType::SHOCK, 50, 0.0f}};
    config->onTakeDamage(false, hit);
    ASSERT_EQ(nearA->hits.size() + nearB->hits.size(), 1u);
    EXPECT_EQ((nearA->hits.empty() ? nearB->hits[0] : nearA->hits[0]).damage, 20);
}

TEST_F(PlayerConfigShockTest, NoEnemyInRangeAndNoBodyMeanNoBolt) {
    StatConfig* config = nullptr;
    actor(CollisionCategory::kEnemyBody, {100.0f, 100.0f}, &config);
    // 1150 across and 400 up: each axis alone is within 1200, so only the straight-line distance
    // rules this body out.
    BoxBody* far = actor(CollisionCategory::kEnemyBody, {1250.0f, 500.0f});  // about 1218 points
    config->shockNearbyEnemy(1200.0f, 30);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_EQ(bolts(), 0u);

    StatConfigPtr loose = makeConfig(10, 0, 1);  // no actor, no body: nothing to strike from
    loose->shockNearbyEnemy(1200.0f, 30);
    EXPECT_EQ(bolts(), 0u);
}

TEST_F(PlayerConfigShockTest, ABoltThatFlashedComesBackForTheNextShock) {
    StatConfig* config = nullptr;
    actor(CollisionCategory::kEnemyBody, {100.0f, 100.0f}, &config);
    actor(CollisionCategory::kEnemyBody, {600.0f, 100.0f});
    config->shockNearbyEnemy(1200.0f, 30);
    ASSERT_EQ(bolts(), 1u);
    // A borrowed pointer, used again after the bolt has left the scene. That works because the
    // LightningBolts of the scene keeps the spent bolt instead of letting it go.
    LightningBolt* first = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* bolt = dynamic_cast<LightningBolt*>(child)) first = bolt;
    }
    engine::Director::getInstance()->runFrames(40);  // flashed and gone
    EXPECT_EQ(bolts(), 0u);
    LightningBolts* spare = LightningBolts::of(scene);
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->getSpareCount(), 1u);

    // The next shock's bolt is the same one, starting its flash afresh between the new ends.
    config->shockNearbyEnemy(1200.0f, 30);
    // One bolt in the scene, no spare left and the old pointer having the scene as its parent
    // together prove that the bolt was reused and not made anew.
    ASSERT_EQ(bolts(), 1u);
    EXPECT_EQ(spare->getSpareCount(), 0u);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(first->getOpacity(), 0);
    // A single action means that nothing of the first flash still runs beside the new one.
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u);
    engine::Director::getInstance()->runFrames(40);
    EXPECT_EQ(bolts(), 0u);
    EXPECT_EQ(spare->getSpareCount(), 1u);
}

// Records what a node submits.
class RecordingRenderer : public engine::Renderer {
public:
    // Holds its own copy of the vertices, so a record stays valid whatever the caller later does
    // with its buffer. The texture is only pointed to, for comparing.
    struct Call {
        const engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
        engine::BlendMode blend;
    };
    void beginFrame(const engine::Size&) override {}
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, size_t count,
                       const uint16_t* indices, size_t indexCount, engine::BlendMode blend) override {
        // Indices are checked here and not recorded: one at or above the vertex count would read
        // past the end of the array.
        for (size_t i = 0; i < indexCount; ++i) EXPECT_LT(indices[i], count);
        calls.push_back({texture, std::vector<engine::Vertex>(vertices, vertices + count), blend});
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    std::vector<Call> calls;
};

class LightningBoltTest : public PlayerConfigFixture {
protected:
    void SetUp() override {
        PlayerConfigFixture::SetUp();
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The frame cache is shared by the whole process. A frame left in it would be found by the
        // test that needs the picture to be missing.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(LightningBolt::kSegmentFrame);
        engine::Director::getInstance()->reset();
        PlayerConfigFixture::TearDown();
    }
    // A 64 x 32 segment picture, bright in the middle rows, as the frame the bolt asks for.
    static engine::Texture2D* addSegmentFrame() {
        std::vector<uint8_t> rgba(64 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            // Row 16 gets 255, rows 15 and 17 get 239, and row 0 gets 0. The inner min matters for
            // row 0: 16 x 16 is 256, and 255 - 256 = -1 would turn into 255 in the cast, a bright
            // row at the edge.
            const uint8_t v = static_cast<uint8_t>(255 - std::min(255, std::abs(y - 16) * 16));
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &rgba[static_cast<size_t>((y * 64 + x) * 4)];
                p[0] = p[1] = p[2] = p[3] = v;
            }
        }
        engine::Texture2D* texture = engine::Texture2D::createWithData(std::move(rgba), 64, 32);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture), LightningBolt::kSegmentFrame);
        return texture;
    }
    static void frames(int n) { engine::Director::getInstance()->runFrames(n); }

    engine::Scene* scene = nullptr;
};

TEST_F(LightningBoltTest, FlashesAdditivelyBetweenItsEndsThenGoes) {
    engine::Texture2D* texture = addSegmentFrame();
    const engine::Vec2 from(100.0f, 200.0f), to(700.0f, 300.0f);
    LightningBolt* bolt = LightningBolt::create(from, to);
    scene->addChild(bolt, 1);
    ASSERT_GE(bolt->getPoints().size(), 5u);
    EXPECT_EQ(bolt->getPoints().front(), from);
    EXPECT_EQ(bolt->getPoints().back(), to);
    // Jagged, but it keeps to its course: no corner strays more than a third of the length.
    for (const engine::Vec2& p : bolt->getPoints()) {
        const engine::Vec2 d = to - from;
        // The cross product divided by the length is the distance from the straight line. For a
        // corner at (400, 300), p - from is (300, 100) and d is (600, 100): |300 x 100 - 100 x
        // 600| / 608.3 is about 49, well under the limit of about 203.
        const float side = std::abs((p - from).cross(d)) / d.length();
        EXPECT_LT(side, d.length() / 3.0f);
    }

    RecordingRenderer dark;
    // Visiting the scene by hand draws it without letting time pass, so this sees the bolt as it
    // was created.
    scene->visit(dark, engine::AffineTransform::IDENTITY);
    EXPECT_TRUE(dark.calls.empty());  // starts unlit

    // A copy, not a reference: the bolt changes its own points while it flashes, and a reference
    // would compare them with themselves.
    const std::vector<engine::Vec2> firstShape = bolt->getPoints();
    frames(8);
    EXPECT_NE(bolt->getPoints(), firstShape);  // re-jagged while it flashes
    RecordingRenderer lit;
    scene->visit(lit, engine::AffineTransform::IDENTITY);
    // Glow, core and forks go out together in one call.
    ASSERT_EQ(lit.calls.size(), 1u);
    EXPECT_EQ(lit.calls[0].blend, engine::BlendMode::ADDITIVE);
    EXPECT_EQ(lit.calls[0].texture, texture);
    float minX = 1e9f, maxX = -1e9f;
    for (const engine::Vertex& v : lit.calls[0].vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        EXPECT_GT(v.color.a, 200);
    }
    EXPECT_LT(minX, from.x + 5.0f);
    EXPECT_GT(maxX, to.x - 5.0f);

    // 8 + 24 = 32 frames, a little over half a second. The bolt came straight from create, so
    // nothing here holds it once it is removed; do not touch the pointer after this.
    frames(24);                                // 0.5 s in all
    EXPECT_EQ(scene->getChildrenCount(), 0u);  // removed (and released) itself
}

TEST_F(LightningBoltTest, AMissingSegmentPictureStillDrawsAPlainBolt) {
    LightningBolt* bolt = LightningBolt::create({0.0f, 0.0f}, {300.0f, 0.0f});
    scene->addChild(bolt);
    // The missing picture is reported once, not for each frame or shape.
    EXPECT_EQ(logLines.size(), 1u);
    frames(6);
    RecordingRenderer renderer;
    scene->visit(renderer, engine::AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].texture, nullptr);
}

TEST_F(LightningBoltTest, ForksLeaveFromItsCornersAndEveryShapeDrawsOnlyItsOwnLines) {
    addSegmentFrame();
    // A bolt of 100 points is too short to fork at all; one of about 762 points must have at least
    // one fork in each shape.
    const struct {
        engine::Vec2 to;
        int minForks;
    } cases[] = {{{100.0f, 0.0f}, 0}, {{700.0f, 300.0f}, 1}};
    for (const auto& c : cases) {
        LightningBolt* bolt = LightningBolt::create({0.0f, 0.0f}, c.to);
        // Lit by hand, because no frames run in this test and an unlit bolt submits nothing to
        // count.
        bolt->setOpacity(255);
        scene->addChild(bolt);
        // Shapes with two forks and with one follow each other, so a fork left over from the
        // previous shape would show up in the count.
        for (int shape = 0; shape < 20; ++shape) {
            bolt->rejag();
            const int forks = bolt->getForkCount();
            EXPECT_GE(forks, c.minForks);
            EXPECT_LE(forks, c.minForks == 0 ? 0 : LightningBolt::kMaxForks);
            size_t corners = bolt->getPoints().size();
            for (int f = 0; f < forks; ++f) {
                const std::vector<engine::Vec2>& fork = bolt->getFork(f);
                ASSERT_GE(fork.size(), 2u);
                const auto& points = bolt->getPoints();
                // Exact comparison is intended: a fork starts with the very same point as a corner
                // of the main line.
                EXPECT_NE(std::find(points.begin(), points.end(), fork.front()), points.end());
                corners += fork.size();
            }
            RecordingRenderer renderer;
            scene->visit(renderer, engine::AffineTransform::IDENTITY);
            ASSERT_EQ(renderer.calls.size(), 1u);
            // A glow and a core edge pair at every corner of every line.
            EXPECT_EQ(renderer.calls[0].vertices.size(), corners * 4) << shape;
        }
        // Takes this bolt out before the next case, which expects a single draw call from the
        // scene.
        bolt->removeFromParent();
    }
}

}  // namespace
