/*
 * Turns a text script into a flat list of timed steps, then plays that list into the director's
 * event dispatcher. Loading reads the whole file and parses it in one go, checking every value
 * before it is stored, so playback needs no checks of its own. A cursor into the list is shared by
 * both halves: parsing rewinds it and each played step moves it on. Parse first, then call the
 * playback once before each frame, with frame numbers that rise.
 */
#include "desktop/InputScript.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace {

using KeyCode = engine::EventKeyboard::KeyCode;

// Letters and digits are reached by offset, so 'c' becomes KEY_A + 2; this relies on the key codes
// for a-z and for 0-9 each being consecutive. An unknown name leaves `out` untouched.
bool keyNamed(const std::string& name, KeyCode& out) {
    if (name == "back")
        out = KeyCode::KEY_BACK;
    else if (name == "enter")
        out = KeyCode::KEY_ENTER;
    else if (name == "space")
        out = KeyCode::KEY_SPACE;
    else if (name == "menu")
        out = KeyCode::KEY_MENU;
    else if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        out = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (name[0] - 'a'));
    else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        out = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (name[0] - '0'));
    else
        return false;
    return true;
}

// The largest frame and finger numbers a script may name.
constexpr double kMaxFrame = 9007199254740992.0;  // 2^53
constexpr double kMaxFinger = 1000.0;

// The whole word must be used up: "12x" stops at 'x' and is refused. strtod also takes "1e3",
// "inf" and "nan", so callers have to check the range themselves.
bool number(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

}  // namespace

// Replaces any earlier script. On a bad line the steps gathered so far are dropped as well, so a
// failed parse leaves nothing to play; on success `error` is not written.
bool InputScript::parse(const std::string& text, const std::string& nameForErrors, std::string& error) {
    _steps.clear();
    _next = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    long long lastFrame = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        size_t hash = line.find('#');
        // Cut before splitting into words, so a comment may follow a step on its line, and a line
        // with only a comment counts as blank.
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& reason) {
            error = nameForErrors + ":" + std::to_string(lineNumber) + ": " + reason;
            _steps.clear();
            return false;
        };
        double frame = 0;
        // Below 2^53 every whole number is exact, and converting it is defined.
        if (!number(w[0], frame) || !(frame >= 0 && frame <= kMaxFrame) || frame != std::floor(frame))
            return fail("'" + w[0] + "' is not a frame number");
        Step step;
        step.frame = static_cast<long long>(frame);
        // Equal frames are allowed and keep their order in the file. Playback stops at the first
        // step that is not yet due, so the list has to be sorted by frame.
        if (step.frame < lastFrame) return fail("frame " + w[0] + " comes before an earlier step's frame");
        lastFrame = step.frame;
        if (w.size() < 2) return fail("a frame number with no action");
        const std::string& action = w[1];
        if (action == "down" || action == "move" || action == "up") {
            double finger = 0, x = 0, y = 0;
            // The finger's range is written as a negated "inside" test because every comparison
            // with NaN is false, which makes NaN fail here. Coordinates are held to FLT_MAX since
            // converting a larger double to float is undefined.
            if (w.size() != 5 || !number(w[2], finger) || !number(w[3], x) || !number(w[4], y) ||
                !(finger >= 0 && finger <= kMaxFinger) || finger != std::floor(finger) || !std::isfinite(x) ||
                !std::isfinite(y) || std::fabs(x) > FLT_MAX || std::fabs(y) > FLT_MAX)
                return fail(action + " takes a finger number and x y in design points");
            step.kind = action == "down"   ? Step::Kind::DOWN
                        : action == "move" ? Step::Kind::MOVE
                                           : Step::Kind::UP;
            step.finger = static_cast<int>(finger);
            step.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
            _steps.push_back(step);
        } else if (action == "key") {
            if (w.size() < 3 || w.size() > 4 || !keyNamed(w[2], step.key))
                return fail("key takes a key name (back, enter, space, menu, a-z, 0-9)");
            std::string how = w.size() == 4 ? w[3] : "both";
            if (how != "press" && how != "release" && how != "both")
                return fail("a key is pressed, released or left out for both, not '" + how + "'");
            // With neither word given, both blocks run: "10 key a" stores a press and then a
            // release, both at frame 10.
            if (how != "release") {
                step.kind = Step::Kind::KEY_PRESS;
                _steps.push_back(step);
            }
            if (how != "press") {
                step.kind = Step::Kind::KEY_RELEASE;
                _steps.push_back(step);
            }
        } else if (action == "quit") {
            if (w.size() != 2) return fail("quit takes nothing more");
            step.kind = Step::Kind::QUIT;
            _steps.push_back(step);
        } else {
            return fail("unknown action '" + action + "'");
        }
    }
    return true;
}

bool InputScript::loadFile(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the input script " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parse(text.str(), path, error);
}

// Plays every step that is due, not only those of exactly this frame, so a step whose frame number
// was skipped still runs, late. The cursor moves on before the step is sent, so each step goes out
// once. A quit does not cut the loop short: other steps due at the same time are still sent, and
// the caller ends the run.
bool InputScript::runFrame(long long frame) {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    bool quit = false;
    while (_next < _steps.size() && _steps[_next].frame <= frame) {
        const Step& s = _steps[_next++];
        switch (s.kind) {
            case Step::Kind::DOWN:
                events->dispatchTouchBegan(s.finger, s.point);
                break;
            case Step::Kind::MOVE:
                events->dispatchTouchMoved(s.finger, s.point);
                break;
            case Step::Kind::UP:
                events->dispatchTouchEnded(s.finger, s.point);
                break;
            case Step::Kind::KEY_PRESS:
                events->dispatchKey(s.key, true);
                break;
            case Step::Kind::KEY_RELEASE:
                events->dispatchKey(s.key, false);
                break;
            case Step::Kind::QUIT:
                quit = true;
                break;
        }
    }
    return quit;
}
