// Timed input for scripted runs (`--script FILE`): touches at design coordinates and keys, each at
// a frame. One step a line; '#' starts a comment:
//   <frame> down|move|up <finger> <x> <y>     a touch at design points (origin bottom left)
//   <frame> key <name> [press|release]        back, enter, space, a..z, 0..9 (both when left out)
//   <frame> quit                              ends the run
// Frames count from 0; a step runs just before that frame. Steps must not go back in time.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/EventKeyboard.h"
#include "platform/engine/Geometry.h"

class InputScript {
public:
    struct Step {
        enum class Kind { DOWN, MOVE, UP, KEY_PRESS, KEY_RELEASE, QUIT };
        long long frame = 0;
        Kind kind = Kind::QUIT;
        int finger = 0;
        engine::Vec2 point;
        engine::EventKeyboard::KeyCode key = engine::EventKeyboard::KeyCode::KEY_NONE;
    };

    // False with `error` set to "<name>:<line>: <reason>" on the first bad line.
    bool parse(const std::string& text, const std::string& nameForErrors, std::string& error);
    bool loadFile(const std::string& path, std::string& error);

    // Sends the steps of `frame` to the director's dispatcher; true when one of them was quit.
    bool runFrame(long long frame);
    const std::vector<Step>& steps() const { return _steps; }

private:
    std::vector<Step> _steps;
    size_t _next = 0;
};
