// `quiverline --soak`: a seeded player who taps, drags and presses back at random over whatever
// screen is on top (a tap lands on one of the screen's buttons more often than not), and who notes
// every screen it reaches and any screen that stays on top for kStuckFrames frames while one of
// its buttons is there to leave by. It never confirms quitting the game, so a run lasts its frames.
// scripts/soak.sh runs it for many seeds under the sanitizers.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace ui {
class UIObject;
}

class SoakMonkey {
public:
    // Frames a screen may stay on top, with a way out on it, before the run counts as stuck.
    static constexpr long long kStuckFrames = 10000;

    // The input's own seed: the game's random source is left to the game.
    explicit SoakMonkey(uint32_t seed);

    // Looks at the top screen and sends this frame's input; call once before every frame.
    void beforeFrame(long long frame);
    // A finger still down goes up (before the run ends).
    void liftFinger();

    // Every screen that was on top, in the order first reached.
    const std::vector<std::string>& screensReached() const { return _reached; }
    // Whether some screen stayed on top kStuckFrames frames with a way out on it.
    bool isStuck() const { return !_stuckScreen.empty(); }
    // One line: the seed, the frames, the screens reached, the longest stay, stuck or not.
    void report(std::ostream& out, long long frames) const;

    // The objects of the top screen a finger could leave by: shown, touchable, not greyed, with
    // a handler, and smaller than the screen (a full-screen touch area is no way out).
    static std::vector<ui::UIObject*> waysOut();

private:
    void noteScreen(long long frame);
    void startGesture();
    engine::Vec2 target();

    uint32_t _seed;
    std::mt19937 _random;
    std::vector<std::string> _reached;
    std::set<std::string> _reachedSet;
    std::string _screen;
    long long _since = 0;        // frame the top screen came
    long long _longestStay = 0;  // frames
    std::string _longestScreen;
    std::string _stuckScreen;
    long long _stuckFrom = 0;

    // The gesture in progress: frames left, where it goes, and its step per frame.
    int _framesLeft = 0;
    bool _fingerDown = false;
    engine::Vec2 _at;
    engine::Vec2 _step;
};
