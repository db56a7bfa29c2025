// Boss 19's trooper ("boss_19_trooper"): arrives playing "active", raises its tower shield (hit box
// 1) half a second after set-up, loses it to the first arrow that strikes it (no damage, "idle2")
// and then takes hits as an ordinary enemy. It never shoots.
#pragma once

#include <memory>

#include "game/enemies/EnemyAI.h"

class Boss19Trooper : public EnemyAI {
public:
    static constexpr const char* kEnemyName = "boss_19_trooper";
    // Seconds from set-up to the shield box colliding.
    static constexpr float kShieldDelay = 0.5f;
    // The arrival animation, the idle without the shield, and the key of the next-frame one-shot
    // that lets arrows stick again.
    static constexpr const char* kActiveAnimation = "active";
    static constexpr const char* kIdleWithoutShield = "idle2";
    static constexpr const char* kStickKey = "setStick";
    // Sound files of its "die" and "appear".
    static constexpr const char* kDieSound = "sfx_mini_die";
    static constexpr const char* kAppearSound = "sfx_mini_active";

    static Boss19Trooper* create();
    ~Boss19Trooper() override;

    // The enemy's set-up; shield fixture := hit box 1; "active" then idle; the shield box touches
    // nothing until kShieldDelay; arrows do not stick; its sounds; "appear".
    void lazyInit() override;
    // The shield box: no damage, the shield goes and the arrows shown in it drop. Other boxes: the
    // enemy's hit. Runs inside the physics step.
    void hit(b2Fixture* fixture, const HitInfo& hit) override;
    // A shock while the shield is raised meets the shield as an arrow would; before it is raised or
    // once it has fallen, the enemy's hit.
    void hit(const HitInfo& hit) override;
    engine::Vec2 getLightingEffectOffset() override;  // (0, 0)
    // Never shoots: attack timer := shot delay.
    void processAttack() override;
    // Forgets the shield fixture with the others.
    void removeAllShape() override;

    // After the current physics step: the shield box's category becomes 0x0002 (arrows strike it)
    // or 0 (nothing touches it); its mask stays.
    void setShieldContact(bool on);
    // Idle plays "idle2" from now on (restarted at once); arrows stick again from the next frame.
    void removeShield();

    b2Fixture* getShieldFixture() const { return _shieldFixture; }
    bool hasShield() const { return !_shieldLost; }

protected:
    // The raised shield takes a blow: no damage, the shield goes, the arrows shown in it drop.
    void loseShieldToBlow();
    // The fixture is still one of this body's.
    bool ownsFixture(const b2Fixture* fixture) const;

    b2Fixture* _shieldFixture = nullptr;  // one of the hit boxes; null without a second one
    bool _shieldLost = false;
    bool _shieldRaised = false;  // its box collides (from kShieldDelay on, until it is lost)
    // Cleared when this component goes: queued world actions and animation callbacks check it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
