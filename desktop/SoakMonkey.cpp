/*
 * Plays the game at random for a long run and watches whether it gets stuck. Before each frame it
 * notes the top screen and how long that has stayed, then either starts a gesture or carries on
 * the one under way, so at most one finger is down. Taps and drags often aim at the touchable
 * objects on the top screen, and the same search decides whether a long stay counts as stuck.
 * After the last frame the finger must be lifted, and the report sums up what was seen.
 */
#include "desktop/SoakMonkey.h"

#include <algorithm>

#include "game/app/BaseLayer.h"
#include "game/app/LayerManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventKeyboard.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIObject.h"

namespace {

constexpr int kFinger = 0;
constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;
// Out of 1000 frames without a gesture: how many start a tap, a drag, a back key.
constexpr int kTapsPerThousand = 40;
constexpr int kDragsPerThousand = 12;
constexpr int kBackKeysPerThousand = 4;
// Out of 100 taps, how many go to a way out of the screen rather than anywhere.
constexpr int kAimedTapsPercent = 60;
// The quit question and its yes, which would end the run.
constexpr const char* kQuitScreen = "QuitPopup";
constexpr const char* kQuitYes = "yesButton";

// A hidden object ends the search of its whole branch, while one that merely fails the touch tests
// still has its children searched. The size test drops objects that cover nearly the whole screen:
// at 1152 by 648 or more they are skipped, yet a bar of 1280 by 100 is kept.
void collect(ui::UIObject* object, std::vector<ui::UIObject*>& found) {
    if (object == nullptr || !object->isDisplayed()) return;
    if (object->isTouchable() && !object->isGrayedEffective() && object->hasTouchHandlers() &&
        object->getWidth() > 0 && object->getHeight() > 0 &&
        (object->getWidth() < 0.9f * kDesignWidth || object->getHeight() < 0.9f * kDesignHeight))
        found.push_back(object);
    if (auto* component = dynamic_cast<ui::UIComponent*>(object)) {
        for (ui::UIObject* child : component->getChildren()) collect(child, found);
    }
}

std::string topScreen() {
    BaseLayer* top = LayerManager::getInstance()->getTopLayer();
    return top != nullptr ? top->getSceneName() : std::string("(none)");
}

}  // namespace

SoakMonkey::SoakMonkey(uint32_t seed) : _seed(seed), _random(seed) {}

// The pointers belong to the live screen, so use them at once and do not keep them across frames.
std::vector<ui::UIObject*> SoakMonkey::waysOut() {
    std::vector<ui::UIObject*> found;
    BaseLayer* top = LayerManager::getInstance()->getTopLayer();
    if (top != nullptr) collect(top->getUIComponent(), found);
    // The soak's player never says yes to quitting: a run lasts the frames it was given.
    if (top != nullptr && top->getSceneName() == kQuitScreen)
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [](const ui::UIObject* o) { return o->getName() == kQuitYes; }),
                    found.end());
    return found;
}

void SoakMonkey::noteScreen(long long frame) {
    const std::string screen = topScreen();
    // The test for an empty list makes the first call record its screen whatever `_screen` held
    // before.
    if (screen != _screen || _reached.empty()) {
        _screen = screen;
        _since = frame;
        if (_reachedSet.insert(screen).second) _reached.push_back(screen);
    }
    const long long stay = frame - _since;
    if (stay > _longestStay) {
        _longestStay = stay;
        _longestScreen = screen;
    }
    // Checked now and then: looking for buttons walks the whole screen.
    if (_stuckScreen.empty() && stay >= kStuckFrames && stay % 60 == 0 && !waysOut().empty()) {
        _stuckScreen = screen;
        _stuckFrom = _since;
    }
}

engine::Vec2 SoakMonkey::target() {
    const std::vector<ui::UIObject*> ways = waysOut();
    // On the quit question every tap is aimed, so none lands on its yes by chance.
    const bool aimedOnly = topScreen() == kQuitScreen;
    if (!ways.empty() && (aimedOnly || static_cast<int>(_random() % 100) < kAimedTapsPercent)) {
        const ui::UIObject* way = ways[_random() % ways.size()];
        // The middle of a 200 by 80 object is (100, 40) in its own space. If that lands at y 100
        // in the root, the touch goes to y 620.
        const engine::Vec2 centre = way->localToRoot({way->getWidth() / 2.0f, way->getHeight() / 2.0f});
        return {centre.x, kDesignHeight - centre.y};  // the root's y runs down
    }
    std::uniform_real_distribution<float> x(0.0f, kDesignWidth), y(0.0f, kDesignHeight);
    const float px = x(_random);
    return {px, y(_random)};
}

void SoakMonkey::startGesture() {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // One roll picks from bands laid end to end: 0-39 is a tap, 40-51 a drag, 52-55 a back key,
    // and 56-999 leaves the frame idle.
    const int roll = static_cast<int>(_random() % 1000);
    if (roll < kTapsPerThousand) {
        _at = target();
        _step = engine::Vec2();
        _framesLeft = 1 + static_cast<int>(_random() % 6);
    } else if (roll < kTapsPerThousand + kDragsPerThousand) {
        _at = target();
        std::uniform_real_distribution<float> pull(-400.0f, 400.0f);
        // Drawn in separate statements because the order in which function arguments are evaluated
        // is not fixed, and a seed should give the same drag.
        const float dx = pull(_random);
        const float dy = pull(_random);
        _framesLeft = 5 + static_cast<int>(_random() % 40);
        // The last frame lifts the finger instead of moving it, so a pull of 400 over 5 frames
        // makes 4 moves of 80 and ends at 320. Nothing holds the path inside the screen.
        _step = engine::Vec2(dx, dy) * (1.0f / static_cast<float>(_framesLeft));
    } else if (roll < kTapsPerThousand + kDragsPerThousand + kBackKeysPerThousand) {
        events->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        events->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        return;
    } else {
        return;
    }
    events->dispatchTouchBegan(kFinger, _at);
    _fingerDown = true;
}

void SoakMonkey::beforeFrame(long long frame) {
    noteScreen(frame);
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    if (!_fingerDown) {
        startGesture();
        return;
    }
    if (--_framesLeft > 0) {
        // A tap has a zero step, so it is held in place without any move events.
        if (_step != engine::Vec2()) {
            _at += _step;
            events->dispatchTouchMoved(kFinger, _at);
        }
        return;
    }
    liftFinger();
}

// Does nothing when no finger is down, so it can be called at the end of a run whatever the
// gesture's state.
void SoakMonkey::liftFinger() {
    if (!_fingerDown) return;
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(kFinger, _at);
    _fingerDown = false;
}

void SoakMonkey::report(std::ostream& out, long long frames) const {
    out << "soak: seed " << _seed << ": " << frames << " frames; screens:";
    for (const std::string& screen : _reached) out << " " << screen;
    out << "; longest stay " << _longestStay << " frames on " << _longestScreen;
    if (_stuckScreen.empty()) {
        out << "; not stuck\n";
    } else {
        out << "; STUCK on " << _stuckScreen << " from frame " << _stuckFrom << " for " << kStuckFrames
            << "+ frames with a way out on screen\n";
    }
}
