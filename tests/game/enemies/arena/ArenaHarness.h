// The arena tests' harness: the battle scenes' headless set-up (real assets, fixed 1/60 s frames,
// seeded draws) with the real enemy table, the player on its own plank at the arena's left and
// enemies built by name through EnemyManager at its right, as `quiverline --arena` places them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/battle/aim/ShotSolver.h"
#include "tests/game/enemies/EnemyScene.h"

namespace arena {

// One enemy and the components a test looks at.
using Enemy = enemy_test::Enemy;

class ArenaTest : public enemy_test::EnemyScene {
protected:
    // Where the arena puts its two sides (points).
    static constexpr float kPlayerX = 260.0f;
    static constexpr float kEnemyX = 940.0f;
    static constexpr float kActorY = 180.0f;

    // The player on its own plank at the arena's left; enemies aim at it.
    scenes::Actor makeArenaPlayer(float x = kPlayerX, float y = kActorY) {
        scenes::Actor player = makePlayerOnItsPlatform(x, y);
        EnemyManager::getInstance()->setPlayer(player.node);
        return player;
    }

    // An enemy of the table built by name, with `extra` entry values merged last, in the world node
    // at z 1; set up by one frame.
    Enemy makeEnemy(const std::string& name, float x = kEnemyX, float y = kActorY,
                    const engine::ValueMap& extra = {}) {
        Character* node = placeEnemy(name, extra, x, y);
        if (node == nullptr) return Enemy();
        frames(1);
        return describe(node);
    }

    // The centre of an actor's hit box `index` (0 is the head), in the world node's space.
    static engine::Vec2 boxCentre(const PlayerPhysics* body, size_t index = 0) {
        if (body == nullptr || body->getHitBoxes().size() <= index) {
            ADD_FAILURE() << "no hit box " << index;
            return engine::Vec2();
        }
        return centreOf(boundsOf(body->getHitBoxes()[index]));
    }

    // The player shoots through `target` at the solved angle nearest `degrees` above level.
    // False when no full draw reaches it.
    bool shootAt(const scenes::Actor& shooter, const engine::Vec2& target, int degrees = 40) {
        const auto drag = ShotSolver::bestDragThrough(*shooter.physics, target, 10, 80, degrees);
        if (!drag) return false;
        shoot(shooter, *drag);
        return true;
    }

    // Runs frames until `done` holds or `seconds` pass; whether it came to hold.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        const int limit = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
};

}  // namespace arena
