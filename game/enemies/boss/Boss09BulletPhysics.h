// Boss 9's fire ball: a bullet untouched by gravity that bounces off the reflecting walls without
// loss, stops on the player, ground and shields, and goes after three player arrows strike it.
#pragma once

#include "game/battle/bullet/EnemyBulletPhysics.h"

class SoundComponent;

class Boss09BulletPhysics : public EnemyBulletPhysics {
public:
    // Player arrows it takes before it goes.
    static constexpr int kHits = 3;
    // Sound keys and files: striking ground or a wall, striking the player.
    static constexpr const char* kSoundHit = "hit";
    static constexpr const char* kSoundHitPlayer = "hit2";
    static constexpr const char* kSoundHitFile = "sfx_ball_impact_obj";
    static constexpr const char* kSoundHitPlayerFile = "sfx_ball_impact_player";

    static Boss09BulletPhysics* create();
    // Category 0x0040 (boss-9 bullet), mask 0x019D.
    Boss09BulletPhysics();

    // The arrow's initialisation, then a sound component of its own on the node.
    void lazyInit() override;
    // The arrow's flight.
    void update(float dt) override;
    // The arrow's contact; then sounds by what was struck, and a player arrow takes one hit away
    // (the last one takes the node out of its parent at once; the body goes after the step).
    void onBeginContact(b2Fixture* other, b2Contact* contact) override;
    // Against a wall the contact bounces back fully (restitution 1); no shield rule.
    void onPreSolve(b2Fixture* other, b2Contact* contact, const b2Manifold* oldManifold) override;
    // False: a ball never leaves by range.
    bool checkBulletOutOfRange() override;

    int getHitsLeft() const { return _hitsLeft; }
    SoundComponent* getSound() const { return _ownSound; }

    // Whether the last hit has taken the ball out of the scene.
    bool isRemoved() const { return _removed; }

private:
    void play(const char* key);
    // Out of its parent at once (inside the step); the body is destroyed after the step.
    void removeAtOnce();

    SoundComponent* _ownSound = nullptr;  // on the owner node, not owned
    int _hitsLeft = kHits;
    bool _removed = false;
};
