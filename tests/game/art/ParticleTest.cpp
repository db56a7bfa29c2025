// The result popups' particle files (particle/win1..14 and lose1..4) read cleanly, emit forever,
// find their textures, keep within a particle budget, and fill the popup around their point; a
// broken file is told (so a clean read means something). They are what their generator gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "ArtAssets.h"
#include "GeneratorCheck.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"

namespace {

std::vector<std::string> particleFiles(const char* stem, int count) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i)
        files.push_back("particle/" + std::string(stem) + std::to_string(i) + ".plist");
    return files;
}

// Collects the warnings logged while it lives (a bad setting says PARTICLE, a texture that does
// not load says so under its own tag).
class WarningLog {
public:
    WarningLog() {
        _previous = engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view message) {
                if (level >= engine::log::Level::Warn)
                    lines.push_back(std::string(tag) + ": " + std::string(message));
            });
    }
    ~WarningLog() { engine::log::setSink(_previous); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    std::vector<std::string> lines;

private:
    engine::log::Sink _previous;
};

// How far the particles reach from the emitter, roughly: the farthest point right of it and above
// it that a particle of the fastest speed gets to along the spread's middle and edge directions
// under gravity, within its average life.
struct Reach {
    float right = 0, up = 0;
};
Reach reachOf(const engine::ParticleConfig& c) {
    Reach reach;
    const float pi = 3.14159265f;
    for (float degrees : {c.angle - c.angleVar, c.angle, c.angle + c.angleVar}) {
        for (float t = 0; t <= c.life; t += c.life / 20) {
            const float speed = c.speed + c.speedVar;
            const float x = speed * std::cos(degrees * pi / 180) * t + 0.5f * c.gravity.x * t * t;
            const float y = speed * std::sin(degrees * pi / 180) * t + 0.5f * c.gravity.y * t * t;
            reach.right = std::max(reach.right, c.positionVar.x + x);
            reach.up = std::max(reach.up, c.positionVar.y + y);
        }
    }
    return reach;
}

class ParticleTest : public ::testing::Test {
protected:
    ArtAssets assets;
};

TEST_F(ParticleTest, EveryFileReadsCleanlyEmitsForeverAndFindsItsTexture) {
    std::vector<std::string> files = particleFiles("win", 14);
    const std::vector<std::string> lose = particleFiles("lose", 4);
    files.insert(files.end(), lose.begin(), lose.end());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        WarningLog log;
        engine::ParticleConfig config;
        EXPECT_TRUE(engine::ParticleSystem::loadConfig(file, config));
        EXPECT_EQ(config.duration, -1.0f) << "the popups keep them emitting until they close";
        ASSERT_FALSE(config.texture.empty());
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(config.texture)) << config.texture;
        EXPECT_GT(config.startColor.a, 0);

        // A running system has particles on screen after a few seconds, and the texture loads.
        engine::ParticleSystem* system = engine::ParticleSystem::create(file);
        ASSERT_NE(system, nullptr);
        for (int frame = 0; frame < 180; ++frame) system->update(1.0f / 60.0f);
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_TRUE(system->isActive());
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
}

TEST_F(ParticleTest, ThePopupsSystemsKeepToABudgetAndFillThePopup) {
    // Fourteen systems play at once over the win popup, four over the loss; each popup together
    // stays at a few hundred particles, so the popup's frame costs little on a phone.
    for (const auto& [stem, count, budget] : {std::tuple{"win", 14, 900}, std::tuple{"lose", 4, 300}}) {
        SCOPED_TRACE(stem);
        int particles = 0;
        Reach all;
        for (const std::string& file : particleFiles(stem, count)) {
            engine::ParticleConfig config;
            ASSERT_TRUE(engine::ParticleSystem::loadConfig(file, config)) << file;
            particles += config.maxParticles;
            const Reach reach = reachOf(config);
            all.right = std::max(all.right, reach.right);
            all.up = std::max(all.up, reach.up);
        }
        EXPECT_LE(particles, budget);
        // The popups start them a quarter of the window's width left of the board holder's corner:
        // about 80 points left of a 1280 x 720 window, a little below its middle. From there they
        // must cross the window and rise over the banner.
        EXPECT_GE(all.right, 1000.0f);
        EXPECT_GE(all.up, 300.0f);
    }
}

TEST_F(ParticleTest, ABrokenFileIsToldAndGivesASystemThatNeverEmits) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "ql-particle-check";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bad.plist") << "<particles rate=\"lots\" sparkle=\"1\"/>";
    WarningLog log;
    engine::ParticleConfig config;
    EXPECT_FALSE(engine::ParticleSystem::loadConfig((dir / "bad.plist").string(), config));
    EXPECT_FALSE(log.lines.empty());
    engine::ParticleSystem* system = engine::ParticleSystem::create((dir / "bad.plist").string());
    ASSERT_NE(system, nullptr);
    for (int frame = 0; frame < 30; ++frame) system->update(1.0f / 60.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    std::filesystem::remove_all(dir);
}

TEST(ParticleGeneratorTest, FilesAreWhatTheGeneratorGives) {
    GeneratorCheck::run("tools/art/particles/make_particles.py --check", {"python3"});
}

}  // namespace
