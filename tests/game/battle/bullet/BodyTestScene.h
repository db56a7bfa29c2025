// Shared by the body and arrow tests: a running 1280 x 720 scene whose physics world steps once per
// frame (as the battle's does), a dummy actor assembled the battle's way on the body fixtures' rig
// (head, body, a flat box that makes no polygon, and an arm that swings), arrow sprite frames made
// in memory, stage objects made by hand, and recorders for sounds, vibration, events and warnings.
#pragma once

#include <gtest/gtest.h>

#include "game/battle/support/BattleTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/EventHandler.h"
#include "game/app/EventManager.h"
#include "game/app/Random.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/app/TempSettingsFolder.h"
#include "game/battle/Character.h"
#include "game/battle/bullet/EnemyBulletPhysics.h"
#include "game/battle/bullet/PlayerBulletPhysics.h"
#include "game/battle/component/ConfigComponent.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerController.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Device.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"
#include "platform/engine/support/LogCapture.h"

// What the dummy carries; loadEquipment takes it instead of the progression's choice.
struct BodyOutfit {
    AnimationInfo animation{"dummy", "", false, {"head_box", "body_box", "flat_box", "arm_box"}};
    WeaponInfo weapon;
    ArrowInfo arrow;
    int damage = 10;
    int arrows = 20;
    engine::ValueMap data;  // laid into the configuration like the character file's defaults

    BodyOutfit() {
        weapon.speedRatio = 8.0f;
        arrow.id = "arrow_01";
        arrow.bulletShape = {{-20, -2}, {20, -2}, {20, 2}, {-20, 2}};
    }
};

class BodyTestConfig : public PlayerConfig {
public:
    static inline BodyOutfit outfit;
    static BodyTestConfig* create() { return engine::createInitialised(new BodyTestConfig()); }
    void loadEquipment() override {
        _data = outfit.data;
        _animationInfo = outfit.animation;
        _weapon = outfit.weapon;
        _arrow = outfit.arrow;
        _attack = _currentAttack = _baseAttack = outfit.damage;
        _hp = _maxHp = 100;
        _arrowCount = _maxArrow = outfit.arrows;
        _hitInfo.damage = outfit.damage;
        _hitInfo.allowStick = _arrow.allowStick;
        _hitInfo.owner = this;
    }
};

using RecordingSounds = battle_test::RecordingAudio;

class RecordingDevice : public engine::DeviceBackend {
public:
    void setKeepScreenOn(bool) override {}
    void vibrate(float seconds) override { vibrations.push_back(seconds); }
    bool openURL(const std::string&) override { return false; }
    std::string getLanguageCode() const override { return "en"; }

    std::vector<float> vibrations;  // seconds
};

// Counts ARROWS_CHANGED.
class ArrowEvents : public EventHandler {
public:
    ArrowEvents() { attachEvent(EventId::ARROWS_CHANGED, *this); }
    ~ArrowEvents() override { detachEvent(EventId::ARROWS_CHANGED, *this); }
    void handleEvent(kel::Event*) override { ++count; }
    int count = 0;
};

class BodyTestScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // seconds

    void SetUp() override {
        BodyTestConfig::outfit = BodyOutfit();
        folder.write("sound/ingame/sfx_shoot.mp3", "x");
        TempSettingsFolder::searchIn({folder.dir(), std::string(QUIVERLINE_FIXTURES_DIR) + "/battle/body/"});
        auto sounds = std::make_unique<RecordingSounds>();
        audio = sounds.get();
        engine::AudioEngine::setBackend(std::move(sounds));
        auto device = std::make_unique<RecordingDevice>();
        vibration = device.get();
        engine::Device::setBackend(std::move(device));
        SoundUtils::init();
        SoundUtils::setSoundOn(true);
        SoundUtils::setVibrateOn(true);
        director = engine::Director::getInstance();
        scene = battle_test::startHeadlessScene(director, "body");
        spines().clear();
        ObjectManager::getInstance()->clearObjectData();
        world = std::make_unique<GamePhysicsWorld>();
        scene->schedule([this](float dt) { world->update(dt); }, "physics");
        Random::setSeed(7);
        addArrowFrame("arrow_01", 40, 8);
    }
    void TearDown() override {
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
        world.reset();
        spines().clear();
        ObjectManager::getInstance()->clearObjectData();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AudioEngine::setBackend(nullptr);
        engine::Device::setBackend(nullptr);
    }

    static SpineManager& spines() { return *Singleton<SpineManager>::_singleton; }
    void frames(int n) { director->runFrames(n); }
    // Frames covering `seconds`.
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A plain white sprite frame of that size (points), as the battle's sheet would give.
    static void addArrowFrame(const std::string& name, int width, int height) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 255);
        engine::Texture2D* texture = engine::Texture2D::createWithData(std::move(rgba), width, height);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture), name);
    }

    // The dummy as the battle assembles an actor; initialised by one frame unless `run` is false.
    // Ground off unless the outfit's data says otherwise through `withGround`.
    Character* makeActor(float x = 300.0f, float y = 200.0f, bool runFrame = true, bool withGround = false) {
        actor = Character::create();
        if (!withGround) actor->setEnableGroundNode(false);
        scene->addChild(actor, 1);
        physics = actor->addComponent<PlayerPhysics>();
        animation = actor->addComponent<PlayerAnimation>();
        controller = actor->addComponent<PlayerController>();
        state = actor->addComponent<PlayerState>();
        sound = actor->addComponent<SoundComponent>();
        config = actor->addComponent<BodyTestConfig>();
        EXPECT_TRUE(physics && animation && controller && state && sound && config);
        config->initComponent();
        config->setAdditionalData(engine::ValueMap{{"x", engine::Value(x)}, {"y", engine::Value(y)}});
        if (runFrame) frames(1);
        return actor;
    }

    // An arrow node at `position` (scene space) flying at `velocity` (points per second), by default
    // without gravity, carrying a component of type T; in the scene, initialised on the next frame.
    template <class T = PlayerBulletPhysics>
    T* makeArrow(const engine::Vec2& position, const engine::Vec2& velocity, float gravity = 0.0f,
                 int damage = 10) {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        node->setContentSize(engine::Size(40, 8));
        T* bullet = node->addComponent<T>();
        bullet->setImageName("arrow_01");
        bullet->setPolygon({{-20, -2}, {20, -2}, {20, 2}, {-20, 2}}, 1);
        bullet->setLaunchVelocity(velocity);
        bullet->setGravityOverride(gravity);
        HitInfo hit;
        hit.damage = damage;
        bullet->setHitInfo(hit);
        scene->addChild(node);
        return bullet;
    }

    // A stage object of that kind made by the object manager from `settings`, placed in the scene.
    template <class T>
    T* makeObject(const engine::ValueMap& settings, const std::string& name, engine::Node* parent = nullptr) {
        engine::Node* node = ObjectManager::getInstance()->newObject(settings, name);
        (parent != nullptr ? parent : static_cast<engine::Node*>(scene))->addChild(node);
        T* object = node->getComponent<T>();
        EXPECT_NE(object, nullptr);
        object->initComponent();
        return object;
    }

    size_t countSounds(const std::string& file) const {
        size_t n = 0;
        for (const std::string& played : audio->played) n += played == file ? 1 : 0;
        return n;
    }

    TempSettingsFolder folder;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    std::unique_ptr<GamePhysicsWorld> world;
    RecordingSounds* audio = nullptr;
    RecordingDevice* vibration = nullptr;
    LogCapture _warningLog{engine::log::Level::Warn};
    std::vector<std::string>& warnings = _warningLog.lines;  // "TAG: message", warnings and errors

    Character* actor = nullptr;
    PlayerPhysics* physics = nullptr;
    PlayerAnimation* animation = nullptr;
    PlayerController* controller = nullptr;
    PlayerState* state = nullptr;
    SoundComponent* sound = nullptr;
    BodyTestConfig* config = nullptr;

private:
};
