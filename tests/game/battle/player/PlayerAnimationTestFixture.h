// Shared by the controller, state and animation tests: a running 1280 x 720 scene with a physics
// world, and a player actor assembled as the battle does it, wearing the archer rig of the
// animation fixtures (two hit boxes, dressing slots, two skins) and its tiny effect skeletons.
// Sounds go to a recording audio backend; warnings are captured.
#pragma once

#include <gtest/gtest.h>

#include "game/battle/support/BattleTestSupport.h"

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
#include "platform/engine/support/LogCapture.h"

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

using battle_test::RecordingAudio;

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
        auto backend = std::make_unique<RecordingAudio>();
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        SoundUtils::init();
        director = engine::Director::getInstance();
        scene = battle_test::startHeadlessScene(director, "player");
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
    LogCapture _warningLog{engine::log::Level::Warn};
    std::vector<std::string>& warnings = _warningLog.lines;  // "TAG: message", warnings and errors

    Character* actor = nullptr;
    PlayerPhysics* physics = nullptr;
    PlayerAnimation* animation = nullptr;
    PlayerController* controller = nullptr;
    PlayerState* state = nullptr;
    SoundComponent* sound = nullptr;
    TestPlayerConfig* config = nullptr;

private:
};

}  // namespace animation_test
