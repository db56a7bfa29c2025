// Sound through SDL2_mixer on the dummy audio driver: plays, pause and resume, finish callbacks and
// preload completions arriving through the main-thread queue, stops that report nothing, bad files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/backend/sdl/SdlAudioBackend.h"

namespace engine {
namespace {

// A mono 16-bit WAV of silence lasting `seconds`.
void writeWav(const std::string& path, float seconds) {
    // Fractions of a sample are dropped: 0.05 s gives 1102 samples, so 2204 data bytes and a RIFF
    // size of 2240.
    const uint32_t rate = 22050;
    auto samples = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> out;
    // WAV numbers are little-endian, so the low byte goes out first whatever the host's own order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own eight leading bytes: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make the 36.
    u32(36 + samples * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: one channel of two-byte samples.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(samples * 2);
    out.resize(out.size() + samples * 2, 0);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be opened as soon as the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. This has to run before a test
        // body constructs its backend.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("ql-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        shortSound = (folder / "short.wav").string();
        longSound = (folder / "long.wav").string();
        writeWav(shortSound, 0.05f);
        writeWav(longSound, 5.0f);
        std::ofstream(folder / "bad.mp3") << "not a sound";
        // The queue is shared by the whole process, so callbacks left by an earlier test are run
        // off before this one counts its own.
        MainThreadQueue::getInstance().drain();
    }
    void TearDown() override {
        MainThreadQueue::getInstance().drain();
        std::filesystem::remove_all(folder);
    }
    // Drains the main-thread queue until `done` or about two seconds pass.
    template <class Done>
    static void pumpUntil(Done done) {
        // 200 rounds of 10 ms make the two seconds. Running out of time fails nothing here, so the
        // caller must check the result afterwards.
        for (int i = 0; i < 200 && !done(); ++i) {
            MainThreadQueue::getInstance().drain();
            SDL_Delay(10);
        }
    }
    std::filesystem::path folder;
    std::string shortSound, longSound;
};

TEST_F(SdlAudioBackendTest, FinishCallbackComesOnTheQueueOnceAndNotAfterAStop) {
    SdlAudioBackend audio;
    if (!audio.isOpen()) GTEST_SKIP() << "no audio device, even the dummy one";
    int finished = 0, stoppedFinished = 0;
    int id = audio.play(shortSound, false, 0.5f, [&] { ++finished; });
    ASSERT_GE(id, 0);
    EXPECT_EQ(audio.getState(id), AudioState::PLAYING);
    // Five seconds outlasts the wait below, so this sound cannot reach its natural end during the
    // test and any callback would come from the stop.
    int stopped = audio.play(longSound, false, 1.0f, [&] { ++stoppedFinished; });
    audio.pause(stopped);
    EXPECT_EQ(audio.getState(stopped), AudioState::PAUSED);
    audio.resume(stopped);
    EXPECT_EQ(audio.getState(stopped), AudioState::PLAYING);
    audio.stop(stopped);
    // An id that no longer plays reads as ERROR, whether it was stopped or, as checked below, ran
    // to its end.
    EXPECT_EQ(audio.getState(stopped), AudioState::ERROR);
    EXPECT_EQ(finished, 0);  // only the main-thread queue delivers it
    pumpUntil([&] { return finished > 0; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(audio.getState(id), AudioState::ERROR);
    // One more drain gives a duplicate or late callback its chance to show up in the counts.
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(stoppedFinished, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(SdlAudioBackendTest, PreloadsCompleteOnTheQueueAndBadFilesFail) {
    SdlAudioBackend audio;
    if (!audio.isOpen()) GTEST_SKIP() << "no audio device";
    std::vector<std::string> results;
    audio.preload(shortSound, [&](bool ok) { results.push_back(ok ? "short" : "short-failed"); });
    audio.preload((folder / "bad.mp3").string(), [&](bool ok) { results.push_back(ok ? "bad?" : "bad"); });
    audio.preload((folder / "none.ogg").string(), [&](bool ok) { results.push_back(ok ? "none?" : "none"); });
    // Still empty, even for the files that fail: no completion runs inside the preload call
    // itself.
    EXPECT_TRUE(results.empty());
    MainThreadQueue::getInstance().drain();
    // A single drain delivers all three, in the order they were asked for.
    EXPECT_EQ(results, (std::vector<std::string>{"short", "bad", "none"}));
    // The cache counts the decoded samples it holds: the short sound's, then the long one's too.
    const size_t shortBytes = audio.getCachedBytes();
    EXPECT_GT(shortBytes, 0u);
    EXPECT_EQ(audio.play((folder / "bad.mp3").string(), false, 1.0f, nullptr), -1);
    // Looping rules out a natural end, so the ERROR state below can only come from the uncache.
    int looping = audio.play(longSound, true, 1.0f, nullptr);
    EXPECT_GE(looping, 0);
    EXPECT_GT(audio.getCachedBytes(), shortBytes);
    audio.uncache(longSound);  // stops what plays it first
    EXPECT_EQ(audio.getState(looping), AudioState::ERROR);
    // Back to the exact earlier figure: only the long sound's samples were released.
    EXPECT_EQ(audio.getCachedBytes(), shortBytes);
    audio.uncacheAll();
    EXPECT_EQ(audio.getCachedBytes(), 0u);
}

}  // namespace
}  // namespace engine
