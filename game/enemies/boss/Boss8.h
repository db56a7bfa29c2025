// Boss 8 ("boss_08"), the keeper of a black hole: one black hole at a time beside it, moved to the
// next of its places every "delay" seconds; the black hole goes when the boss dies.
#pragma once

#include "game/app/EventHandler.h"
#include "game/enemies/EnemyAI.h"
#include "platform/engine/Value.h"

namespace engine {
class Node;
}  // namespace engine

class Boss8 : public EnemyAI, public EventHandler {
public:
    static constexpr int kBossNumber = 8;
    static constexpr const char* kEnemyName = "boss_08";
    // The stage object made at each place, and the tag of the boss node's endless move action.
    static constexpr const char* kBlackHoleObject = "black_hole";
    static constexpr int kMoveActionTag = 1;

    static Boss8* create();
    // Attaches ACTOR_DIED.
    Boss8();
    // Detaches ACTOR_DIED and lets go of the black hole's node (it stays where it is).
    ~Boss8() override;

    // The enemy's set-up, the boss sounds, then initSkill().
    void lazyInit() override;
    // ACTOR_DIED of the boss's own node: the moves stop and the black hole leaves its parent.
    void handleEvent(kel::Event* event) override;

    // Reads "delay" (seconds) and "back_hole_pos" (points, relative to the boss node), places the
    // first black hole and starts the endless move (tag 1): wait, old hole removes itself, next
    // place.
    void initSkill();
    // A black hole at the current place (index wraps to 0 past the last) in the boss's parent,
    // remembered. Nothing without places.
    void initBlackHole();

    engine::Node* getBlackHole() const { return _blackHole; }
    int getPlaceIndex() const { return _placeIndex; }
    float getPeriod() const { return _period; }  // seconds
    const engine::ValueVector& getPlaces() const { return _places; }

protected:
    // The moved-away or final black hole removes itself (through an action) and is let go.
    void dropBlackHole(bool now);

    float _period = 0.0f;         // seconds
    engine::ValueVector _places;  // points, relative to the boss node
    int _placeIndex = 0;
    // The current black hole, retained here so a node freed by others never dangles; it lives in
    // the boss's parent.
    engine::Node* _blackHole = nullptr;
};
