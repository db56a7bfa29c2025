// What one state plays: its animation, whether it loops, and the state that follows a non-looping
// animation's end (None for "stay").
#pragma once

#include <string>

#include "game/battle/component/State.h"

struct StateInfo {
    std::string animationName;
    bool loop = false;
    State nextState = State::None;
};
