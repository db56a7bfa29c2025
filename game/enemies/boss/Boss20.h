// Boss 20, the shield-bearer: a shield up for "duration" seconds and down for "delay" seconds in
// turn, from its first frame; while it is up only head hits hurt, each as a head shot.
#pragma once

#include <string>

#include "game/enemies/EnemyAI.h"

class Boss20 : public EnemyAI {
public:
    // Track and animation that raise the shield; the skeleton slot whose box it is.
    static constexpr int kShieldTrack = 1;
    static constexpr const char* kShieldAnimation = "active_shield";
    static constexpr const char* kShieldSlot = "shield";
    static constexpr const char* kSoundShield = "shield";
    static constexpr const char* kSoundHit = "hit";

    static Boss20* create();
    // Removes a shield object still standing.
    ~Boss20() override;

    // The enemy's set-up, the sounds, initSkill(). The attack keeps no next state.
    void lazyInit() override;
    // The enemy's update; alive and not frozen: the timer runs, a run-out timer turns the shield.
    void update(float dt) override;
    // Shield down: the enemy's hit. Up: only the head (box 0) takes it, as a head shot.
    void hit(b2Fixture* fixture, const HitInfo& hit) override;
    // A shock strikes no head: nothing while the shield is up, the enemy's hit while it is down.
    void hit(const HitInfo& hit) override;
    State getSateAfterAttack() override;  // None: it holds the attack's last pose
    // The aim at once and the attack animation; the release waits for its "attack" event.
    void processAttack() override;
    // "attack" releases the shot; other events are ignored.
    void onSpineEventCallback(const std::string& eventName) override;

    // Reads "delay" (shield-down seconds) and "duration" (shield-up seconds).
    void initSkill();
    // Shield up; "active_shield" on track 1, and when it ends the shield object stands.
    void activeShield();
    // Shield down; track 1 cleared; the shield object removed.
    void deactiveShield();

    bool isShieldUp() const { return _shieldUp; }
    float getTimer() const { return _timer; }                    // seconds
    float getShieldDownTime() const { return _shieldDownTime; }  // seconds
    float getShieldUpTime() const { return _shieldUpTime; }      // seconds
    engine::Node* getShieldObject() const { return _shieldObject; }

protected:
    // "active_shield" on track 1; its end finishes the raise.
    void startRaise();
    // The raise is over: the "shield" sound and the shield object from the "shield" slot's
    // polygon, a child of the boss node.
    void finishRaise();
    void removeShieldObject();

    bool _shieldUp = false;
    float _shieldDownTime = 0.0f;  // seconds
    float _shieldUpTime = 0.0f;    // seconds
    float _timer = 0.0f;           // seconds
    // A child of the boss node, retained here too.
    engine::Node* _shieldObject = nullptr;
    // Raises of the shield so far: a completion of an older raise adds nothing.
    unsigned _raiseCount = 0;
    // "active_shield" is playing and the shield object is still to come.
    bool _raising = false;
    // Content faults are told once per boss.
    bool _warnedAnimation = false;
    bool _warnedSlot = false;
};
