#include "game/enemies/boss/Boss20.h"

#include "game/app/GlobalInitFunction.h"
#include "game/app/SkeletonSlotUtils.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/component/CollisionCategory.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "game/stage/ObjectManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/skeleton/TrackEntry.h"

namespace {

constexpr const char* kTag = "BOSS20";

const GlobalInitFunction registerBoss20([] {
    EnemyManager::getInstance()->addNewEnemyHandler("boss_20",
                                                    [](Character* node) { node->addComponent<Boss20>(); });
});

}  // namespace

Boss20* Boss20::create() {
    return engine::createInitialised(new Boss20());
}

Boss20::~Boss20() {
    if (_shieldObject != nullptr) _shieldObject->release();
}

void Boss20::lazyInit() {
    EnemyAI::lazyInit();
    initSkill();
    if (_sound != nullptr) _sound->setSoundEffect(kSoundShield, "sfx_boss20_shield");
    BossSetup::initSounds(*this, 20, true);
}

void Boss20::initSkill() {
    if (_enemyConfig == nullptr) return;
    const engine::ValueMap skill = _enemyConfig->getSkillData();
    _shieldDownTime = Utils::getFloat(skill, "delay");
    _shieldUpTime = Utils::getFloat(skill, "duration");
    // Without them the shield turns every frame.
    for (const char* key : {"delay", "duration"}) {
        if (!Utils::keyExist(skill, key))
            LOG_WARN(kTag, "configs/enemies.json: boss 20 has no skill setting '%s'", key);
    }
}

void Boss20::update(float dt) {
    EnemyAI::update(dt);
    if (_enemyState == nullptr || _enemyState->isDead()) return;
    // A hit flash on the same track cuts the raise short: it starts over, so the shield always
    // stands with its picture shown.
    if (_raising && _animation != nullptr) {
        skeleton::SkeletonNode* spine = _animation->getCurrentSpine();
        skeleton::TrackEntry* entry = spine != nullptr ? spine->getCurrent(kShieldTrack) : nullptr;
        if (entry == nullptr || entry->getAnimation().getName() != kShieldAnimation) startRaise();
    }
    if (_config != nullptr && _config->isFrozen()) return;
    if (_timer > 0.0f) {
        _timer -= dt;
        return;
    }
    if (_shieldUp) {
        deactiveShield();
        _timer = _shieldDownTime;
    } else {
        activeShield();
        _timer = _shieldUpTime;
    }
}

void Boss20::activeShield() {
    _shieldUp = true;
    startRaise();
}

void Boss20::startRaise() {
    _raising = true;
    const unsigned raise = ++_raiseCount;
    auto* self = this;
    const bool playing =
        _animation != nullptr && _animation->setTrackAnimation(kShieldTrack, kShieldAnimation, false, nullptr,
                                                               [self, raise](skeleton::TrackEntry&) {
                                                                   // An older raise adds nothing.
                                                                   if (raise == self->_raiseCount)
                                                                       self->finishRaise();
                                                               });
    if (!playing) {
        // A skeleton that did not load has said so already; one without the raise says it once.
        if (!_warnedAnimation && _animation != nullptr && _animation->getCurrentSpine() != nullptr) {
            LOG_WARN(kTag, "the skeleton has no animation '%s': the shield stands at once", kShieldAnimation);
            _warnedAnimation = true;
        }
        finishRaise();
    }
}

void Boss20::deactiveShield() {
    _shieldUp = false;
    _raising = false;
    if (_animation != nullptr) {
        if (skeleton::SkeletonNode* spine = _animation->getCurrentSpine()) spine->clearTrack(kShieldTrack);
    }
    removeShieldObject();
}

void Boss20::finishRaise() {
    if (!_raising || !_shieldUp) return;
    _raising = false;
    // A raise the boss did not live to finish stands no shield and makes no sound.
    if (_enemyState == nullptr || _enemyState->isDead()) return;
    if (_sound != nullptr) _sound->play(kSoundShield);
    engine::Node* owner = getOwner();
    if (owner == nullptr || _animation == nullptr || _shieldObject != nullptr) return;
    skeleton::SkeletonNode* spine = _animation->getCurrentSpine();
    skeleton::Slot* slot = spine != nullptr ? spine->findSlot(kShieldSlot) : nullptr;
    const engine::ValueVector shape =
        slot != nullptr ? Utils::getPolygonBody(slot, slot->getAttachment(), engine::Vec2(),
                                                static_cast<float>(_animation->getAnimationFaceDirection()))
                        : engine::ValueVector();
    if (shape.size() < 3) {
        // Once per boss: the shield comes up every few seconds (every other frame without "delay").
        if (!_warnedSlot)
            LOG_WARN(kTag, "no polygon in the slot '%s': the shield stops nothing", kShieldSlot);
        _warnedSlot = true;
        return;
    }
    const engine::Vec2 position = owner->getPosition();
    engine::ValueMap settings{
        {"x", engine::Value(position.x)}, {"y", engine::Value(position.y)}, {"shape", engine::Value(shape)}};
    engine::Node* shield = ObjectManager::getInstance()->newObject(settings, "");
    if (shield == nullptr) return;
    // The boss's own arrows leave from behind the shield (its bow hand is nearer than the shield's
    // face): it stops the player's arrows only.
    if (auto* ground = shield->getComponent<PhysicsGround>())
        ground->setMaskBits(CollisionCategory::kPlayerArrow);
    owner->addChild(shield);
    shield->retain();
    _shieldObject = shield;
}

void Boss20::removeShieldObject() {
    if (_shieldObject == nullptr) return;
    // Through an action: the drop may come while the world is stepping.
    _shieldObject->runAction(engine::RemoveSelf::create());
    _shieldObject->release();
    _shieldObject = nullptr;
}

void Boss20::hit(b2Fixture* fixture, const HitInfo& hit) {
    if (!_shieldUp) {
        EnemyAI::hit(fixture, hit);
        return;
    }
    // Behind the shield only the head can be reached, and every such hit counts as a head shot.
    if (_hitBoxes.empty() || fixture != _hitBoxes[0] || _config == nullptr) return;
    _struck = hit;
    _struck.hitPart = 0;
    _config->onTakeDamage(true, _struck);
    if (_sound != nullptr) _sound->play(kSoundHit);
}

void Boss20::hit(const HitInfo& hit) {
    if (!_shieldUp) EnemyAI::hit(hit);
}

State Boss20::getSateAfterAttack() {
    return State::None;
}

void Boss20::processAttack() {
    BossSetup::startEventShot(*this, _targetAngle, _shotLength, _shotVec, _attackTimer);
}

void Boss20::onSpineEventCallback(const std::string& eventName) {
    if (eventName == BossSetup::kAttackEvent) attack();
}
