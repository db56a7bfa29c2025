// `quiverline --arena NAME`: the player against one enemy or boss of the enemy table on a plain
// field. In a window the mouse draws the bow (drag back, release); headless and off screen the
// player spars on its own, aiming solved shots at the enemy's head, so pictures show a real fight.
// A fallen enemy comes back after a few seconds, and so does a fallen player.
#pragma once

#include <memory>
#include <string>

#include "game/app/EventHandler.h"
#include "platform/engine/Layer.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine
class Character;
class GamePhysicsWorld;

class ArenaLayer : public engine::Layer, public EventHandler {
public:
    // Where the two actors stand (points, the 1280 x 720 field): 680 apart, within reach of the
    // starting bow's full draw even at a tall boss's head.
    static constexpr float kPlayerX = 260.0f;
    static constexpr float kEnemyX = 940.0f;
    static constexpr float kActorY = 180.0f;
    // Seconds before a fallen actor comes back; seconds between the sparring player's shots.
    static constexpr float kRespawnDelay = 5.0f;
    static constexpr float kSparringPeriod = 2.0f;

    // Null when the enemy table has no record of that name. `sparring`: the player shoots on its own.
    static ArenaLayer* create(const std::string& enemyName, bool sparring);
    ~ArenaLayer() override;

    void handleEvent(kel::Event* event) override;
    // Leaving the screen (the run ends): one line of how the fight went.
    void onExit() override;
    // The enemy now on the field (null between a death and its return).
    Character* getEnemy() const { return _enemy; }
    Character* getPlayer() const { return _player; }

private:
    ArenaLayer() = default;
    bool initArena(const std::string& enemyName, bool sparring);
    void addScenery();
    void addPlayer();
    void addEnemy();
    void listenForTouches();
    void onDragMoved(engine::Touch* touch);
    void onDragEnded();
    // The sparring player's next shot: drawn for half a second, then released.
    void sparringShot();

    std::string _enemyName;
    std::unique_ptr<GamePhysicsWorld> _world;
    engine::Node* _worldNode = nullptr;  // child: every actor and object of the field
    Character* _player = nullptr;        // in the world node; retained while the arena lives
    Character* _enemy = nullptr;         // in the world node; retained until it is replaced
    int _shots = 0;                      // releases of the player
    int _enemyFalls = 0;
    int _playerFalls = 0;
};
