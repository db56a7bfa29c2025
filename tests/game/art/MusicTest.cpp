// The screens' sounds, the shop's, the menu's, the armory's and the skill tree's, the item sounds,
// the boss warning and the three music loops are there under the names the code plays, each a whole MPEG
// audio layer III stream (walked frame by frame, no audio device needed) of a sensible length; the loops are
// 30 to 60 s at 64 kbit/s, do not fade out at their seam, the shop's and the menu's sounds are as loud as the
// other screen sounds, no two of the menu's buttons sound alike, and all the new audio together stays small.
// They are what the script makes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ArtAssets.h"
#include "GeneratorCheck.h"
#include "Mp3Stream.h"

namespace {

using Mp3Stream::readFile;
using Mp3Stream::walk;

struct Sound {
    std::string path;  // under assets/
    double minSeconds, maxSeconds;
};
const std::vector<Sound>& newSounds() {
    static const std::vector<Sound> all = {
        {"sound/sfx_click.mp3", 0.02, 0.3},
        {"sound/sfx_win.mp3", 0.6, 2.5},
        {"sound/sfx_lose.mp3", 0.6, 2.5},
        {"sound/sfx_button_nextlevel.mp3", 0.2, 1.2},
        {"sound/sfx_revive.mp3", 0.3, 2.0},
        {"sound/ingame/sfx_itemheal.mp3", 0.2, 1.5},
        {"sound/ingame/sfx_itemshield.mp3", 0.2, 1.5},
        {"sound/ingame/sfx_itemattackup.mp3", 0.2, 1.5},
        {"sound/ingame/sfx_itemguideline.mp3", 0.1, 1.2},
        {"sound/ingame/sfx_boss_warning.mp3", 0.5, 2.5},
        {"sound/sfx_buy_fail.mp3", 0.2, 1.5},
        {"sound/sfx_buy_gem.mp3", 0.3, 1.5},
        {"sound/sfx_buy_gold.mp3", 0.3, 1.5},
        {"sound/sfx_open_chest.mp3", 0.6, 1.5},
        {"sound/sfx_button_amory.mp3", 0.2, 1.2},
        {"sound/sfx_button_shop.mp3", 0.2, 1.2},
        {"sound/sfx_button_skill.mp3", 0.2, 1.2},
        {"sound/sfx_button_arena.mp3", 0.2, 1.2},
        {"sound/sfx_button_survival.mp3", 0.2, 1.5},
        {"sound/sfx_upgrade_skill.mp3", 0.3, 1.5},
        {"sound/sfx_powerup.mp3", 0.3, 1.5},
        {"sound/sfx_equipgear.mp3", 0.1, 1.0},
        {"sound/bgm_gameplay_1.mp3", 30, 60},
        {"sound/bgm_gameplay_2.mp3", 30, 60},
        {"sound/BGM_Main Menu.mp3", 30, 60},
    };
    return all;
}
bool isMusic(const Sound& sound) {
    return sound.minSeconds >= 30;
}

TEST(MusicTest, EverySoundIsAWholeStreamOfItsLengthAndAllAreSmall) {
    size_t total = 0;
    for (const Sound& sound : newSounds()) {
        SCOPED_TRACE(sound.path);
        const std::vector<uint8_t> bytes = readFile(ArtAssets::root() + sound.path);
        ASSERT_FALSE(bytes.empty()) << "missing";
        total += bytes.size();
        const Mp3Stream::Stream stream = walk(bytes);
        EXPECT_TRUE(stream.whole) << stream.problem;
        EXPECT_GE(stream.seconds, sound.minSeconds);
        EXPECT_LE(stream.seconds, sound.maxSeconds);
        EXPECT_EQ(stream.sampleRate, 44100);
        if (isMusic(sound)) {
            EXPECT_EQ(stream.lowestKbps, 64);
            EXPECT_EQ(stream.highestKbps, 64);
        }
    }
    EXPECT_LT(total, 1536u * 1024u) << "the new sounds and music should stay under 1.5 MB together";
}

TEST(MusicTest, EachOfTheMenusButtonsHasAVoiceOfItsOwn) {
    // The menu plays one sound per button (the arena's is asked for without its ".mp3", which the
    // player adds): a copied line in the script would give two equal files.
    const std::string root = ArtAssets::root();
    std::vector<std::vector<uint8_t>> seen;
    for (const char* file :
         {"sound/sfx_button_amory.mp3", "sound/sfx_button_shop.mp3", "sound/sfx_button_skill.mp3",
          "sound/sfx_button_arena.mp3", "sound/sfx_button_survival.mp3", "sound/sfx_button_nextlevel.mp3",
          "sound/sfx_upgrade_skill.mp3", "sound/sfx_powerup.mp3", "sound/sfx_equipgear.mp3",
          "sound/sfx_click.mp3"}) {
        std::vector<uint8_t> bytes = readFile(root + file);
        ASSERT_FALSE(bytes.empty()) << file;
        for (const std::vector<uint8_t>& other : seen) EXPECT_NE(bytes, other) << file << " repeats another";
        seen.push_back(std::move(bytes));
    }
}

TEST(MusicTest, TheThreeLoopsAreDifferentAndTheRevivePopupPlaysTheBattlesReviveSound) {
    const std::string root = ArtAssets::root();
    const std::vector<uint8_t> one = readFile(root + "sound/bgm_gameplay_1.mp3");
    EXPECT_NE(one, readFile(root + "sound/bgm_gameplay_2.mp3"));
    EXPECT_NE(one, readFile(root + "sound/BGM_Main Menu.mp3"));
    EXPECT_EQ(readFile(root + "sound/sfx_revive.mp3"), readFile(root + "sound/ingame/sfx_revive.mp3"));
}

// The loudness (RMS amplitude, 0..1) of `seconds` of the file from `from`, as sox decodes it; -1
// when sox cannot tell.
double loudness(const std::string& file, double from, double seconds) {
    const std::string command = "sox '" + file + "' -n trim " + std::to_string(from) + " " +
                                std::to_string(seconds) + " stat 2>&1 | sed -n 's/^RMS *amplitude: *//p'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read ? std::atof(line) : -1;
}

TEST(MusicTest, LoopsPlayOnThroughTheirSeam) {
    // A loop that fades out or falls silent at its end gaps audibly each time it starts over: the
    // last and first half seconds must both be playing, at a similar level.
    if (!GeneratorCheck::haveTool("sox")) GTEST_SKIP() << "sox is not installed";
    for (const Sound& sound : newSounds()) {
        if (!isMusic(sound)) continue;
        SCOPED_TRACE(sound.path);
        const std::string file = ArtAssets::root() + sound.path;
        const double length = walk(readFile(file)).seconds;
        const double head = loudness(file, 0.05, 0.5), tail = loudness(file, length - 0.6, 0.5);
        ASSERT_GT(head, 0.0);
        ASSERT_GT(tail, 0.0);
        EXPECT_GT(tail, head * 0.4);
        EXPECT_GT(head, tail * 0.4);
    }
}

TEST(MusicTest, TheShopsAndTheMenusSoundsAreAsLoudAsTheOtherScreenSounds) {
    // A purchase's answer or a button's voice must not drown the clicks around it, nor be lost
    // under them: each sits within a factor of two (6 dB) of the screens' own jingles, by its
    // whole-file loudness.
    if (!GeneratorCheck::haveTool("sox")) GTEST_SKIP() << "sox is not installed";
    const std::string root = ArtAssets::root();
    double reference = 0;
    const char* references[] = {"sound/sfx_button_nextlevel.mp3", "sound/sfx_win.mp3",
                                "sound/ingame/sfx_itemheal.mp3"};
    for (const char* file : references) reference += loudness(root + file, 0, 10) / 3;
    ASSERT_GT(reference, 0.0);
    for (const char* file :
         {"sound/sfx_buy_fail.mp3", "sound/sfx_buy_gem.mp3", "sound/sfx_buy_gold.mp3",
          "sound/sfx_open_chest.mp3", "sound/sfx_button_amory.mp3", "sound/sfx_button_shop.mp3",
          "sound/sfx_button_skill.mp3", "sound/sfx_button_arena.mp3", "sound/sfx_button_survival.mp3",
          "sound/sfx_upgrade_skill.mp3", "sound/sfx_powerup.mp3", "sound/sfx_equipgear.mp3"}) {
        const double level = loudness(root + file, 0, 10);
        EXPECT_GT(level, reference / 2) << file << " is too quiet";
        EXPECT_LT(level, reference * 2) << file << " is too loud";
    }
}

TEST(MusicTest, SoundsAreWhatTheScriptMakes) {
    // Fresh files are compared by their streams (see Mp3Stream::expectMadeAsCommitted).
    if (!GeneratorCheck::haveTool("sox")) GTEST_SKIP() << "sox is not installed";
    const std::filesystem::path fresh =
        std::filesystem::path(::testing::TempDir()) / ("ql-screen-sounds-" + std::to_string(getpid()));
    std::filesystem::remove_all(fresh);
    const std::string root = QUIVERLINE_SOURCE_DIR;
    const std::string command = "python3 '" + root + "/tools/art/sounds/make_screen_sounds.py' '" +
                                fresh.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const Sound& sound : newSounds()) {
        SCOPED_TRACE(sound.path);
        const std::vector<uint8_t> made = readFile(fresh / sound.path.substr(sound.path.find('/') + 1));
        const std::vector<uint8_t> committed = readFile(ArtAssets::root() + sound.path);
        ASSERT_NO_FATAL_FAILURE(Mp3Stream::expectMadeAsCommitted(made, committed));
    }
    std::filesystem::remove_all(fresh);
}

}  // namespace
