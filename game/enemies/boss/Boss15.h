// Boss 15, the teleporting mage: every "delay" seconds it jumps, with its platform, to the next of
// its places (relative to where its ground stood at set-up) and takes that place's shot ranges.
#pragma once

#include <string>

#include "game/enemies/EnemyAI.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Value.h"

class EnemyConfig;

class Boss15 : public EnemyAI {
public:
    // Seconds after a jump during which arrows that strike the boss do not stick.
    static constexpr float kNoStickSeconds = 0.1f;
    // Key of that one-shot on the boss node.
    static constexpr const char* kNoStickKey = "delay";
    // Sound key (and file) of a jump.
    static constexpr const char* kSoundTeleport = "tele";
    static constexpr const char* kTeleportFile = "sfx_boss15_tele";

    static Boss15* create();

    // The enemy's set-up, the places and ranges, the boss sounds.
    void lazyInit() override;
    // The enemy's update; the jump timer counts always, the jump waits while frozen.
    void update(float dt) override;

    // Reads "teleport_pos", "angle_range_list", "force_range_list", "delay"; timer := delay;
    // origin := the ground node's position.
    void initTeleport();
    // The jump to the current place (nothing when dead or without places), then the next index.
    void processTeleport();

    // Shared with boss 16: the ground node (and the actor standing on it) moves to `position`
    // (points, the ground's parent space), and arrows do not stick for kNoStickSeconds.
    static void moveWithGround(EnemyAI* boss, engine::Node* groundNode, const engine::Vec2& position);
    // Entry `index` of each list, when the list has it, becomes the shot angle / force range.
    static void applyRanges(EnemyConfig* config, const engine::ValueVector& angleRanges,
                            const engine::ValueVector& forceRanges, size_t index);

    int getPlaceIndex() const { return _placeIndex; }
    float getTimer() const { return _timer; }    // seconds
    float getPeriod() const { return _period; }  // seconds
    const engine::Vec2& getOrigin() const { return _origin; }

protected:
    int _placeIndex = 0;
    float _period = 0.0f;              // seconds
    float _timer = 0.0f;               // seconds until the next jump
    engine::Vec2 _origin;              // points: the ground node's position at set-up
    engine::ValueVector _places;       // points, relative to the origin
    engine::ValueVector _angleRanges;  // one range per place (degrees)
    engine::ValueVector _forceRanges;  // one range per place (points)
};
