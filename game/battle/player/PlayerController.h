// The player's touch controller: passes the battle's drag, release and support items on to the
// body, the animation and the configuration, and ignores them while attacking, frozen or dead.
#pragma once

#include "game/battle/component/BaseComponent.h"
#include "game/meta/SupportItemEffect.h"
#include "platform/engine/Geometry.h"

class PlayerPhysics;
class PlayerState;
class PlayerAnimation;
class PlayerConfig;

class PlayerController : public BaseComponent {
public:
    static constexpr const char* kName = "ControllerComponent";

    // New, initialised and autoreleased; null on failure.
    static PlayerController* create();

    // Finds the body, state, animation and configuration on the owner.
    void lazyInit() override;

    // The drag vector (points) of the current touch move: the body's dragWeapon(drag, true), unless
    // the player is attacking, frozen or dead.
    void playerDrag(const engine::Vec2& drag);
    // A drag abandoned: the bow pose is dropped.
    void stopDrag();
    // The touch released: the body shoots, unless the player is attacking, frozen or dead.
    void playerAttack();
    // Heal (value percent of the maximum), shield (value seconds) or double damage (value
    // seconds); ignored while dead and for the other effects.
    void useSupportItem(SupportItemEffect effect, float value);

private:
    // Attacking, frozen or dead: the bow is not to be drawn nor released now.
    bool isBusy() const;

    PlayerPhysics* _physics = nullptr;
    PlayerState* _state = nullptr;
    PlayerAnimation* _animation = nullptr;
    PlayerConfig* _config = nullptr;
};
