// The referee's part of a scripted fight, shared by the allocation test and its benchmark: the
// enemies of a wave made mortal once (one kept standing so the wave goes on), and the pull that
// sends the next arrow through the head of the next enemy in turn.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/aim/ShotSolver.h"
#include "game/battle/physics/GamePhysicsWorld.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerPhysics.h"

namespace wave_referee {

// Each enemy of the wave not yet in `mortal` gets `mortalHp` hit points once; `keepAlive` (when
// set) is healed to full every call.
inline void keepWaveMortal(GameLayer& battle, std::vector<Character*>& mortal, Character* keepAlive,
                           int mortalHp) {
    for (Character* enemy : battle.getAliveEnemies()) {
        auto* config = enemy->getComponent<PlayerConfig>();
        if (config == nullptr) continue;
        if (enemy == keepAlive) {
            config->setHp(config->getMaxHp());
        } else if (std::find(mortal.begin(), mortal.end(), enemy) == mortal.end()) {
            config->setHp(mortalHp);
            mortal.push_back(enemy);
        }
    }
}

// The drag through the head of enemy number `shot` (counted round the wave, then advanced); none
// when the wave is empty or the target has no polygon head.
inline std::optional<engine::Vec2> pullAtNextHead(GameLayer& battle, int& shot) {
    const std::vector<Character*>& enemies = battle.getAliveEnemies();
    if (enemies.empty()) return std::nullopt;
    Character* target = enemies[static_cast<size_t>(shot++) % enemies.size()];
    auto* body = target->getComponent<PlayerPhysics>();
    auto* shooter = battle.getPlayer()->getComponent<PlayerPhysics>();
    if (body == nullptr || shooter == nullptr || body->getHitBoxes().empty()) return std::nullopt;
    const b2Fixture* head = body->getHitBoxes()[0];
    if (head->GetShape()->GetType() != b2Shape::e_polygon) return std::nullopt;
    const b2Vec2 c =
        head->GetBody()->GetWorldPoint(static_cast<const b2PolygonShape*>(head->GetShape())->m_centroid);
    const float ptm = GamePhysicsWorld::kPointsPerMetre;
    return ShotSolver::bestDragThrough(*shooter, engine::Vec2(c.x * ptm, c.y * ptm), 15, 75, 45);
}

}  // namespace wave_referee
