// The battle's sounds (sound/ingame/<name>.mp3) are there under the names the code plays, and each
// is a whole MPEG audio layer III stream: frame after frame to the end of the file with no gap or
// cut-off, short, and small all together; and they are what the synthesis script makes. The frames
// are walked by their headers, which needs no audio device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "GeneratorCheck.h"
#include "Mp3Stream.h"
#include "platform/engine/FileUtils.h"

namespace {

using Mp3Stream::readFile;
using Mp3Stream::Stream;
using Mp3Stream::walk;

struct Sound {
    std::string name;
    double minSeconds, maxSeconds;
};
const Sound kSounds[] = {
    {"sfx_shoot", 0.1, 0.8},        {"sfx_hit", 0.08, 0.6},           {"sfx_critical", 0.2, 1.2},
    {"sfx_headshot", 0.2, 1.2},     {"sfx_fire", 0.2, 1.5},           {"sfx_frozen", 0.2, 1.5},
    {"sfx_diecharacter", 0.2, 2.0}, {"sfx_revive", 0.3, 2.0},         {"sfx_impact_object", 0.05, 0.6},
    {"sfx_wall_break", 0.2, 1.2},   {"sfx_blackhole_loop", 1.0, 4.0},
};

// The enemies' and bosses' sounds, each played by the name the enemy code gives it.
std::vector<Sound> enemySounds() {
    std::vector<Sound> all;
    for (int i = 1; i <= 4; ++i) all.push_back({"sfx_dieenemy" + std::to_string(i), 0.2, 1.0});
    for (int boss = 1; boss <= 20; ++boss) {
        const std::string stem = "sfx_boss" + std::to_string(boss);
        all.push_back({stem + "_appear", 0.5, 1.5});
        all.push_back({stem + "_die", 0.5, 1.5});
    }
    for (int boss : {9, 12, 16, 17, 18, 19, 20})
        all.push_back({"sfx_boss" + std::to_string(boss) + "_atk", 0.1, 1.0});
    const Sound others[] = {
        {"sfx_boss15_tele", 0.3, 1.2},        {"sfx_armor_appear", 0.3, 1.2},
        {"sfx_armor_impact", 0.1, 0.8},       {"sfx_boss20_shield", 0.3, 1.2},
        {"sfx_drone_die", 0.2, 1.2},          {"sfx_drone_appear", 0.4, 1.5},
        {"sfx_drone_atk", 0.1, 0.6},          {"sfx_mini_die", 0.2, 1.2},
        {"sfx_mini_active", 0.2, 1.2},        {"sfx_ball_impact_obj", 0.1, 0.8},
        {"sfx_ball_impact_player", 0.1, 0.8}, {"sfx_lazeimpact_human", 0.1, 0.8},
    };
    all.insert(all.end(), std::begin(others), std::end(others));
    return all;
}

// Checks every sound of the list and returns their size in bytes together.
size_t checkStreams(const std::vector<Sound>& sounds) {
    size_t total = 0;
    for (const Sound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const std::string path = "sound/ingame/" + sound.name + ".mp3";
        const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
        EXPECT_FALSE(bytes.empty()) << path;
        if (bytes.empty()) continue;
        total += bytes.size();
        const Stream stream = walk(bytes);
        EXPECT_TRUE(stream.whole) << stream.problem;
        EXPECT_GE(stream.frames, 3);
        EXPECT_GE(stream.seconds, sound.minSeconds);
        EXPECT_LE(stream.seconds, sound.maxSeconds);
        EXPECT_EQ(stream.sampleRate, 44100);
    }
    return total;
}

std::vector<Sound> everySound() {
    std::vector<Sound> all(std::begin(kSounds), std::end(kSounds));
    const std::vector<Sound> enemies = enemySounds();
    all.insert(all.end(), enemies.begin(), enemies.end());
    return all;
}

TEST(SoundFileTest, EverySoundIsAWholeShortStreamAndAllAreSmall) {
    ArtAssets assets;
    const size_t battle = checkStreams(std::vector<Sound>(std::begin(kSounds), std::end(kSounds)));
    EXPECT_LT(battle, 400u * 1024u) << "the battle's sounds should stay a few hundred KB";
    // Sixty-three more for the enemies and bosses: still well under a megabyte together.
    const size_t enemies = checkStreams(enemySounds());
    EXPECT_LT(enemies, 600u * 1024u);
}

TEST(SoundFileTest, NoTwoSoundsAreTheSame) {
    // Each boss sounds like itself: a copied line in the script would give two equal files.
    ArtAssets assets;
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const Sound& sound : everySound()) {
        std::vector<uint8_t> bytes =
            engine::FileUtils::getInstance()->getDataFromFile("sound/ingame/" + sound.name + ".mp3");
        const auto [at, fresh] = seen.emplace(std::move(bytes), sound.name);
        EXPECT_TRUE(fresh) << sound.name << " is the same file as " << at->second;
    }
}

TEST(SoundFileTest, AFileThatIsNotWholeIsTold) {
    // A frame of silence (MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417 bytes).
    std::vector<uint8_t> frame(417, 0);
    frame[0] = 0xFF, frame[1] = 0xFB, frame[2] = 0x90, frame[3] = 0x64;
    std::vector<uint8_t> two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    const Stream good = walk(two);
    EXPECT_TRUE(good.whole) << good.problem;
    EXPECT_EQ(good.frames, 2);
    EXPECT_NEAR(good.seconds, 2 * 1152.0 / 44100, 1e-9);

    std::vector<uint8_t> cut(two.begin(), two.end() - 100);
    EXPECT_FALSE(walk(cut).whole);
    std::vector<uint8_t> garbage = two;
    garbage[417] = 0x00;  // the second header is gone
    EXPECT_FALSE(walk(garbage).whole);
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'm', 'p', '3'};
    EXPECT_FALSE(walk(text).whole);
}

TEST(SoundFileTest, SoundsAreWhatTheScriptMakes) {
    // Fresh files are compared by their streams (see Mp3Stream::expectMadeAsCommitted).
    for (const char* tool : {"sox", "lame"}) {
        if (!GeneratorCheck::haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    // A folder of this run's own: two test programs (a debug and a sanitizer build) may run at once.
    const std::filesystem::path fresh =
        std::filesystem::path(::testing::TempDir()) / ("ql-sounds-" + std::to_string(getpid()));
    std::filesystem::remove_all(fresh);
    const std::string root = QUIVERLINE_SOURCE_DIR;
    const std::string command =
        "'" + root + "/tools/art/sounds/make_sounds.sh' '" + fresh.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const Sound& sound : everySound()) {
        SCOPED_TRACE(sound.name);
        const std::string file = sound.name + ".mp3";
        const std::vector<uint8_t> made = readFile(fresh / file);
        const std::vector<uint8_t> committed = readFile(root + "/assets/sound/ingame/" + file);
        ASSERT_NO_FATAL_FAILURE(Mp3Stream::expectMadeAsCommitted(made, committed));
    }
    std::filesystem::remove_all(fresh);
}

}  // namespace
