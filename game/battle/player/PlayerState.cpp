#include "game/battle/player/PlayerState.h"

#include "platform/engine/Ref.h"

PlayerState* PlayerState::create() {
    return engine::createInitialised(new PlayerState());
}

PlayerState::PlayerState() {
    insertStateInfo(State::Idle, StateInfo{"idle", true, State::None});
    insertStateInfo(State::Attack, StateInfo{"attack", false, State::None});
    insertStateInfo(State::Drag, StateInfo{"drag", false, State::Attack});
    insertStateInfo(State::Die, StateInfo{"die", false, State::None});
}

void PlayerState::insertStateInfo(State state, const StateInfo& info) {
    _stateTable.emplace(state, info);
}

void PlayerState::lazyInit() {
    StateComponent::lazyInit();
}

void PlayerState::onEndAnimation(State state) {
    StateComponent::onEndAnimation(state);
}

void PlayerState::playerDie() {}

void PlayerState::revive() {}

void PlayerState::playSoundDead() {}

void PlayerState::setIdleAnimationIdle(bool) {}
