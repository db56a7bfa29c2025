/*
 * Drives the static SoundUtils functions against a fake audio backend and checks what reaches it:
 * plays, preloads, stops and uncaches. The fixture writes tiny files into a temporary folder,
 * hands the fake to AudioEngine and then resets SoundUtils, whose switches, volumes and loaded
 * names outlive a single test. The fake holds on to its callbacks, and its helpers post them to
 * MainThreadQueue and drain it, so the test picks the moment and the order in which plays end and
 * preloads complete.
 */
#include "game/app/SoundUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TempSettingsFolder.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/UserDefault.h"

namespace {

// A backend the test drives: plays are remembered until the test ends them, preloads until the
// test completes them, in any order it likes.
class FakeAudioBackend : public engine::AudioBackend {
public:
    struct Play {
        std::string path;
        bool loop;
        float volume;
        std::function<void()> onFinished;
        engine::AudioState state = engine::AudioState::PLAYING;
    };

    int play(const std::string& fullPath, bool loop, float volume,
             std::function<void()> onFinished) override {
        // Ids start at 1, so a play that reached the fake cannot be mistaken for the -1 that
        // playSound returns on failure.
        plays[nextId] = Play{fullPath, loop, volume, std::move(onFinished)};
        return nextId++;
    }
    // Erasing the play drops its onFinished uncalled, so a stopped play reports no end. An unknown
    // id is ignored.
    void stop(int id) override { plays.erase(id); }
    void pause(int id) override { setState(id, engine::AudioState::PAUSED); }
    void resume(int id) override {
        // Counted even for an unknown id, so a test can prove that no resume reached the backend
        // at all.
        ++resumes;
        setState(id, engine::AudioState::PLAYING);
    }
    engine::AudioState getState(int id) const override {
        auto it = plays.find(id);
        // Stopped and finished plays are gone from the map, so both read as ERROR rather than as a
        // state of their own.
        return it == plays.end() ? engine::AudioState::ERROR : it->second.state;
    }
    void preload(const std::string& fullPath, std::function<void(bool)> done) override {
        preloads.push_back({fullPath, std::move(done)});
    }
    void uncache(const std::string& fullPath) override { uncached.push_back(fullPath); }
    // The "*" marks a call for everything, apart from the paths that uncache records.
    void uncacheAll() override { uncached.push_back("*"); }
    void shutdown() override {}

    // Ends a play by itself, the way a real backend reports it: through the main-thread queue.
    void finish(int id) {
        // Copied out first, because the erase destroys the Play that holds it. The play is already
        // gone when the callback runs, and at() throws on an id that has ended.
        std::function<void()> done = plays.at(id).onFinished;
        plays.erase(id);
        engine::MainThreadQueue::getInstance().post(done);
        engine::MainThreadQueue::getInstance().drain();
    }
    void completePreload(std::size_t index, bool success) {
        // The entry stays in the list, so indexes keep meaning the order of request however many
        // have completed.
        auto done = preloads.at(index).second;
        engine::MainThreadQueue::getInstance().post([done, success] { done(success); });
        engine::MainThreadQueue::getInstance().drain();
    }

    // Ordered by id, so begin() is the oldest play still held.
    std::map<int, Play> plays;
    std::vector<std::pair<std::string, std::function<void(bool)>>> preloads;
    std::vector<std::string> uncached;
    int resumes = 0;
    int nextId = 1;

private:
    void setState(int id, engine::AudioState state) {
        auto it = plays.find(id);
        if (it != plays.end()) it->second.state = state;
    }
};

class SoundUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"sound/sfx_click.mp3", "sound/hit.mp3", "music/menu.mp3", "a.mp3", "b.mp3", "c.mp3", "d.mp3"}) {
            // One byte is enough: the fake does not decode anything, the file only has to be
            // found.
            folder.write(name, "x");
        }
        TempSettingsFolder::searchIn({folder.dir()});
        auto backend = std::make_unique<FakeAudioBackend>();
        // AudioEngine takes ownership in the next line, so this plain pointer is good only until
        // TearDown sets the backend to null.
        fake = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        // The switches are process-wide: start every test from a fresh settings file, all on.
        SoundUtils::init();
        // Drops names that an earlier test left loaded. That may already record uncaches in the
        // new fake, so its list is emptied last.
        SoundUtils::unloadAll();
        SoundUtils::stopMusic();
        fake->uncached.clear();
    }
    void TearDown() override {
        // The music is stopped while the fake is still installed. The volumes go back to full here
        // because SetUp does not set them.
        SoundUtils::stopMusic();
        SoundUtils::setSoundVolume(1.0f);
        SoundUtils::setMusicVolume(1.0f);
        engine::AudioEngine::setBackend(nullptr);
    }

    TempSettingsFolder folder;
    FakeAudioBackend* fake = nullptr;
};

TEST_F(SoundUtilsTest, FullPathAddsMp3OnlyToNamesWithoutADot) {
    EXPECT_EQ(SoundUtils::getFullPath("sound/sfx_click"), "sound/sfx_click.mp3");
    EXPECT_EQ(SoundUtils::getFullPath("sound/sfx_click.mp3"), "sound/sfx_click.mp3");
    // A dot anywhere in the path counts, even in a folder name, so this one gets no extension.
    EXPECT_EQ(SoundUtils::getFullPath("sound.v2/click"), "sound.v2/click");
}

TEST_F(SoundUtilsTest, SoundEffectsPlayAtTheirVolumeAndCallBackWhenTheyEnd) {
    int finished = 0;
    SoundUtils::setSoundVolume(0.5f);
    // 1.5 is dropped, not clamped to 1: the play below still starts at 0.5.
    SoundUtils::setSoundVolume(1.5f);  // ignored
    const int id = SoundUtils::playSound("sound/hit", [&] { ++finished; });
    ASSERT_NE(id, -1);
    EXPECT_EQ(fake->plays.at(id).path, folder.dir() + "sound/hit.mp3");
    EXPECT_FLOAT_EQ(fake->plays.at(id).volume, 0.5f);
    EXPECT_FALSE(fake->plays.at(id).loop);
    EXPECT_EQ(finished, 0);
    fake->finish(id);
    EXPECT_EQ(finished, 1);

    // A file that cannot play calls back at once.
    EXPECT_EQ(SoundUtils::playSound("sound/missing", [&] { ++finished; }), -1);
    EXPECT_EQ(finished, 2);
}

TEST_F(SoundUtilsTest, SoundOffPlaysNothingAndNeverCallsBack) {
    SoundUtils::setSoundOn(false);
    int finished = 0;
    EXPECT_EQ(SoundUtils::playSound("sound/sfx_click.mp3", [&] { ++finished; }), -1);
    // With sound on, a missing file calls back at once; with sound off it must stay silent too, so
    // the switch has to win over the file check.
    EXPECT_EQ(SoundUtils::playSound("sound/missing", [&] { ++finished; }), -1);
    // Rules out a callback that was posted for later instead of being dropped.
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(fake->plays.empty());
}

TEST_F(SoundUtilsTest, SwitchesAreStoredOnlyWhenTheyChange) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // init left all three switches on, so these calls change nothing and must not write a key.
    SoundUtils::setSoundOn(true);
    SoundUtils::setMusicOn(true);
    SoundUtils::setVibrateOn(true);
    EXPECT_FALSE(settings->hasKey("sound_on"));
    EXPECT_FALSE(settings->hasKey("music_on"));
    EXPECT_FALSE(settings->hasKey("vibrate_on"));

    SoundUtils::setVibrateOn(false);
    EXPECT_FALSE(SoundUtils::isVibrateOn());
    EXPECT_TRUE(settings->hasKey("vibrate_on"));
    EXPECT_FALSE(settings->getBoolForKey("vibrate_on", true));
    // Read back at the next start.
    SoundUtils::setVibrateOn(true);
    // Written past SoundUtils straight into the settings, so only init can bring the new value in.
    settings->setBoolForKey("sound_on", false);
    SoundUtils::init();
    EXPECT_FALSE(SoundUtils::isSoundOn());
    EXPECT_TRUE(SoundUtils::isMusicOn());
    EXPECT_TRUE(SoundUtils::isVibrateOn());
}

TEST_F(SoundUtilsTest, MusicOffRemembersThePathAndStartsNothing) {
    SoundUtils::setMusicOn(false);
    SoundUtils::playMusic("music/menu", true);
    // The name is kept as the caller gave it, without the added extension.
    EXPECT_EQ(SoundUtils::getLastMusic(), "music/menu");
    EXPECT_TRUE(fake->plays.empty());
    SoundUtils::resumeMusic();
    EXPECT_EQ(fake->resumes, 0);
    EXPECT_FALSE(SoundUtils::isMusicPlaying());
    EXPECT_FALSE(SoundUtils::isMusicPaused());
}

TEST_F(SoundUtilsTest, MusicReplacesMusicPausesAndEndsWhenNotLooping) {
    SoundUtils::setMusicVolume(0.25f);
    SoundUtils::playMusic("music/menu", true);
    ASSERT_EQ(fake->plays.size(), 1u);
    const int first = fake->plays.begin()->first;
    EXPECT_TRUE(fake->plays.at(first).loop);
    EXPECT_FLOAT_EQ(fake->plays.at(first).volume, 0.25f);
    SoundUtils::pauseMusic();
    EXPECT_TRUE(SoundUtils::isMusicPaused());
    SoundUtils::resumeMusic();
    EXPECT_TRUE(SoundUtils::isMusicPlaying());

    // A sound effect is not music: stopping all sounds leaves the music alone.
    const int effect = SoundUtils::playSound("sound/hit");
    SoundUtils::stopAllSounds();
    EXPECT_EQ(fake->plays.count(effect), 0u);
    EXPECT_EQ(fake->plays.count(first), 1u);

    // The same track again, now with its extension written out: it still starts anew under a new
    // id instead of carrying on.
    SoundUtils::playMusic("music/menu.mp3", false);
    EXPECT_EQ(fake->plays.count(first), 0u);  // the old track was stopped
    ASSERT_EQ(fake->plays.size(), 1u);
    const int second = fake->plays.begin()->first;
    // The track does not loop, so its own end leaves no music playing, while its name stays the
    // last one.
    fake->finish(second);
    EXPECT_FALSE(SoundUtils::isMusicPlaying());
    EXPECT_EQ(SoundUtils::getLastMusic(), "music/menu.mp3");
}

TEST_F(SoundUtilsTest, LoadListReportsProgressInCompletionOrderAndRemembersSuccesses) {
    std::vector<float> progress;
    SoundUtils::loadList({"a.mp3", "b.mp3", "c.mp3", "missing.mp3"}, [&](float p) { progress.push_back(p); });
    // The missing file fails on its own at the next drain: it counts like a success.
    engine::MainThreadQueue::getInstance().drain();
    // The missing file never got as far as the backend, so only three of the four names wait here.
    ASSERT_EQ(fake->preloads.size(), 3u);
    fake->completePreload(2, true);
    fake->completePreload(0, false);
    fake->completePreload(1, true);
    ASSERT_EQ(progress.size(), 4u);
    // Each completion is worth a quarter and is reported 0.01 short until the last: 1/4 gives
    // 0.24, 2/4 gives 0.49, 3/4 gives 0.74, and 4/4 gives exactly 1.
    EXPECT_FLOAT_EQ(progress[0], 0.24f);
    EXPECT_FLOAT_EQ(progress[1], 0.49f);
    EXPECT_FLOAT_EQ(progress[2], 0.74f);
    EXPECT_EQ(progress[3], 1.0f);
    // a.mp3 failed and missing.mp3 was not found: both moved the progress on, but neither is
    // remembered.
    EXPECT_EQ(SoundUtils::getLoadedSounds(), (std::set<std::string>{"b.mp3", "c.mp3"}));

    SoundUtils::unload("a.mp3");  // not remembered: left alone
    EXPECT_TRUE(fake->uncached.empty());
    SoundUtils::unloadList({"b.mp3", "c.mp3"});
    EXPECT_EQ(fake->uncached, (std::vector<std::string>{folder.dir() + "b.mp3", folder.dir() + "c.mp3"}));
    EXPECT_TRUE(SoundUtils::getLoadedSounds().empty());
}

TEST_F(SoundUtilsTest, LoadListWithoutRememberingOrNamesOrCallback) {
    std::vector<float> progress;
    SoundUtils::loadList({}, [&](float p) { progress.push_back(p); });
    // With nothing to wait for, the callback gets its final 1 at once, without a drain.
    EXPECT_EQ(progress, std::vector<float>{1.0f});

    SoundUtils::loadList(
        {"d.mp3"}, [&](float p) { progress.push_back(p); }, false);
    fake->completePreload(0, true);
    EXPECT_EQ(progress, (std::vector<float>{1.0f, 1.0f}));
    // The last argument was false, so the file loaded without being noted for a later unload.
    EXPECT_TRUE(SoundUtils::getLoadedSounds().empty());

    SoundUtils::loadList({"a.mp3"}, nullptr);
    // Index 1, because the preload of d.mp3 still holds index 0. The null callback must be skipped
    // while the name is still remembered.
    fake->completePreload(1, true);
    EXPECT_EQ(SoundUtils::getLoadedSounds(), std::set<std::string>{"a.mp3"});
    SoundUtils::unloadAll();
    EXPECT_TRUE(SoundUtils::getLoadedSounds().empty());
}

}  // namespace
