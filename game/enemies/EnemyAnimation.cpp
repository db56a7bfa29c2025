/*
 * Dresses an enemy's skeleton and decides when its hit labels may appear. _actor is set before the
 * base initialises, and both show methods ask it whether the ground is enabled before passing on
 * to the player's version. With no actor that test is skipped and the player's version runs.
 */
#include "game/enemies/EnemyAnimation.h"

#include "game/battle/Character.h"
#include "game/enemies/EnemyConfig.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/SkeletonNode.h"

EnemyAnimation* EnemyAnimation::create() {
    return engine::createInitialised(new EnemyAnimation());
}

void EnemyAnimation::lazyInit() {
    // Known before the base builds the labels and dresses the skeleton.
    _actor = dynamic_cast<Character*>(getOwner());
    PlayerAnimation::lazyInit();
}

void EnemyAnimation::setCharacterEquipment() {
    skeleton::SkeletonNode* body = getCurrentSpine();
    if (body == nullptr) {
        return;
    }
    const auto* config = dynamic_cast<const EnemyConfig*>(_config);
    if (config != nullptr && config->isBoss()) {
        return;  // a boss shows the skin of its record
    }
    // Reached also when _config is missing or is not an EnemyConfig, so the default skin is the
    // fallback.
    body->setSkin(kDefaultSkin);
}

void EnemyAnimation::showEffectCrit() {
    if (_actor != nullptr && !_actor->isGroundEnabled()) {
        return;
    }
    PlayerAnimation::showEffectCrit();
}

void EnemyAnimation::showEffectHeadshot() {
    if (_actor != nullptr && !_actor->isGroundEnabled()) {
        return;
    }
    PlayerAnimation::showEffectHeadshot();
}

void EnemyAnimation::addEffectHeadShotAndCrit() {
    // Both labels get the same point, and a label whose skeleton could not be had is skipped.
    const engine::Vec2 at = _effectOffset + kLabelOffset;
    if (skeleton::SkeletonNode* label = effectSpine(Effect::Headshot, kHeadshotLabel, kLabelZOrder)) {
        label->setPosition(at);
    }
    if (skeleton::SkeletonNode* label = effectSpine(Effect::Crit, kCritLabel, kLabelZOrder)) {
        label->setPosition(at);
    }
}
