// What every boss sets up the same way: its sound files by boss number, its own death sound, the
// "appear" call, the attack state that returns to idle, and the instant aim of the event shot.
#pragma once

#include <string>

#include "platform/engine/Geometry.h"

class EnemyAI;

class BossSetup {
public:
    // Sound keys of every boss (files are "sfx_boss" + number + suffix, under sound/ingame/).
    static constexpr const char* kSoundDie = "die";
    static constexpr const char* kSoundAppear = "appear";
    static constexpr const char* kSoundAttack = "attack";
    // The skeleton event on which an event-shot boss lets its arrows go.
    static constexpr const char* kAttackEvent = "attack";

    // "sfx_boss" + the number without a leading zero ("sfx_boss9", "sfx_boss10").
    static std::string soundStem(int bossNumber);

    // The common boss sounds on the boss's SoundComponent: "die" -> stem + "_die", "appear" ->
    // stem + "_appear", and with `ownAttackSound` "attack" -> stem + "_atk" (else the enemy's
    // "attack" stays); the die list becomes ["die"]; "appear" plays once. Call it from lazyInit()
    // after EnemyAI::lazyInit() (and after the boss's own skill set-up). Keys a boss adds beyond
    // these it sets itself on the same SoundComponent. Missing components are skipped.
    static void initSounds(EnemyAI& boss, int bossNumber, bool ownAttackSound);

    // The attack state's next state becomes idle (read, change, write back), so a boss whose state
    // is -1 after its release returns to idle when the attack animation completes.
    static void setAttackNextStateIdle(EnemyAI& boss);

    // The instant aim of an event-shot boss's processAttack() (the bow is not swept): draws the
    // target angle and shot length from the configuration's ranges, shot vector :=
    // calculateBulletVec(callculateShotVec(angle)), the state becomes attack on track 0 (its
    // "attack" animation carries the release event) and the attack timer := the shot delay.
    // Pass the boss's OWN protected fields: callculateShotVec reads the shot length from the boss,
    // so `shotLength` must be that field. Call it as
    //   BossSetup::startEventShot(*this, _targetAngle, _shotLength, _shotVec, _attackTimer);
    // The boss's onSpineEventCallback(kAttackEvent) then calls attack().
    static void startEventShot(EnemyAI& boss, float& targetAngle, float& shotLength, engine::Vec2& shotVec,
                               float& attackTimer);
};
