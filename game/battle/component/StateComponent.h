// The actor's state machine: a table of what each state plays, the current state, and the step to
// the next state when a non-looping animation ends (remove takes the node away one frame later).
// The family base of PlayerState and EnemyState.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/battle/component/BaseComponent.h"
#include "game/battle/component/State.h"
#include "game/battle/component/StateInfo.h"

class SpineComponent;

class StateComponent : public BaseComponent {
public:
    static constexpr const char* kName = "StateComponent";
    // Key of the zero-delay one-shot on the owner that removes it after a state ended in remove.
    static constexpr const char* kRemoveKey = "remove";
    using EndAnimationCallback = std::function<void(State)>;
    using EventCallback = std::function<void(const std::string& eventName)>;

    static StateComponent* create();

    // Nothing when `state` is the current one or the actor is dead; else setNewState.
    virtual void setState(State state, int track = 0);
    // Inserts or overwrites the state's entry.
    virtual void setStateInfo(State state, const StateInfo& info);
    virtual void removeStateInfo(State state);
    // A copy of the entry, or a default one.
    virtual StateInfo getStateInfo(State state);
    // The current state is die or remove.
    virtual bool isDead();
    // The entry's animation name, or "".
    virtual std::string getAnimationName(State state);
    // Makes `state` current unconditionally and starts its animation on `track`.
    virtual void setNewState(State state, int track = 0);
    // An animation event of the current skeleton: calls the on-event callback when set.
    virtual void onEvent(const std::string& eventName);
    // The animation of `state` completed: calls the on-end-animation callback when set.
    virtual void onEndAnimation(State state);

    // Looks up the actor's SpineComponent (initialising it first).
    void lazyInit() override;

    State getCurrentState() const { return _currentState; }
    // Speed given to every animation this component starts (1 = normal).
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }
    SpineComponent* getSpine() const { return _spine; }
    const std::map<State, StateInfo>& getStateTable() const { return _stateTable; }
    void setOnEndAnimationCallback(EndAnimationCallback callback) { _onEndAnimation = std::move(callback); }
    void setOnEventCallback(EventCallback callback) { _onEventCallback = std::move(callback); }

protected:
    // The completion of `state`'s animation: callbacks, then the next state.
    void handleAnimationComplete(State state);

    float _timeScale = 1.0f;
    State _currentState = State::None;
    SpineComponent* _spine = nullptr;  // not owned
    std::map<State, StateInfo> _stateTable;
    EndAnimationCallback _onEndAnimation;
    EventCallback _onEventCallback;
};
