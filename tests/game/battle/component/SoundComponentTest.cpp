// An actor's sounds: what play refuses, the file it asks the audio player for, one loop per file,
// stopping by key, by file and all, loops paused while the actor is off the scene and stopped
// when it goes.
#include "game/battle/component/SoundComponent.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ActorTestSupport.h"
#include "game/app/SoundUtils.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Node.h"

namespace {

// Remembers what plays until it is stopped, and whether it is paused.
class RecordingAudio : public engine::AudioBackend {
public:
    struct Play {
        std::string path;
        bool loop;
        float volume;
        bool paused = false;
    };
    int play(const std::string& path, bool loop, float volume, std::function<void()>) override {
        plays[next] = Play{path, loop, volume};
        ++started;
        return next++;
    }
    void stop(int id) override { plays.erase(id); }
    void pause(int id) override {
        if (plays.count(id)) plays[id].paused = true;
    }
    void resume(int id) override {
        if (plays.count(id)) plays[id].paused = false;
    }
    engine::AudioState getState(int id) const override {
        auto it = plays.find(id);
        if (it == plays.end()) return engine::AudioState::ERROR;
        return it->second.paused ? engine::AudioState::PAUSED : engine::AudioState::PLAYING;
    }
    void preload(const std::string&, std::function<void(bool)> done) override { done(true); }
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
    void shutdown() override {}

    std::map<int, Play> plays;
    int started = 0;
    int next = 1;
};

class SoundComponentTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        for (const char* name : {"sfx_shoot", "sfx_burning", "sfx_wind"}) {
            folder.write(std::string("sound/ingame/") + name + ".mp3", "x");
        }
        auto backend = std::make_unique<RecordingAudio>();
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        SoundUtils::init();
        SoundUtils::setSoundOn(true);
        owner = engine::Node::create();
        scene->addChild(owner);
        sound = owner->addComponent<SoundComponent>();
        ASSERT_NE(sound, nullptr);
        sound->setSoundEffect("shoot", "sfx_shoot");
        sound->setSoundEffect("burn", "sfx_burning");
        sound->setSoundEffect("wind", "sfx_wind");
        sound->setSoundEffect("silent", "");
    }
    void TearDown() override {
        SoundUtils::setSoundOn(true);
        ActorTest::TearDown();
        engine::AudioEngine::setBackend(nullptr);
    }

    RecordingAudio* audio = nullptr;
    engine::Node* owner = nullptr;
    SoundComponent* sound = nullptr;
};

TEST_F(SoundComponentTest, PlayIsRefusedWhenOffUnregisteredOrEmpty) {
    EXPECT_EQ(owner->addComponent<SoundComponent>(), nullptr);
    EXPECT_FALSE(sound->play("missing"));
    EXPECT_FALSE(sound->play("silent"));
    SoundUtils::setSoundOn(false);
    EXPECT_FALSE(sound->play("shoot"));
    EXPECT_EQ(audio->started, 0);

    SoundUtils::setSoundOn(true);
    EXPECT_TRUE(sound->play("shoot"));
    ASSERT_EQ(audio->plays.size(), 1u);
    const RecordingAudio::Play& shot = audio->plays.begin()->second;
    EXPECT_EQ(shot.path, folder.dir() + "sound/ingame/sfx_shoot.mp3");
    EXPECT_FALSE(shot.loop);
    EXPECT_FLOAT_EQ(shot.volume, 1.0f);
    EXPECT_TRUE(sound->getLoops().empty());  // one-shots are not recorded

    sound->removeSoundEffect("shoot");
    EXPECT_FALSE(sound->play("shoot"));
}

TEST_F(SoundComponentTest, OneLoopPerFileStoppedByKeyByFileOrAll) {
    EXPECT_TRUE(sound->play("burn", true));
    EXPECT_TRUE(sound->play("burn", true));  // already burning: not stacked
    sound->playSound("sfx_burning", true);
    EXPECT_EQ(audio->started, 1);
    sound->play("wind", true);
    ASSERT_EQ(sound->getLoops().size(), 2u);

    sound->stop("burn");
    EXPECT_EQ(sound->getLoops().count("sfx_burning"), 0u);
    EXPECT_EQ(audio->plays.size(), 1u);
    sound->play("burn", true);  // may start again once stopped
    EXPECT_EQ(audio->started, 3);
    sound->stopSound("sfx_wind");
    EXPECT_EQ(sound->getLoops().size(), 1u);
    sound->play("wind", true);
    sound->stopAllSound();
    EXPECT_TRUE(sound->getLoops().empty());
    EXPECT_TRUE(audio->plays.empty());
}

TEST_F(SoundComponentTest, LoopsPauseWhileTheOwnerIsOffTheScene) {
    sound->play("burn", true);
    sound->play("shoot");
    const int loop = sound->getLoops().at("sfx_burning");
    owner->retain();
    owner->removeFromParent();
    EXPECT_TRUE(audio->plays.at(loop).paused);
    for (const auto& play : audio->plays) {
        if (play.first != loop) {
            EXPECT_FALSE(play.second.paused);  // one-shots run out on their own
        }
    }
    scene->addChild(owner);
    owner->release();
    EXPECT_FALSE(audio->plays.at(loop).paused);

    // An actor that goes takes its loops with it: nothing else could stop them afterwards.
    owner->removeFromParent();
    engine::AutoreleasePool::getInstance().clear();  // the node's last reference from its create()
    EXPECT_EQ(audio->plays.count(loop), 0u);
}

}  // namespace
