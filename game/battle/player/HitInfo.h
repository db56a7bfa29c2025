// One hit as it travels from the attacker to the target: its damage, chances, what struck where,
// the effects it carries and the three sounds it may play.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/meta/EquipmentPassiveInfo.h"

class PlayerConfig;

struct HitInfo {
    // Effects a hit carries at most without its copies growing (a bow's and an arrow's, gear's).
    static constexpr size_t kEffectsRoom = 8;

    int damage = 0;
    float critChance = 0.0f;    // percent
    float critDamage = 0.0f;    // percent added to the 150 of a critical hit
    float pierceChance = 0.0f;  // percent chance that the target's defence is ignored
    // Percent chance that the target's defence is skipped: the attacker's defence-skip chance
    // (skill 8 and gear), drawn after the pierce chance.
    float defenceSkipChance = 0.0f;
    bool allowStick = true;                     // whether the carrying arrow may stick
    float hitAngle = 0.0f;                      // degrees, the arrow's rotation folded into 0..90
    int hitPart = 0;                            // index of the target's hit box that was struck (0: the head)
    std::vector<EquipmentPassiveInfo> effects;  // carried to the target (types 16 and above)
    // Ordinary, critical, head shot.
    std::vector<std::string> sounds{"sfx_hit", "sfx_critical", "sfx_headshot"};
    // The attacker's configuration, not owned; null for a hit nobody answers for (a reflected
    // hit carries none, so a reflection can never bounce back).
    PlayerConfig* owner = nullptr;
    // Which life of the configuration at `owner` made the hit (0: not known). An arrow may land
    // after its shooter has gone and another configuration has taken the same address.
    unsigned ownerId = 0;
};
