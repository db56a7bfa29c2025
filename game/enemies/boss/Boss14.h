// Boss 14, the wood guardian: hurt only through its head (each hit a head shot), with breakable
// wood logs standing around it that come back as a full set "delay" seconds after the last breaks.
#pragma once

#include <memory>
#include <vector>

#include "game/enemies/EnemyAI.h"

class Boss14 : public EnemyAI {
public:
    static constexpr int kBossNumber = 14;
    static constexpr const char* kEnemyName = "boss_14";
    // Object name of the logs and their z order in the boss's parent.
    static constexpr const char* kLogObject = "break_wood_log";
    static constexpr int kLogZOrder = 1;
    // Tag of the wait before a new set of logs, on the boss node.
    static constexpr int kRebuildTag = 14;
    // Sound key played on a head hit.
    static constexpr const char* kSoundHit = "hit";

    static Boss14* create();
    Boss14();
    ~Boss14() override;

    // The enemy's set-up, the boss sounds, the first logs.
    void lazyInit() override;
    // The enemy's.
    void update(float dt) override;
    // Only hit box 0 (the head) takes damage, as a head shot; other boxes take nothing.
    void hit(b2Fixture* fixture, const HitInfo& hit) override;
    // A shock finds no head to strike: nothing, as for an arrow on the body.
    void hit(const HitInfo& hit) override;

    // Reads "object_pos", "object_durability" and "delay"; alive, a log at each place.
    void initSkill();

    // The standing logs (nodes in the boss's parent, not owned).
    const std::vector<engine::Node*>& getLogs() const { return _logs; }
    float getRebuildDelay() const { return _rebuildDelay; }  // seconds

private:
    // A log broke and went: it leaves the list; the last one starts the wait for a new set.
    void onLogGone(engine::Node* log);

    std::vector<engine::Node*> _logs;  // not owned
    float _rebuildDelay = 0.0f;        // seconds
    // Expires with the component: a log breaking after the boss has gone finds it expired.
    std::shared_ptr<char> _alive;
};
