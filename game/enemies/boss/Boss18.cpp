#include "game/enemies/boss/Boss18.h"

#include <cstdio>

#include "game/app/GlobalInitFunction.h"
#include "game/app/Utils.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/player/PlayerAnimation.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/boss/BossSetup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

constexpr const char* kTag = "BOSS18";

const GlobalInitFunction registerBoss18([] {
    EnemyManager::getInstance()->addNewEnemyHandler("boss_18",
                                                    [](Character* node) { node->addComponent<Boss18>(); });
});

}  // namespace

Boss18* Boss18::create() {
    return engine::createInitialised(new Boss18());
}

void Boss18::lazyInit() {
    EnemyAI::lazyInit();
    BossSetup::setAttackNextStateIdle(*this);
    initSkill();
    if (_sound != nullptr) {
        _sound->setSoundEffect(kSoundArmorUp, "sfx_armor_appear");
        _sound->setSoundEffect(kSoundArmorBreak, "sfx_armor_impact");
    }
    BossSetup::initSounds(*this, 18, true);
}

void Boss18::initSkill() {
    if (_enemyConfig != nullptr) {
        const engine::ValueMap skill = _enemyConfig->getSkillData();
        _regrowthDelay = Utils::getFloat(skill, "delay");
        // A delay of 0 never starts the regrowth: the armour, once broken, stays broken.
        if (!Utils::keyExist(skill, "delay"))
            LOG_WARN(kTag, "configs/enemies.json: boss 18 has no skill setting 'delay'");
    }
    // The plates appear.
    playArmour(kFirstArmorTrack, kRegrowAnimation);
}

bool Boss18::playArmour(int track, const char* name, std::function<void(skeleton::TrackEntry&)> onComplete) {
    if (_animation == nullptr) return false;
    if (_animation->setTrackAnimation(track, name, false, nullptr, std::move(onComplete))) return true;
    // A skeleton that did not load has said so already; one that lacks the armour says it once.
    if (!_warnedAnimation && _animation->getCurrentSpine() != nullptr) {
        LOG_WARN(kTag, "the skeleton has no animation '%s': the armour is not shown", name);
        _warnedAnimation = true;
    }
    return false;
}

void Boss18::update(float dt) {
    EnemyAI::update(dt);
    if (_regrowthTimer <= 0.0f || (_config != nullptr && _config->isFrozen())) return;
    _regrowthTimer -= dt;
    if (_regrowthTimer <= 0.0f) recoverShield();
}

void Boss18::hit(b2Fixture* fixture, const HitInfo& hit) {
    // The hit that breaks the last layer is absorbed as well: from full armour, five hits do no
    // damage and the sixth is the first to reach the base class.
    if (_layers > 0) {
        // The armour takes the hit, wherever it struck.
        breakShield();
        return;
    }
    EnemyAI::hit(fixture, hit);
}

void Boss18::hit(const HitInfo& hit) {
    if (_layers > 0) {
        breakShield();
        return;
    }
    EnemyAI::hit(hit);
}

void Boss18::breakShield() {
    if (_layers <= 0) return;
    if (_sound != nullptr) _sound->play(kSoundArmorBreak);
    char name[16];
    std::snprintf(name, sizeof(name), kArmorAnimationFormat, _layers);
    // Name and track both use the count before it drops: with 5 layers left "armor_5" plays on
    // track 6, with 1 left "armor_1" plays on track 2.
    playArmour(_layers + 1, name);
    --_layers;
    if (_layers == 0) _regrowthTimer = _regrowthDelay;
}

void Boss18::recoverShield() {
    if (_enemyState == nullptr || _enemyState->isDead()) return;
    clearShieldTracks();
    if (_sound != nullptr) _sound->play(kSoundArmorUp);
    auto* self = this;
    // The counter stays at 0 while the plates grow, so hits in that time still do damage.
    const bool growing = playArmour(kFirstArmorTrack, kRegrowAnimation,
                                    [self](skeleton::TrackEntry&) { self->_layers = kMaxLayers; });
    // Without the animation there is nothing to wait for.
    if (!growing) _layers = kMaxLayers;
}

void Boss18::clearShieldTracks() {
    if (_animation == nullptr) return;
    skeleton::SkeletonNode* spine = _animation->getCurrentSpine();
    if (spine == nullptr) return;
    // The last track is 2 + 5 - 1 = 6, the one the outermost layer breaks on. Clearing them first
    // keeps old break animations from lingering beside the regrowth on track 2.
    for (int track = kFirstArmorTrack; track <= kFirstArmorTrack + kMaxLayers - 1; ++track)
        spine->clearTrack(track);
}

State Boss18::getSateAfterAttack() {
    return State::None;
}

void Boss18::processAttack() {
    BossSetup::startEventShot(*this, _targetAngle, _shotLength, _shotVec, _attackTimer);
}

void Boss18::onSpineEventCallback(const std::string& eventName) {
    if (eventName == BossSetup::kAttackEvent) attack();
}
