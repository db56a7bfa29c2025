// Boss 17, the drone master: sends one drone at a time from its launch bay to one of its posts;
// the next drone comes "delay" seconds after the last one died, and the drone dies with the boss.
#pragma once

#include "game/app/EventHandler.h"
#include "game/enemies/EnemyAI.h"
#include "platform/engine/Value.h"

class Boss17 : public EnemyAI, public EventHandler {
public:
    // The enemy record (and builder) of the drone.
    static constexpr const char* kDroneName = "boss_17_drone";

    static Boss17* create();
    // Attaches ACTOR_DIED.
    Boss17();
    // Detaches ACTOR_DIED and lets go of the drone's node.
    ~Boss17() override;

    // The enemy's set-up, the boss sounds with "attack", initSkill().
    void lazyInit() override;
    // The enemy's update; while not frozen the timer runs and a run-out timer sends a drone.
    void update(float dt) override;
    using EnemyAI::hit;
    // The enemy's hit; a boss brought to 0 hit points takes its drone with it.
    void hit(b2Fixture* fixture, const HitInfo& hit) override;
    // ACTOR_DIED of the drone: forgotten, timer := delay.
    void handleEvent(kel::Event* event) override;

    // Reads "delay", "drone_pos", "angle_range_list", "force_range_list"; timer := delay.
    void initSkill();
    // A drone for a random post, starting at the boss arrow's offset from the ground node. Nothing
    // when dead; without posts logs once and skips.
    void createDrone();

    engine::Node* getDrone() const { return _drone; }
    float getTimer() const { return _timer; }    // seconds
    float getPeriod() const { return _period; }  // seconds

protected:
    void forgetDrone();

    engine::ValueVector _posts;        // points, relative to the ground node
    engine::ValueVector _angleRanges;  // degrees, per post
    engine::ValueVector _forceRanges;  // points, per post
    // The living drone, retained here so a node freed by others never dangles; it lives in the
    // boss's parent.
    engine::Node* _drone = nullptr;
    float _timer = 0.0f;   // seconds until the next drone; 0 or below while one lives
    float _period = 0.0f;  // seconds
    bool _warnedPosts = false;
};
