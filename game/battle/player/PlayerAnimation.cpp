#include "game/battle/player/PlayerAnimation.h"

#include "platform/engine/Ref.h"

PlayerAnimation* PlayerAnimation::create() {
    return engine::createInitialised(new PlayerAnimation());
}

PlayerAnimation::~PlayerAnimation() = default;

void PlayerAnimation::setCharacterEquipment() {}
void PlayerAnimation::showEffectCrit() {}
void PlayerAnimation::showEffectHeadshot() {}
void PlayerAnimation::addEffectHeadShotAndCrit() {}
void PlayerAnimation::lazyInit() {}
void PlayerAnimation::update(float) {}
void PlayerAnimation::updateDragWeapon(float) {}

float PlayerAnimation::dragFraction(float angle) {
    if (angle > 90.0f) {
        return (270.0f - angle) / 180.0f;
    }
    if (angle < -90.0f) {
        return (angle + 90.0f) / -180.0f;
    }
    return (angle + 90.0f) / 180.0f;
}

void PlayerAnimation::setAnimationFaceDirection(int) {}
int PlayerAnimation::getAnimationFaceDirection() const {
    return 1;
}
void PlayerAnimation::clearTrackDrag() {}
void PlayerAnimation::startEffectFreezing() {}
void PlayerAnimation::endEffectFreezing() {}
void PlayerAnimation::startEffectFire() {}
void PlayerAnimation::endEffectFire() {}
void PlayerAnimation::startEffectSlow(float) {}
void PlayerAnimation::endEffectSlow() {}
void PlayerAnimation::startEffectHit() {}
void PlayerAnimation::endAllEffect() {}
void PlayerAnimation::showEffectCharge(std::function<void()> callback) {
    if (callback) {
        callback();
    }
}
void PlayerAnimation::showEffectRevive(std::function<void()> callback) {
    if (callback) {
        callback();
    }
}
void PlayerAnimation::showEffectHealing() {}

skeleton::SkeletonNode* PlayerAnimation::effectSpine(skeleton::SkeletonNode*&, const char*, int) {
    return nullptr;
}
void PlayerAnimation::playThenHide(skeleton::SkeletonNode*, const std::string&, std::function<void()>) {}
void PlayerAnimation::setBodyTrackTimeScale(float) {}
void PlayerAnimation::reshapeHitBoxes() {}
