// Boss 16, the mirror mage: jumps to a random place and leaves a shooting illusion of itself at
// another; it jumps again "delay" seconds after the illusion dies, and the illusion dies with it.
#pragma once

#include "game/app/EventHandler.h"
#include "game/enemies/EnemyAI.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Value.h"

class Boss16 : public EnemyAI, public EventHandler {
public:
    // The enemy record (and name) of the illusion; it has no builder: a plain EnemyAI.
    static constexpr const char* kIllusionName = "boss_16_illusion";
    static constexpr const char* kSoundTeleport = "tele";

    static Boss16* create();
    // Attaches ACTOR_DIED.
    Boss16();
    // Detaches ACTOR_DIED and lets go of the illusion's node.
    ~Boss16() override;

    // The enemy's set-up, the boss sounds with "attack" and "tele", initSkill().
    void lazyInit() override;
    // The enemy's update; while not frozen the timer runs and a run-out timer jumps.
    void update(float dt) override;
    using EnemyAI::hit;
    // The enemy's hit; a boss brought to 0 hit points takes its illusion with it.
    void hit(b2Fixture* fixture, const HitInfo& hit) override;
    // ACTOR_DIED of the illusion: forgotten, timer := delay.
    void handleEvent(kel::Event* event) override;

    // With a "skill" record: origin (the ground node's position), places, ranges, timer := delay.
    void initSkill();
    // Two different places drawn: the boss jumps to one, the illusion appears at the other.
    // Nothing when dead; fewer than two places logs once and skips.
    void processTeleport();

    engine::Node* getIllusion() const { return _illusion; }
    float getTimer() const { return _timer; }    // seconds
    float getPeriod() const { return _period; }  // seconds
    const engine::Vec2& getOrigin() const { return _origin; }

protected:
    // Releases the illusion's node and forgets it.
    void forgetIllusion();

    engine::ValueVector _places;       // points, relative to the origin
    engine::ValueVector _angleRanges;  // degrees, per place
    engine::ValueVector _forceRanges;  // points, per place
    engine::Vec2 _origin;              // points: the ground node's position at set-up
    // The living illusion, retained here so a node freed by others never dangles; it lives in the
    // boss's parent.
    engine::Node* _illusion = nullptr;
    float _timer = 0.0f;   // seconds until the next jump; below 0 while waiting for the illusion
    float _period = 0.0f;  // seconds
    bool _warnedPlaces = false;
};
