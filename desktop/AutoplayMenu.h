// The autoplay's moves on the screens between battles, made as a player makes them, with taps sent
// through the same touch path a mouse uses: the menu's next button (or replay when the stage to play
// is the one before the latest), the one control a guide screen of the tutorial points at (its skip
// button when it has none), and OK on a gift the tutorial hands over.
#pragma once

class BaseLayer;

namespace engine {
class Button;
}
namespace ui {
class UIObject;
}

namespace AutoplayMenu {
// The finger the bot taps the menu's screens with.
constexpr int kTouchId = 8;

// Whether `top` is a screen between battles these moves are for.
bool isMenuScreen(const BaseLayer* top);
// One move on such a screen, once a player has looked at it: true when a tap was made, false when
// the screen is busy with something of its own (its press effect, a chest still opening).
// `stageIndex`: the stage the bot means to play next (from 0).
bool act(BaseLayer& top, int stageIndex);
// A finger down and up at the centre of `object`; false when it is not shown or not touchable.
bool tap(const ui::UIObject* object);
// The same at the centre of an engine button; false when it is not shown.
bool tapButton(const engine::Button* button);
}  // namespace AutoplayMenu
