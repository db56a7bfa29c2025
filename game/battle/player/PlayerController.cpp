/*
 * Turns calls from the battle into calls on four sibling components, which lazyInit() looks up on
 * the owner and keeps as plain pointers. The input methods do nothing until that has happened, and
 * they check the component they need, since an owner may lack it. Drawing and shooting also pass
 * through isBusy(), which reads the state and the configuration.
 */
#include "game/battle/player/PlayerController.h"

#include "game/battle/player/PlayerAnimation.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"
#include "game/battle/player/PlayerState.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

PlayerController* PlayerController::create() {
    return engine::createInitialised(new PlayerController());
}

void PlayerController::lazyInit() {
    engine::Node* owner = getOwner();
    if (owner == nullptr) return;
    _physics = owner->getComponent<PlayerPhysics>();
    _state = owner->getComponent<PlayerState>();
    _animation = owner->getComponent<PlayerAnimation>();
    _config = owner->getComponent<PlayerConfig>();
}

bool PlayerController::isBusy() const {
    // A dead player draws no bow: the touch may still be down when the killing hit lands.
    if (_state != nullptr && (_state->getCurrentState() == State::Attack || _state->isDead())) return true;
    return _config != nullptr && _config->isFrozen();
}

void PlayerController::playerDrag(const engine::Vec2& drag) {
    if (!isLazyInitDone() || _physics == nullptr || isBusy()) return;
    _physics->dragWeapon(drag, true);
}

void PlayerController::stopDrag() {
    if (!isLazyInitDone() || _animation == nullptr) return;
    // There is no isBusy() test here, so a bow pose can still be dropped when a freeze or a death
    // interrupts the drag.
    _animation->clearTrackDrag();
}

void PlayerController::playerAttack() {
    if (!isLazyInitDone() || _physics == nullptr || isBusy()) return;
    _physics->attack();
}

void PlayerController::useSupportItem(SupportItemEffect effect, float value) {
    if (!isLazyInitDone()) return;
    // Only death blocks an item: a frozen or attacking player can still heal or raise a shield.
    if (_state != nullptr && _state->isDead()) return;
    switch (effect) {
        case SupportItemEffect::HEAL_PERCENT:
            if (_config != nullptr) _config->healHPPercent(value);
            break;
        case SupportItemEffect::SHIELD:
            if (_physics != nullptr) _physics->useShield(value, -1);
            break;
        case SupportItemEffect::DOUBLE_DAMAGE:
            if (_config != nullptr) _config->doubleDamage(value);
            break;
        default:
            // The long guide line and the rest belong to the battle, not to the actor.
            break;
    }
}
