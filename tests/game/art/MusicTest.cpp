// The screens' sounds, the item sounds, the boss warning and the three music loops are there under
// the names the code plays, each a whole MPEG audio layer III stream (walked frame by frame, no
// audio device needed) of a sensible length; the loops are 30 to 60 s at 64 kbit/s, do not fade
// out at their seam, and all the new audio together stays small. They are what the script makes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "GeneratorCheck.h"

namespace {

struct Stream {
    bool whole = false;  // every byte after the tags belongs to a frame
    int frames = 0;
    double seconds = 0;
    int sampleRate = 0;
    int lowestKbps = 0, highestKbps = 0;
    std::string problem;
};

// Walks the frame headers: an ID3v2 tag, then frame after frame to the end (an ID3v1 tag may close).
Stream walk(const std::vector<uint8_t>& bytes) {
    static const int kRates1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int kSampleRates1[3] = {44100, 48000, 32000};
    Stream s;
    size_t at = 0;
    if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3')
        at = 10 +
             ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 | (bytes[9] & 0x7F));
    size_t end = bytes.size();
    if (end >= 128 && bytes[end - 128] == 'T' && bytes[end - 127] == 'A' && bytes[end - 126] == 'G')
        end -= 128;
    while (at + 4 <= end) {
        const uint8_t* h = &bytes[at];
        const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
        const int rateIndex = h[2] >> 4, sampleIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
        if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || version == 1 || layer != 1 || sampleIndex == 3 ||
            kRates1[rateIndex] == 0) {
            s.problem = "no good frame header at byte " + std::to_string(at);
            return s;
        }
        const bool mpeg1 = version == 3;
        const int sampleRate = kSampleRates1[sampleIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
        const int kbps = mpeg1 ? kRates1[rateIndex] : kRates2[rateIndex];
        const int samples = mpeg1 ? 1152 : 576;
        const size_t length = static_cast<size_t>(samples / 8 * kbps * 1000 / sampleRate + padding);
        if (s.sampleRate != 0 && sampleRate != s.sampleRate) {
            s.problem = "the sample rate changes at byte " + std::to_string(at);
            return s;
        }
        if (at + length > end) {
            s.problem = "the last frame is cut off";
            return s;
        }
        s.sampleRate = sampleRate;
        s.lowestKbps = s.frames == 0 ? kbps : std::min(s.lowestKbps, kbps);
        s.highestKbps = std::max(s.highestKbps, kbps);
        ++s.frames;
        s.seconds += static_cast<double>(samples) / sampleRate;
        at += length;
    }
    s.whole = at == end;
    if (!s.whole) s.problem = "stray bytes at the end";
    return s;
}

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
        const Stream stream = walk(bytes);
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

TEST(MusicTest, SoundsAreWhatTheScriptMakes) {
    // The encoder's bytes may differ between versions, so the fresh files are compared by their
    // streams: the same frames and nearly the same size mean the same sound was made.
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
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(walk(made).frames, walk(committed).frames);
        EXPECT_NEAR(static_cast<double>(made.size()), static_cast<double>(committed.size()),
                    0.15 * static_cast<double>(committed.size()));
    }
    std::filesystem::remove_all(fresh);
}

}  // namespace
