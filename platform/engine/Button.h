// A plain engine button: a node of a given size that calls its click function when a touch begins
// and ends inside it, with an optional title label, a pressed look, and enabled / visible checks.
// Used where a screen lays its own button over the toolkit's (the skip-tutorial button, the
// transparent hit areas of the lose popup, the yes / no buttons of a confirmation).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Label;

class Button : public Node {
public:
    // `size` in points; anchored at its centre; an empty title draws no label (a transparent hit area).
    static Button* create(const Size& size, const std::string& title = "", const std::string& fontFile = "",
                          float fontSize = 0.0f);

    void setTitleText(const std::string& title);
    const std::string& getTitleText() const { return _title; }
    // The title label; null without a title.
    Label* getTitleLabel() const { return _label; }
    void setTitleFontSize(float size);
    void setTitleBold(bool bold);

    // A disabled button ignores touches and draws dimmed.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    // Called once per click (touch began and ended inside, the button enabled and visible with all its
    // ancestors, and running).
    void addClickEventListener(std::function<void(Button*)> onClick) { _onClick = std::move(onClick); }

    // Whether the point (points, engine space) falls inside the button's box.
    bool hitTest(const Vec2& worldPoint) const;

    // Asked when a touch begins or ends on the button (engine points): false leaves the touch to
    // whatever is below. Screens whose buttons sit in a UI that something else may cover (a popup's
    // component on the same UI root) say here whether the button is the top-most thing at the point.
    void setTouchGate(std::function<bool(const Vec2& worldPoint)> gate);

    void onEnter() override;

protected:
    Button() = default;
    ~Button() override;
    bool initWithSize(const Size& size, const std::string& title, const std::string& fontFile,
                      float fontSize);

private:
    // Registers a new touch listener on the button.
    void listen();
    bool isShownWithAncestors() const;
    bool isTouchAccepted(const Vec2& worldPoint) const;
    void refreshLook();

    std::string _title;
    std::string _fontFile;
    float _fontSize = 0.0f;
    Label* _label = nullptr;  // a child
    bool _enabled = true;
    bool _pressed = false;
    std::function<void(Button*)> _onClick;
    std::function<bool(const Vec2&)> _gate;
    EventListenerTouchOneByOne* _listener = nullptr;  // retained
};

}  // namespace engine
