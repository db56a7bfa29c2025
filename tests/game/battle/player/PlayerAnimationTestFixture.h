// Shared by the controller, state and animation tests: a running 1280 x 720 scene with a physics
// world, and a player actor assembled as the battle does it, wearing the archer rig of the
// animation fixtures (two hit boxes, dressing slots, two skins) and its tiny effect skeletons.
// Sounds go to a recording audio backend; warnings are captured.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/app/TempSettingsFolder.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerController.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"

// Named apart: other areas' test helpers share these plain names.
namespace animation_test {

// What the test dresses the player in; loadEquipment takes it instead of the managers' choice.
struct TestOutfit {
    AnimationInfo animation{"archer", "", false, {"head_box", "body_box"}};
    std::string bow = "bow_12";
    std::string hat = "hat_03";
    std::string bodyArmor = "armor_07";
    std::string arrow = "arrow_05";
};

// The player's configuration with its equipment given by the test, not by the progression.
class TestPlayerConfig : public PlayerConfig {
public:
    static inline TestOutfit outfit;
    static TestPlayerConfig* create() { return engine::createInitialised(new TestPlayerConfig()); }
    void loadEquipment() override {
        _animationInfo = outfit.animation;
        _weapon.id = outfit.bow;
        _weapon.speedRatio = 8.0f;
        _headArmor.id = outfit.hat;
        _bodyArmor.id = outfit.bodyArmor;
        _arrow.id = outfit.arrow;
        _hp = _maxHp = 100;
        _arrowCount = _maxArrow = 10;
    }
};

// Remembers the file of every sound played.
class RecordingAudio : public engine::AudioBackend {
public:
    int play(const std::string& fullPath, bool, float, std::function<void()>) override {
        played.push_back(fullPath.substr(fullPath.find_last_of('/') + 1));
        return static_cast<int>(played.size());
    }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    engine::AudioState getState(int) const override { return engine::AudioState::PLAYING; }
    void preload(const std::string&, std::function<void(bool)> done) override { done(true); }
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
    void shutdown() override {}

    std::vector<std::string> played;  // file names, "sfx_revive.mp3"
};

class PlayerActorTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    void SetUp() override {
        TestPlayerConfig::outfit = TestOutfit();
        for (const char* file : {"sfx_diecharacter", "sfx_revive", "sfx_frozen", "sfx_fire", "sfx_shoot",
                                 "die1", "die2", "die3", "die4"}) {
            folder.write(std::string("sound/ingame/") + file + ".mp3", "x");
        }
        TempSettingsFolder::searchIn(
            {folder.dir(), std::string(QUIVERLINE_FIXTURES_DIR) + "/battle/animation/"});
        _previousSink = engine::log::setSink(
            [this](engine::log::Level level, std::string_view tag, std::string_view line) {
                if (level >= engine::log::Level::Warn)
                    warnings.push_back(std::string(tag) + ": " + std::string(line));
            });
        auto backend = std::make_unique<RecordingAudio>();
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        SoundUtils::init();
        director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("player", engine::Size(1280, 720)));
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        spines().clear();
        world = std::make_unique<GamePhysicsWorld>();
        // The battle steps the world once per frame; so does this scene.
        scene->schedule([this](float dt) { world->update(dt); }, "physics");
        Random::setSeed(7);
    }
    void TearDown() override {
        director->reset();
        engine::AutoreleasePool::getInstance().clear();  // skeleton nodes go before their data
        world.reset();
        spines().clear();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AudioEngine::setBackend(nullptr);
        engine::log::setSink(_previousSink);
    }

    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    void frames(int n) { director->runFrames(n); }

    // The player as the battle assembles it (StateT may be a test's PlayerState), initialised by
    // one frame unless `run` is false. Without a platform: the ground is the stage objects' part.
    template <class StateT = PlayerState>
    Character* makePlayer(bool run = true, float x = 300.0f, float y = 200.0f) {
        actor = Character::create();
        actor->setEnableGroundNode(false);
        scene->addChild(actor, 1);
        physics = actor->addComponent<PlayerPhysics>();
        animation = actor->addComponent<PlayerAnimation>();
        controller = actor->addComponent<PlayerController>();
        state = actor->addComponent<StateT>();
        sound = actor->addComponent<SoundComponent>();
        config = actor->addComponent<TestPlayerConfig>();
        EXPECT_TRUE(physics && animation && controller && state && sound && config);
        config->initComponent();
        engine::ValueMap place{{"x", engine::Value(x)}, {"y", engine::Value(y)}};
        config->setAdditionalData(place);
        if (run) frames(1);
        return actor;
    }
    skeleton::SkeletonNode* body() const { return animation->getCurrentSpine(); }

    TempSettingsFolder folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    std::unique_ptr<GamePhysicsWorld> world;
    RecordingAudio* audio = nullptr;
    std::vector<std::string> warnings;

    Character* actor = nullptr;
    PlayerPhysics* physics = nullptr;
    PlayerAnimation* animation = nullptr;
    PlayerController* controller = nullptr;
    PlayerState* state = nullptr;
    SoundComponent* sound = nullptr;
    TestPlayerConfig* config = nullptr;

private:
    engine::log::Sink _previousSink;
};

}  // namespace animation_test
