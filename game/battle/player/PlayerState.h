// The player's state machine: its state table (idle, attack, drag, die), death with its sound and
// the deferred body change, revival, and the idle pose shown while out of arrows. EnemyState
// derives from it.
#pragma once

#include <string>
#include <vector>

#include "game/battle/component/StateComponent.h"

class Character;
class PlayerPhysics;
class PlayerConfig;
class SoundComponent;

class PlayerState : public StateComponent {
public:
    // Sound keys registered on the actor's SoundComponent.
    static constexpr const char* kSoundDie = "die";
    static constexpr const char* kSoundRevive = "revive";

    // New, initialised and autoreleased; null on failure.
    static PlayerState* create();
    // Fills the state table: idle loops "idle"; attack plays "attack"; drag plays "drag" then
    // attack; die plays "die".
    PlayerState();

    // Death (called by the configuration): the die sound, the platform stops, after the current
    // physics step the body stops touching anything (or loses its shapes when the configuration
    // removes the actor after death), the guide line goes and the die state starts. Nothing when
    // already dead.
    virtual void playerDie();
    // Back to life: the revive sound, the hit boxes touch again, the platform moves again, the
    // skeleton returns to its setup pose and the idle state starts afresh.
    virtual void revive();
    // Plays one die sound: the only one, else one drawn from the second to the last (never the
    // first of two or more).
    virtual void playSoundDead();
    // The idle state plays "idle2" (true: no arrows left) or "idle"; restarts idle when current.
    virtual void setIdleAnimationIdle(bool idle2);

    // Base initialisation, the sibling lookups, the sounds, then idle.
    void lazyInit() override;
    // The base behaviour; the end of the die animation posts ACTOR_DIED with the actor's node.
    void onEndAnimation(State state) override;

    const std::vector<std::string>& getDieSounds() const { return _dieSounds; }

protected:
    // Adds the entry only when the state has none yet (a later insertion changes nothing).
    void insertStateInfo(State state, const StateInfo& info);

    std::vector<std::string> _dieSounds;  // sound keys, in order
    Character* _actor = nullptr;          // the owner; not owned
    PlayerPhysics* _physics = nullptr;    // not owned
    PlayerConfig* _config = nullptr;      // not owned
    SoundComponent* _sound = nullptr;     // not owned
};
