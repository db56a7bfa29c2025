// Boss 7 ("boss_07"), the archer with a second bow: every "delay" seconds its next release uses the
// second bow's arrows per shot, spread and charge (at the main bow's launch speed), once.
#pragma once

#include "game/enemies/EnemyAI.h"
#include "game/meta/WeaponInfo.h"

class Boss7 : public EnemyAI {
public:
    static constexpr int kBossNumber = 7;
    static constexpr const char* kEnemyName = "boss_07";

    static Boss7* create();

    // The enemy's set-up, initSkill(), the boss sounds.
    void lazyInit() override;
    // The enemy's update; then the period timer (it runs while frozen too): run out, it restarts
    // and, unless a shot is under way, the second bow is armed for the next release.
    void update(float dt) override;
    // After the last arrow of a release: an armed second bow gives way to the main bow again.
    void onEndAttack() override;

    // Main bow := the configuration's bow; second bow := the skill's "second_bow" with the main
    // bow's speedRatio; period and period timer := "delay" (seconds).
    void initSkill();

    float getPeriod() const { return _period; }            // seconds
    float getPeriodTimer() const { return _periodTimer; }  // seconds
    bool isSecondBowArmed() const { return _secondBowArmed; }
    const WeaponInfo& getMainBow() const { return _mainBow; }
    const WeaponInfo& getSecondBow() const { return _secondBow; }

protected:
    // The configuration's bow becomes `bow` (the hit template, and so the damage, stays).
    void useBow(const WeaponInfo& bow);

    float _period = 0.0f;       // seconds
    float _periodTimer = 0.0f;  // seconds
    bool _secondBowArmed = false;
    WeaponInfo _mainBow;
    WeaponInfo _secondBow;
};
