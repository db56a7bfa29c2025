// Particle systems and motion streaks: the particle file format, birth by burst and rate, ending,
// motion under gravity, colour over life, repeatable runs; the streak's fading trail.
#include <gtest/gtest.h>

#include "platform/engine/MotionStreak.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/support/FileUtilsScope.h"
#include "platform/engine/support/LogCapture.h"
#include "platform/engine/support/RecordingRenderer.h"

namespace engine {
namespace {

// Tests here need no director: they call update and visit on the node themselves. They hold nodes
// by plain pointer and rely on the autorelease pool, which is emptied only in TearDown.
class ParticleTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance().clear(); }
    // Adding 0.5 rounds to the nearest whole frame, so 0.6 s gives 36 frames even if the float
    // product falls just short of 36.
    static void run(Node* node, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) node->update(1.0f / 60.0f);
    }
    // The result refers to the fixture's one renderer, so a recording must be read or copied
    // before the next call begins a new frame.
    const RecordingRenderer& drawn(Node* node) {
        renderer.beginFrame(Size(1280, 720));
        node->visit(renderer, AffineTransform::IDENTITY);
        return renderer;
    }
    FileUtilsScope files;
    RecordingRenderer renderer;
};

TEST_F(ParticleTest, FileSettingsAreReadAndBadFilesRefused) {
    files.asset(
        "particle/lose1.plist",
        "<particles duration=\"0.5\" rate=\"30\" burst=\"12\" maxParticles=\"64\" life=\"2\" angle=\"45\" "
        "gravityY=\"-300\" startColor=\"#FFD400\" endColor=\"#FF6B1A80\" blend=\"additive\" "
        "endSize=\"-1\"/>");
    ParticleConfig config;
    ASSERT_TRUE(ParticleSystem::loadConfig("particle/lose1.plist", config));
    EXPECT_FLOAT_EQ(config.duration, 0.5f);
    EXPECT_FLOAT_EQ(config.rate, 30);
    EXPECT_EQ(config.burst, 12);
    EXPECT_EQ(config.maxParticles, 64);
    EXPECT_FLOAT_EQ(config.angle, 45);
    EXPECT_FLOAT_EQ(config.gravity.y, -300);
    // Six hex digits leave the colour opaque; in an eight-digit colour the last pair is the alpha,
    // so 80 gives 128.
    EXPECT_EQ(config.startColor, Color4B(255, 212, 0, 255));
    EXPECT_EQ(config.endColor, Color4B(255, 107, 26, 128));
    EXPECT_EQ(config.blend, BlendMode::ADDITIVE);

    // Each text breaks the format in its own way: a word for a number, an unknown attribute, a
    // colour by name, a negative count, huge values, a wrong root, a cut-off tag. 1e30 and 3e38
    // still fit in a float, so parsing alone does not refuse them.
    const char* bad[] = {"<particles rate=\"fast\"/>",
                         "<particles colour=\"#FFFFFF\"/>",
                         "<particles startColor=\"red\"/>",
                         "<particles burst=\"-3\"/>",
                         "<particles rate=\"1e30\"/>",
                         "<particles speed=\"3e38\" gravityX=\"-3e38\"/>",
                         "<emitter/>",
                         "<particles"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        files.asset("particle/bad.plist", text);
        // Each pass rewrites the same path, so what FileUtils remembers of it is dropped before
        // the new text is read.
        FileUtils::getInstance()->purgeCachedEntries();
        LogCapture log;
        ParticleSystem* system = ParticleSystem::create("particle/bad.plist");
        // A bad file still yields a system, one that logs a single line and never emits, so a
        // caller gets a node it can add.
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
        run(system, 1.0f);
        EXPECT_EQ(system->getParticleCount(), 0u);
    }
    LogCapture log;
    EXPECT_NE(ParticleSystem::create("particle/none.plist"), nullptr);
    EXPECT_EQ(log.count("PARTICLE"), 1u);
}

TEST_F(ParticleTest, ATextureOutsideTheAssetsMakesTheFileBad) {
    // The picture exists, so the refusal cannot come from a missing file. From assets/particle,
    // two steps up leave the assets folder.
    files.scratch.put("outside/spark.png", "not really a picture");
    files.asset("particle/evil.plist", "<particles texture=\"../../outside/spark.png\"/>");
    files.asset("particle/absolute.plist",
                "<particles texture=\"" + files.scratch.path() + "outside/spark.png\"/>");
    for (const char* file : {"particle/evil.plist", "particle/absolute.plist"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        ParticleConfig config;
        EXPECT_FALSE(ParticleSystem::loadConfig(file, config));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(std::string(file) + ": texture '"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("lies outside the assets folder; refused"), std::string::npos);
    }
    // An empty picture file is enough here: loadConfig settles the texture's path and does not
    // need a readable image.
    files.asset("images/spark.png", "");
    files.asset("particle/good.plist", "<particles texture=\"../images/spark.png\"/>");
    ParticleConfig config;
    ASSERT_TRUE(ParticleSystem::loadConfig("particle/good.plist", config));
    // The path is kept as joined, with its ".." still in it; that step up stays within assets.
    EXPECT_EQ(config.texture, files.scratch.path() + "assets/particle/../images/spark.png");
}

TEST_F(ParticleTest, BurstRateDurationAndLifeDecideTheCount) {
    ParticleConfig config;
    config.burst = 10;
    config.rate = 20;
    config.duration = 1.0f;
    config.life = 2.0f;
    config.maxParticles = 100;
    Node* parent = Node::create();
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // The burst is out as soon as the system is created, before any update.
    EXPECT_EQ(system->getParticleCount(), 10u);
    // Half a second at 20 a second adds 10 to the burst's 10.
    run(system, 0.5f);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 20.0, 1.0);
    run(system, 1.0f);  // emission ended at 1 s; the burst died at 2 s... not yet
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 30.0, 1.0);
    // At 2.1 s the burst and the two or so particles born in the first 0.1 s have passed their 2 s
    // life. About 18 of the 30 remain, hence the wider tolerance.
    run(system, 0.6f);  // the burst is gone
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 20.0, 2.0);
    // At 3.1 s even the particles born at 1 s are dead, so the system has finished and left its
    // parent. The autorelease pool still holds it, which keeps the pointer good for isActive.
    run(system, 1.0f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    config.maxParticles = 5;
    EXPECT_EQ(ParticleSystem::createWithConfig(config)->getParticleCount(), 5u);  // the cap holds
}

// A long frame of a fast emitter fills the system and goes on: the particles due beyond its room are
// dropped, not counted down one at a time for ever.
TEST_F(ParticleTest, ALongFrameOfAFastEmitterFillsTheSystemAndReturns) {
    ParticleConfig config;
    config.rate = 1.0e6f;
    // The life outlasts the 30 s frame, so no particle dies in it and makes room for another.
    config.life = 100.0f;
    config.maxParticles = 500;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    ASSERT_NE(system, nullptr);
    system->update(30.0f);  // thirty million particles due
    EXPECT_EQ(system->getParticleCount(), 500u);
    // Another 16,667 or so particles fall due in this frame, and the full system takes none of
    // them.
    system->update(1.0f / 60.0f);
    EXPECT_EQ(system->getParticleCount(), 500u);
}

TEST_F(ParticleTest, ParticlesFallAndChangeColourOverTheirLife) {
    ParticleConfig config;
    config.burst = 1;
    config.rate = 0;
    config.speed = 0;
    config.life = 2.0f;
    config.gravity = Vec2(0, -100);
    config.startSize = 10;
    config.endSize = 30;
    config.startColor = Color4B(255, 0, 0, 255);
    config.endColor = Color4B(0, 0, 255, 55);
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    // One second is half the life, so size, colour and alpha should be midway: 20, about 128 and
    // 155.
    run(system, 1.0f);
    const auto& r = drawn(system);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& quad = r.calls[0].vertices;
    // Vertices 0 and 3 are opposite corners, so their midpoint is the particle's place whatever
    // its size.
    Vec2 centre = (quad[0].position + quad[3].position) * 0.5f;
    // Half of 100 times 1 squared is 50. Summing over 60 frames gives about 49.2 or 50.8,
    // depending on whether place or speed is stepped first, and the tolerance covers both.
    EXPECT_NEAR(centre.y, -50.0f, 1.5f);  // half g t squared
    EXPECT_NEAR(quad[3].position.x - quad[0].position.x, 20.0f, 0.5f);
    EXPECT_NEAR(quad[0].color.r, 128, 2);
    EXPECT_NEAR(quad[0].color.b, 128, 2);
    EXPECT_NEAR(quad[0].color.a, 155, 2);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    ParticleConfig config;
    config.burst = 20;
    config.angleVar = 180;
    config.speedVar = 50;
    config.positionVar = Vec2(10, 10);
    auto positions = [&](uint32_t seed) {
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        system->setSeed(seed);
        // Creation has already emitted a burst without this seed, so the reset is needed to emit
        // it again from the seed.
        system->resetSystem();
        run(system, 0.25f);
        std::vector<float> out;
        for (const auto& v : drawn(system).calls[0].vertices) out.push_back(v.position.x);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

// A seed gives the same particles on every processor: the offset across is drawn before the offset
// up, whatever order the compiler evaluates a call's arguments in.
TEST_F(ParticleTest, ASeedPlacesTheFirstParticleAcrossThenUp) {
    ParticleConfig config;
    config.burst = 1;
    config.rate = 0;
    config.speed = 0;
    config.startSize = 2;
    config.endSize = 2;
    // The two ranges differ tenfold, so offsets drawn in the wrong order would land far from the
    // expected place.
    config.positionVar = Vec2(100, 1000);
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->setSeed(11);
    system->resetSystem();
    // The test draws the same two numbers itself, in separate statements that fix their order. No
    // update runs before the drawing, so the particle is still where it was born.
    std::minstd_rand source(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float across = 100.0f * unit(source);
    const float up = 1000.0f * unit(source);
    const auto& quad = drawn(system).calls.at(0).vertices;
    const Vec2 centre = (quad[0].position + quad[3].position) * 0.5f;
    EXPECT_NEAR(centre.x, across, 0.01f);
    EXPECT_NEAR(centre.y, up, 0.1f);
}

TEST_F(ParticleTest, StreakTrailsThePathAndFadesOut) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    MotionStreak* streak = MotionStreak::create(0.5f, 2.0f, 10.0f, Color3B(255, 255, 0), nullptr);
    parent->addChild(streak);
    for (int i = 0; i < 10; ++i) {
        streak->setPosition(static_cast<float>(i * 10), 0);
        streak->update(1.0f / 60.0f);
    }
    EXPECT_EQ(streak->getPointCount(), 10u);
    renderer.beginFrame(Size(1280, 720));
    parent->visit(renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& v = renderer.calls[0].vertices;
    // Each point gives two vertices, one on either side of the path, so 10 points make 20.
    ASSERT_EQ(v.size(), 20u);
    // The first point was laid at x 0 and the parent adds 100. Adding the streak's own position,
    // now 90, would wrongly drag the whole trail along.
    EXPECT_NEAR(v[0].position.x, 100.0f, 0.01f);  // the oldest point, in the parent's space
    EXPECT_NEAR(v[18].position.x, 190.0f, 0.01f);
    EXPECT_NEAR(v[18].position.y - v[19].position.y, 10.0f, 0.01f);
    EXPECT_LT(v[0].color.a, v[18].color.a);
    // Forty frames are 0.67 s, longer than the 0.5 s fade, so the old points go and one is left at
    // the streak's place.
    for (int i = 0; i < 40; ++i) streak->update(1.0f / 60.0f);  // standing still
    EXPECT_EQ(streak->getPointCount(), 1u);
}

}  // namespace
}  // namespace engine
