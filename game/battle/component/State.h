// The states an actor's state machine moves through; bosses use further values through
// static_cast. None (-1) means "no state": nothing of its own plays, and any next state is taken.
#pragma once

enum class State : int { None = -1, Idle = 0, Attack = 1, Drag = 2, Die = 3, Remove = 5 };

// Die and remove: an actor in either takes no further state changes.
inline bool isDead(State state) {
    return state == State::Die || state == State::Remove;
}
