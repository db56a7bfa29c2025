// Boss 19 ("boss_19"), the summoner: aims at once and lets two fire balls go on its "attack" event;
// summons one shielded trooper at a time at a random place beside its ground, the next "delay"
// seconds after the last one died; the trooper dies with the boss.
#pragma once

#include <memory>

#include "game/app/EventHandler.h"
#include "game/enemies/EnemyAI.h"
#include "platform/engine/Value.h"

namespace engine {
class Node;
}  // namespace engine

class Boss19 : public EnemyAI, public EventHandler {
public:
    static constexpr int kBossNumber = 19;
    static constexpr const char* kEnemyName = "boss_19";
    // The enemy record (and builder) of the trooper.
    static constexpr const char* kTrooperName = "boss_19_trooper";
    // The fire ball's skeleton, its animation and where it sits in the bullet node (points).
    static constexpr const char* kFireBallSkeleton = "fire_ball_02";
    static constexpr const char* kFireBallAnimation = "effect";
    static constexpr float kFireBallX = -7.0f;
    static constexpr float kFireBallY = 3.0f;
    // The summon gesture.
    static constexpr const char* kSummonAnimation = "active";

    static Boss19* create();
    // Attaches ACTOR_DIED.
    Boss19();
    // Detaches ACTOR_DIED and lets go of the trooper's node (it lives on in the boss's parent).
    ~Boss19() override;

    // The enemy's set-up, initSkill(), the boss sounds with "attack", attack state -> idle.
    void lazyInit() override;
    // The enemy's update; then, unfrozen, the summon timer runs and a run-out timer summons.
    void update(float dt) override;
    using EnemyAI::hit;
    // The enemy's hit; a boss brought to 0 hit points takes its trooper with it.
    void hit(b2Fixture* fixture, const HitInfo& hit) override;
    State getSateAfterAttack() override;  // -1: the attack animation plays on
    // A fire ball ("fire_ball_02") with an enemy bullet that falls like an arrow and never sticks.
    engine::Node* createBullet(const engine::Vec2& velocity) override;
    // The instant aim, the attack animation, timer := shot delay. Nothing while summoning.
    void processAttack() override;
    // "attack" lets the shot go; other events are ignored.
    void onSpineEventCallback(const std::string& eventName) override;
    // ACTOR_DIED of the trooper: forgotten, summon timer := delay. Of the boss itself: the trooper
    // dies too (whatever killed the boss).
    void handleEvent(kel::Event* event) override;

    // Reads "tropper_pos" (points, relative to the ground node) and "delay" (seconds); summon
    // timer := delay.
    void initSkill();
    // The summon gesture and a trooper at a random place. Waits (tries again next frame) while a
    // shot is under way; nothing when dead; without places logs once and never summons.
    void createTrooper();

    bool isSummoning() const { return _summoning; }
    engine::Node* getTrooper() const { return _trooper; }
    float getSummonTimer() const { return _summonTimer; }  // seconds
    float getSummonDelay() const { return _summonDelay; }  // seconds
    const engine::ValueVector& getTrooperPositions() const { return _trooperPositions; }

protected:
    // Lets go of the trooper and restarts the summon timer.
    void forgetTrooper();
    // Track 0 of the current skeleton plays the summon gesture.
    bool isPlayingSummon() const;

    bool _summoning = false;
    engine::ValueVector _trooperPositions;  // points, relative to the boss's ground node
    // The living trooper, retained here so a node freed by others never dangles; it lives in the
    // boss's parent.
    engine::Node* _trooper = nullptr;
    float _summonTimer = 0.0f;  // seconds; run out (<= 0) while a trooper lives
    float _summonDelay = 0.0f;  // seconds
    bool _warnedNoPositions = false;
    // Cleared when this component goes: animation callbacks left on skeleton entries check it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
