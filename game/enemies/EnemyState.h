// An enemy's state machine: the player's states with the enemies' death sounds, the death
// announced at once, and the actor (with its ground) taken away when the death animation ends.
#pragma once

#include <string>
#include <vector>

#include "game/battle/player/PlayerState.h"

class EnemyState : public PlayerState {
public:
    static EnemyState* create();

    // The player's, plus the sounds "die1".."die4" and the die list ["die1", .., "die4"].
    void lazyInit() override;
    // The base behaviour; the end of "die" hides the actor and removes it with its ground 4 s later.
    void onEndAnimation(State state) override;
    // The player's death, then ACTOR_DIED with the actor's node at once. Without a death animation
    // to play, the actor is taken away (as at the end of "die") on the next frame.
    void playerDie() override;

    // Sound keys played on death (one of them, see PlayerState::playSoundDead).
    void setDieSfxList(const std::vector<std::string>& keys);
    // Inserts only when the state has no entry yet.
    void addNewState(State state, const StateInfo& info);
};
