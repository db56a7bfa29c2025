// An enemy's skeleton: the player's, with the armour skin for ordinary enemies (a boss keeps its
// own), the right-facing head-shot label, and labels only for actors standing on their ground.
#pragma once

#include "game/battle/player/PlayerAnimation.h"

class Character;

class EnemyAnimation : public PlayerAnimation {
public:
    // The labels' skeletons, and where they sit relative to the effect offset (points).
    static constexpr const char* kHeadshotLabel = "headshot_right";
    static constexpr const char* kCritLabel = "critical_hit";
    static constexpr float kLabelOffsetX = 100.0f;
    static constexpr float kLabelOffsetY = -25.0f;

    static EnemyAnimation* create();

    // A boss keeps the skin of its animation info; others wear "armor_00".
    void setCharacterEquipment() override;
    // Only while the actor's ground is enabled (minions without a platform show no labels).
    void showEffectCrit() override;
    void showEffectHeadshot() override;
    // "headshot_right" and "critical_hit", hidden, at (effect x + 100, effect y - 25).
    void addEffectHeadShotAndCrit() override;
    void lazyInit() override;

protected:
    Character* _actor = nullptr;  // the owner; not owned
};
