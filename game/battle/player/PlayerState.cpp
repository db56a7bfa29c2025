/*
 * Runs an actor through a small table of named animations, with idle as the resting state that
 * both initialisation and revival end in. playerDie stops the platform, hands the shape change to
 * the physics world and enters the die state; when that animation ends, onEndAnimation posts
 * ACTOR_DIED with the owner node. revive undoes those steps and starts idle again. The sibling
 * pointers are filled in lazyInit and may stay null, so they are tested before use.
 */
#include "game/battle/player/PlayerState.h"

#include "game/app/EventManager.h"
#include "game/app/Random.h"
#include "game/battle/Character.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/component/SpineComponent.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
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
    // A derived constructor runs after this class's, so its insertion for a state already listed
    // is ignored; changing such an entry means writing to _stateTable directly, as
    // setIdleAnimationIdle does.
    _stateTable.emplace(state, info);
}

void PlayerState::lazyInit() {
    StateComponent::lazyInit();
    engine::Node* owner = getOwner();
    if (owner != nullptr) {
        _actor = dynamic_cast<Character*>(owner);
        _physics = owner->getComponent<PlayerPhysics>();
        _config = owner->getComponent<PlayerConfig>();
        _sound = owner->getComponent<SoundComponent>();
    }
    if (_sound != nullptr) {
        _sound->setSoundEffect(kSoundDie, "sfx_diecharacter");
        _sound->setSoundEffect(kSoundRevive, "sfx_revive");
    }
    _dieSounds = {kSoundDie};
    setState(State::Idle, 0);
}

void PlayerState::onEndAnimation(State state) {
    StateComponent::onEndAnimation(state);
    if (state == State::Die) sendEvent(EventId::ACTOR_DIED, getOwner());
}

void PlayerState::playerDie() {
    // lazyInit ends by setting idle, so initialisation has to come before the die state is set, or
    // it could overwrite it.
    initComponent();
    if (isDead()) return;
    playSoundDead();
    if (_actor != nullptr) _actor->stopGroundMoving();

    if (_physics != nullptr) {
        // Shapes are not changed inside the step that may have dealt the killing hit.
        const bool removeShapes = _config != nullptr && _config->isRemoveAfterDead();
        // Held by the deferred action: the actor may be taken away before the physics step ends,
        // and the action must never touch a freed component.
        engine::RefPtr<PlayerPhysics> physics(_physics);
        auto changeShapes = [physics, removeShapes]() {
            if (removeShapes) {
                physics->removeAllShape();
            } else {
                physics->setAllShapesContact(false);
            }
        };
        GamePhysicsWorld* world = _physics->getWorld();
        if (world != nullptr) {
            world->addAction(changeShapes);
        } else {
            // Without a world there is no step to wait for, so the change runs at once.
            changeShapes();
        }
    }

    if (_actor != nullptr) _actor->clearDraw();
    setState(State::Die, 0);
}

void PlayerState::revive() {
    initComponent();
    if (_sound != nullptr) _sound->play(kSoundRevive);
    // Mirrors the choice in playerDie: shapes removed at death cannot be given contact again, so
    // contact returns just where it had been switched off.
    if (_physics != nullptr && (_config == nullptr || !_config->isRemoveAfterDead())) {
        _physics->setAllShapesContact(true);
    }
    if (_actor != nullptr) _actor->startGroundMoving();
    skeleton::SkeletonNode* body = _spine != nullptr ? _spine->getCurrentSpine() : nullptr;
    if (body != nullptr) {
        body->clearTracks();
        body->setToSetupPose();
    }
    _currentState = State::None;
    setState(State::Idle, 0);
}

// With three keys the draw is between index 1 and 2; with two it can only be 1.
void PlayerState::playSoundDead() {
    if (_sound == nullptr || _dieSounds.empty()) return;
    const int count = static_cast<int>(_dieSounds.size());
    // The first key is the plain one; with alternatives, only the alternatives are drawn.
    const int index = count == 1 ? 0 : Random::rangeInt(1, count - 1);
    _sound->play(_dieSounds[static_cast<size_t>(index)]);
}

void PlayerState::setIdleAnimationIdle(bool idle2) {
    StateInfo& idle = _stateTable[State::Idle];
    idle.animationName = idle2 ? "idle2" : "idle";
    idle.loop = true;
    if (_currentState == State::Idle) {
        // setState then finds None as the current state, so idle is entered anew with the changed
        // name. In another state the name just waits in the table and the running animation is not
        // cut off.
        _currentState = State::None;
        setState(State::Idle, 0);
    }
}
