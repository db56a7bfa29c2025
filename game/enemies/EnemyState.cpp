#include "game/enemies/EnemyState.h"

#include "game/app/EventManager.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/component/SpineComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace {

// Sound keys and files of an ordinary enemy's death; one of the last three plays.
constexpr const char* kDieKeys[] = {"die1", "die2", "die3", "die4"};
constexpr const char* kDieFiles[] = {"sfx_dieenemy1", "sfx_dieenemy2", "sfx_dieenemy3", "sfx_dieenemy4"};
// Key of the one-shot that takes away an actor that has no death animation to wait for.
constexpr const char* kLeaveKey = "leaveWithoutDeathAnimation";

}  // namespace

EnemyState* EnemyState::create() {
    return engine::createInitialised(new EnemyState());
}

void EnemyState::lazyInit() {
    PlayerState::lazyInit();
    _dieSounds.clear();
    for (size_t i = 0; i < 4; ++i) {
        if (_sound != nullptr) {
            _sound->setSoundEffect(kDieKeys[i], kDieFiles[i]);
        }
        _dieSounds.emplace_back(kDieKeys[i]);
    }
}

void EnemyState::onEndAnimation(State state) {
    // Not the player's: that announces the death when "die" ends, and an enemy has announced it
    // already when it died.
    StateComponent::onEndAnimation(state);
    if (state == State::Die && _actor != nullptr) {
        _actor->removeSelfAndGround();
    }
}

void EnemyState::playerDie() {
    initComponent();
    if (isDead()) {
        return;  // announced once
    }
    PlayerState::playerDie();
    if (!isDead()) {
        return;
    }
    // The actor leaves when "die" ends; a skeleton without that animation (or no skeleton) never
    // ends it, and the body would stay in the field for the rest of the battle. It leaves as if
    // the animation had ended, on the next frame (this may run inside the physics step).
    const std::string die = getAnimationName(State::Die);
    if (_actor != nullptr && (_spine == nullptr || !_spine->hasAnimation(die))) {
        if (_spine != nullptr && _spine->getCurrentSpine() != nullptr) {
            LOG_WARN("ENEMY", "'%s' has no death animation '%s'", _actor->getName().c_str(), die.c_str());
        }
        Character* actor = _actor;
        actor->scheduleOnce([actor](float) { actor->removeSelfAndGround(); }, 0.0f, kLeaveKey);
    }
    sendEvent(EventId::ACTOR_DIED, getOwner());
}

void EnemyState::setDieSfxList(const std::vector<std::string>& keys) {
    _dieSounds = keys;
}

void EnemyState::addNewState(State state, const StateInfo& info) {
    insertStateInfo(state, info);
}
