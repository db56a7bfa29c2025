// The desktop stand-in of a full-screen advertisement: over a dimmed game, a wooden panel with its
// ribbon, the sample advert's picture, a countdown badge and bar, a line saying what the countdown
// is for and a round close button. It claims every touch and the back key (which closes it, as on
// a phone). The card itself keeps no time: the advertising helper tells it the seconds left.
#pragma once

#include <functional>

#include "platform/engine/Node.h"
#include "platform/java/desktop/DesktopAdmobHelper.h"

namespace engine {
class DrawNode;
class Label;
}  // namespace engine

class AdCard : public engine::Node {
public:
    using Kind = java::DesktopAdmobHelper::CardKind;
    // Touch radius of the close button (points): a big target, as every button of the game.
    static constexpr float kCloseTouchRadius = 60.0f;

    // Covers `size` (points) from the bottom-left corner; `close` runs when the player closes it.
    // Autoreleased.
    static AdCard* create(const engine::Size& size, Kind kind, float seconds, std::function<void()> close);

    // The seconds left of the countdown; 0 once it is over.
    void showCountdown(float secondsLeft);
    // Where the close button sits (points, in the card's parent).
    engine::Vec2 getCloseButtonPosition() const;
    // What the status line and the badge say now (tests).
    const std::string& getStatusText() const;
    const std::string& getCountdownText() const;

private:
    AdCard(Kind kind, float seconds, std::function<void()> close)
        : _kind(kind), _seconds(seconds), _close(std::move(close)) {}
    bool initWithSize(const engine::Size& size);
    void drawProgress(float secondsLeft);
    void listen();

    Kind _kind;
    float _seconds;
    std::function<void()> _close;
    engine::Vec2 _closeButton;
    engine::Vec2 _barFrom, _barTo;
    int _shownSeconds = -1;
    bool _over = false;
    engine::DrawNode* _bar = nullptr;
    engine::Label* _count = nullptr;
    engine::Label* _status = nullptr;
};
