/*
 * Exercises the audio engine without real sound, mostly on its null backend, where a single play
 * ends through the main thread queue. Draining that queue therefore stands for one frame: a test
 * starts sounds, checks that nothing has been reported yet, drains, and then looks at the recorded
 * finish callbacks and the state of each id. Ids that are unknown, stopped or finished all report
 * ERROR. The last tests cover ids that come round again, with a backend that reuses one id and
 * with a backend replaced while an end is still queued.
 */
#include "platform/engine/AudioEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/support/FileUtilsScope.h"
#include "platform/engine/support/LogCapture.h"

using engine::AudioEngine;
using engine::AudioState;
using engine::MainThreadQueue;

namespace {

constexpr int kInvalid = AudioEngine::INVALID_AUDIO_ID;

class AudioEngineTest : public ::testing::Test {
protected:
    // The files only have to exist for a play to start; the null backend works with these plain
    // texts.
    AudioEngineTest() {
        scope.asset("sound/click.mp3", "not really sound");
        scope.asset("sound/theme.mp3", "not really music");
    }
    void SetUp() override {
        // The backend is replaced before the drain, so that ends posted by the previous one are
        // flushed and cannot show up in this test.
        AudioEngine::setBackend(nullptr);  // a fresh null backend
        MainThreadQueue::getInstance().drain();
    }
    void TearDown() override {
        AudioEngine::end();
        // Callbacks made by playCounted hold the fixture's pointer, so whatever is still queued is
        // run before the fixture goes away.
        MainThreadQueue::getInstance().drain();
    }

    // Returns how many queued tasks ran, so a result of 0 proves that nothing had been posted.
    static size_t drain() { return MainThreadQueue::getInstance().drain(); }

    // Plays once and counts the finish callbacks (and what they were given).
    int playCounted(const std::string& path, bool loop = false) {
        // Setting the callback after the play has started is not too late: on the null backend the
        // end is only handled at a later drain. The entry records both id and path, for example "3
        // sound/click.mp3" for id 3.
        int id = AudioEngine::play2d(path, loop, 0.5f);
        AudioEngine::setFinishCallback(id, [this](int finishedId, const std::string& finishedPath) {
            finished.push_back(std::to_string(finishedId) + " " + finishedPath);
        });
        return id;
    }

    FileUtilsScope scope;
    std::vector<std::string> finished;
};

}  // namespace

TEST_F(AudioEngineTest, AMissingFileGivesNoIdAndOneLogLine) {
    LogCapture log;
    EXPECT_EQ(AudioEngine::play2d("sound/none.mp3"), kInvalid);
    EXPECT_EQ(log.count("AUDIO"), 1u);
    EXPECT_EQ(AudioEngine::getState(kInvalid), AudioState::ERROR);
    // The callback fails the test if it ever runs: an invalid id must not store it for some later
    // play.
    AudioEngine::setFinishCallback(kInvalid, [](int, const std::string&) { FAIL(); });
    AudioEngine::stop(kInvalid);  // harmless
    EXPECT_EQ(drain(), 0u);
}

TEST_F(AudioEngineTest, ASinglePlayFinishesOnceAtTheNextDrainNotBefore) {
    int id = playCounted("sound/click.mp3");
    ASSERT_GE(id, 0);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::PLAYING);
    EXPECT_TRUE(finished.empty());

    drain();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::to_string(id) + " sound/click.mp3") << "the path as it was asked for";
    EXPECT_EQ(AudioEngine::getState(id), AudioState::ERROR) << "the id is forgotten after it finished";
    drain();
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AudioEngineTest, LoopingPlaysNeverFinishAndStoppedOnesNeverCallBack) {
    int loop = playCounted("sound/theme.mp3", true);
    int once = playCounted("sound/click.mp3");
    ASSERT_NE(loop, once);
    AudioEngine::stop(once);  // before the drain that would have finished it
    // A single play would end at the first drain, so five of them show that the loop does not run
    // out and that the stopped play's end stays silent.
    for (int frame = 0; frame < 5; ++frame) drain();
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getState(once), AudioState::ERROR);
    AudioEngine::stop(loop);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::ERROR);
}

// The callback starts a sound while the queue is being drained. The new play's end must wait for
// the following drain instead of running in the same one, otherwise sounds that start each other
// could keep a single frame busy without end.
TEST_F(AudioEngineTest, AFinishCallbackMayStartTheNextSound) {
    int first = AudioEngine::play2d("sound/click.mp3");
    int next = kInvalid;
    AudioEngine::setFinishCallback(first,
                                   [&](int, const std::string&) { next = playCounted("sound/click.mp3"); });
    drain();
    ASSERT_GE(next, 0);
    EXPECT_NE(next, first);
    EXPECT_TRUE(finished.empty()) << "the new play finishes a frame later";
    drain();
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AudioEngineTest, PreloadCompletesAtTheDrainWithWhetherTheFileExists) {
    std::vector<std::string> done;
    AudioEngine::preload("sound/click.mp3",
                         [&](bool ok) { done.push_back(ok ? "click ok" : "click failed"); });
    // The log capture begins after the first preload, so the one line counted below belongs to the
    // missing file.
    LogCapture log;
    AudioEngine::preload("sound/none.mp3", [&](bool ok) { done.push_back(ok ? "none ok" : "none failed"); });
    EXPECT_EQ(log.count("AUDIO"), 1u);
    EXPECT_TRUE(done.empty()) << "never inside the call";
    drain();
    // A missing file still gets its callback, with false, and the results arrive in the order of
    // the calls. A caller waiting on several preloads is thus never left short of an answer.
    std::vector<std::string> expected = {"click ok", "none failed"};
    EXPECT_EQ(done, expected);
    AudioEngine::uncache("sound/click.mp3");
    AudioEngine::uncacheAll();
}

TEST_F(AudioEngineTest, PauseAndResumeAreTrackedPerIdAndAPausedSoundDoesNotRunOut) {
    int loop = AudioEngine::play2d("sound/theme.mp3", true);
    int once = playCounted("sound/click.mp3");
    AudioEngine::pause(loop);
    AudioEngine::pause(once);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::getState(once), AudioState::PAUSED);
    // This drain would have finished the single play had it not been paused; its end has to be
    // held back and not lost, since it must still come after resume.
    drain();
    EXPECT_TRUE(finished.empty());

    AudioEngine::resume(loop);
    AudioEngine::resume(once);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getState(once), AudioState::PLAYING);
    drain();
    EXPECT_EQ(finished.size(), 1u) << "the resumed single play ends at the next drain";
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::PLAYING);
}

TEST_F(AudioEngineTest, TheAllExceptCallsLeaveTheExceptedId) {
    int music = AudioEngine::play2d("sound/theme.mp3", true);
    // The same file is played twice, yet each play has its own id and its own state.
    int a = AudioEngine::play2d("sound/click.mp3", true);
    int b = AudioEngine::play2d("sound/click.mp3", true);

    AudioEngine::pauseAllExcept(music);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::PAUSED);

    // The music is paused first to make the exception visible: it stays PAUSED only if
    // resumeAllExcept really skips it.
    AudioEngine::pause(music);
    AudioEngine::resumeAllExcept(music);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::PLAYING);

    AudioEngine::stopAllExcept(music);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::ERROR);

    // The invalid id matches no play, so nothing is excepted and the music stops as well.
    AudioEngine::stopAllExcept(kInvalid);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::ERROR);
}

namespace {

// A backend that reuses one id, as a channel-based mixer does, and hands its ends to the test.
class ReusingBackend : public engine::AudioBackend {
public:
    // Only a reference to the test's list is kept, so the list must outlive every play made
    // through this backend.
    explicit ReusingBackend(std::vector<std::function<void()>>& ends) : _ends(ends) {}
    // The end is stored and not called, which lets the test choose when and in which order plays
    // finish. Every play gets id 0.
    int play(const std::string&, bool, float, std::function<void()> onFinished) override {
        _ends.push_back(std::move(onFinished));
        return 0;
    }
    // Stopping leaves the stored end callable, like a mixer that reports the end of a sound after
    // it was stopped.
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    AudioState getState(int) const override { return AudioState::PLAYING; }
    void preload(const std::string&, std::function<void(bool)>) override {}
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
    void shutdown() override {}

private:
    std::vector<std::function<void()>>& _ends;
};

}  // namespace

// Both plays have id 0, so the id alone cannot say whose end has arrived. The engine has to tie
// each end to the play it was created for and ignore the one whose play was stopped.
TEST_F(AudioEngineTest, ALateEndOfAStoppedPlayDoesNotFinishTheNextPlayOnTheSameId) {
    std::vector<std::function<void()>> ends;
    AudioEngine::setBackend(std::make_unique<ReusingBackend>(ends));
    int first = playCounted("sound/click.mp3");
    AudioEngine::stop(first);
    int second = playCounted("sound/click.mp3");
    ASSERT_EQ(first, second);
    ASSERT_EQ(ends.size(), 2u);

    ends[0]();  // the stopped play's end, arriving late
    EXPECT_TRUE(finished.empty());
    // No drain is needed here: the engine runs the finish callback inside the end itself. The
    // one-frame delay in the other tests comes from the null backend posting its ends to the
    // queue.
    ends[1]();
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AudioEngineTest, AnEndPostedByAReplacedBackendFinishesNothing) {
    int old = playCounted("sound/click.mp3");
    // The first play's end may still reach the queue although its backend is gone, and it now
    // carries an id that belongs to a new sound.
    AudioEngine::setBackend(nullptr);  // a new null backend, whose ids start again
    int fresh = playCounted("sound/click.mp3");
    ASSERT_EQ(old, fresh) << "the same id on the new backend";
    drain();  // the old backend's end and the new one's
    // Both plays would record the same id and path, so the count is what shows that the old end
    // was dropped.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(AudioEngine::getState(fresh), AudioState::ERROR);
    // Many plays later the voices are reused and each still finishes once.
    for (int i = 0; i < 20; ++i) playCounted("sound/click.mp3");
    drain();
    // The 1 from before plus 20 new plays makes 21: none is lost and none is reported twice.
    EXPECT_EQ(finished.size(), 21u);
}
