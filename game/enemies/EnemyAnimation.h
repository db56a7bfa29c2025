// An enemy's skeleton: the player's, with the armour skin for ordinary enemies (a boss keeps its
// own), the right-facing head-shot label, and labels only for actors standing on their ground.
#pragma once

#include "game/battle/player/PlayerAnimation.h"

class Character;

class EnemyAnimation : public PlayerAnimation {
public:
    // The labels' skeletons; they sit where the player's do (PlayerAnimation::kLabelOffset).
    static constexpr const char* kHeadshotLabel = "headshot_right";
    static constexpr const char* kCritLabel = "critical_hit";

    static EnemyAnimation* create();

    // A boss keeps the skin of its animation info; others wear "armor_00".
    void setCharacterEquipment() override;
    // Only while the actor's ground is enabled (minions without a platform show no labels).
    void showEffectCrit() override;
    void showEffectHeadshot() override;
    // "headshot_right" and "critical_hit", hidden, beside and above the head bar.
    void addEffectHeadShotAndCrit() override;
    void lazyInit() override;

protected:
    Character* _actor = nullptr;  // the owner; not owned
};
