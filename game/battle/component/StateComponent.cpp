#include "game/battle/component/StateComponent.h"

#include "game/battle/component/SpineComponent.h"
#include "platform/engine/Node.h"

namespace {

// Takes `node` out of its parent without freeing it under the caller: whoever called us (a skeleton
// update, a scheduler tick, a component further down the stack) may still be using it. The last
// reference goes with the frame's autorelease drain.
void removeNodeSafely(engine::Node* node) {
    node->retain();
    node->removeFromParent();
    node->autorelease();
}

}  // namespace

StateComponent* StateComponent::create() {
    return engine::createInitialised(new StateComponent());
}

void StateComponent::lazyInit() {
    _spine = getOwner() != nullptr ? getOwner()->getComponent<SpineComponent>() : nullptr;
    if (_spine != nullptr) _spine->initComponent();
}

void StateComponent::setState(State state, int track) {
    if (state == _currentState || isDead()) return;
    setNewState(state, track);
}

void StateComponent::setStateInfo(State state, const StateInfo& info) {
    _stateTable[state] = info;
}

void StateComponent::removeStateInfo(State state) {
    _stateTable.erase(state);
}

StateInfo StateComponent::getStateInfo(State state) {
    auto it = _stateTable.find(state);
    return it != _stateTable.end() ? it->second : StateInfo();
}

bool StateComponent::isDead() {
    return ::isDead(_currentState);
}

std::string StateComponent::getAnimationName(State state) {
    auto it = _stateTable.find(state);
    return it != _stateTable.end() ? it->second.animationName : std::string();
}

void StateComponent::setNewState(State state, int track) {
    _currentState = state;
    if (state == State::Remove) {
        if (getOwner() != nullptr) removeNodeSafely(getOwner());
        return;
    }
    auto it = _stateTable.find(state);
    if (it == _stateTable.end()) return;
    const std::string& name = it->second.animationName;
    if (name.empty() || _spine == nullptr || !_spine->hasAnimation(name)) return;

    // Held retained by the skeleton's listeners: they may outlive the component's place on its node
    // (removeComponent), and must never point at freed memory.
    engine::RefPtr<StateComponent> self(this);
    _spine->setTrackAnimation(
        track, name, it->second.loop,
        [self](skeleton::TrackEntry&, const skeleton::Event& event) {
            if (self->getOwner() != nullptr) self->onEvent(event.getName());
        },
        [self, state](skeleton::TrackEntry&) {
            if (self->getOwner() != nullptr) self->handleAnimationComplete(state);
        },
        _timeScale);
}

void StateComponent::onEvent(const std::string& eventName) {
    if (_onEventCallback) _onEventCallback(eventName);
}

void StateComponent::onEndAnimation(State state) {
    if (_onEndAnimation) _onEndAnimation(state);
}

void StateComponent::handleAnimationComplete(State state) {
    onEndAnimation(state);
    // The callback may have removed the owner (a remove state) or this component.
    engine::Node* owner = getOwner();
    if (owner == nullptr) return;
    const StateInfo info = getStateInfo(state);
    if (info.loop || info.nextState == State::None) return;
    if (info.nextState != State::Remove || _currentState == State::Remove) {
        setState(info.nextState, 0);
        return;
    }
    // Reads remove at once; the node goes on the next frame, after this skeleton update is over.
    _currentState = State::Remove;
    owner->scheduleOnce([owner](float) { removeNodeSafely(owner); }, 0.0f, kRemoveKey);
}
