/*
 * Makes a node's box clickable through a touch listener that drives _pressed. A touch accepted at
 * its start sets the flag, moves keep it in step with whether the finger is inside, and an end or
 * cancel clears it. refreshLook() turns that flag and _enabled into a tint, which cascades to the
 * optional title label. The click function runs on release, if the button was still pressed and
 * the touch passes the same checks as at its start.
 */
#include "platform/engine/Button.h"

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/Touch.h"

namespace engine {

namespace {
// The title's tint while the button is pressed, and while it is disabled.
const Color3B kPressedTint(200, 200, 200);
const Color3B kDisabledTint(128, 128, 128);
}  // namespace

Button* Button::create(const Size& size, const std::string& title, const std::string& fontFile,
                       float fontSize) {
    return createInitialised(
        new Button(), [&](Button& button) { return button.initWithSize(size, title, fontFile, fontSize); });
}

bool Button::initWithSize(const Size& size, const std::string& title, const std::string& fontFile,
                          float fontSize) {
    if (!Node::init()) return false;
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // The font and the content size must be set before setTitleText(), which builds and centres
    // the label from them.
    _fontFile = fontFile;
    // Zero or less, such as the default of create(), becomes 24.
    _fontSize = fontSize > 0.0f ? fontSize : 24.0f;
    setTitleText(title);

    listen();
    return true;
}

Button::~Button() {
    // The listener's callbacks capture a bare this, so it is unregistered before the button goes
    // away.
    if (_listener) {
        if (_listener->isRegistered()) getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

void Button::onEnter() {
    Node::onEnter();
    // A clean-up (leaving a parent for another) drops the button's listener: back in a scene, it
    // listens again.
    if (!_listener || !_listener->isRegistered()) listen();
}

void Button::listen() {
    // A fresh listener each time: the dropped one may still sit in the dispatcher until its event ends.
    if (_listener) _listener->release();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!isTouchAccepted(touch->getLocation())) return false;
        _pressed = true;
        refreshLook();
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Only the box counts here: sliding out releases the look, and sliding back in presses it
        // again.
        bool inside = hitTest(touch->getLocation());
        if (inside != _pressed) {
            _pressed = inside;
            refreshLook();
        }
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        bool wasPressed = _pressed;
        _pressed = false;
        refreshLook();
        // Checked again at the end: the button may have been hidden or disabled while held.
        if (wasPressed && isTouchAccepted(touch->getLocation()) && _onClick) {
            // The click may remove the button (a popup closing): keep it alive until the call returns.
            retain();
            // A copy, so a click that installs another click function does not destroy the one
            // still running.
            std::function<void(Button*)> onClick = _onClick;
            onClick(this);
            release();
        }
    };
    listener->onTouchCancelled = [this](Touch*, Event*) {
        _pressed = false;
        refreshLook();
    };
    // This reference is the button's own; the next listen() or the destructor gives it up.
    listener->retain();
    _listener = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Button::setTitleText(const std::string& title) {
    _title = title;
    if (title.empty()) {
        if (_label) {
            _label->removeFromParent();
            // The label belongs to the child list, so the pointer must not outlive its removal.
            _label = nullptr;
        }
        return;
    }
    if (!_label) {
        _label = Label::createWithTTF(title, _fontFile, _fontSize, Size::ZERO, TextHAlignment::CENTER,
                                      TextVAlignment::CENTER);
        _label->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(_label);
    } else {
        _label->setString(title);
    }
    // A 200 by 80 button centres its title at (100, 40).
    const Size& size = getContentSize();
    _label->setPosition(Vec2(size.width / 2.0f, size.height / 2.0f));
}

void Button::setTitleFontSize(float size) {
    if (size <= 0.0f) return;
    // Kept even without a label, so that a title set later uses this size.
    _fontSize = size;
    if (!_label) return;
    TTFConfig config = _label->getTTFConfig();
    config.fontSize = size;
    _label->setTTFConfig(config);
}

void Button::setTitleBold(bool bold) {
    if (!_label) return;
    TTFConfig config = _label->getTTFConfig();
    config.bold = bold;
    _label->setTTFConfig(config);
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) _pressed = false;
    refreshLook();
}

void Button::setTouchGate(std::function<bool(const Vec2&)> gate) {
    _gate = std::move(gate);
}

bool Button::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // The edges count as inside: a width of 200 accepts both x = 0 and x = 200.
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

bool Button::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Button::isTouchAccepted(const Vec2& worldPoint) const {
    // The gate comes last, so it is asked only about points inside an enabled, running and shown
    // button.
    if (!_enabled || !isRunning() || !isShownWithAncestors() || !hitTest(worldPoint)) return false;
    return !_gate || _gate(worldPoint);
}

void Button::refreshLook() {
    // Disabled wins over pressed. Each call overwrites the node's colour, so one set from outside
    // lasts only until the next refresh.
    if (!_enabled) {
        setColor(kDisabledTint);
    } else {
        setColor(_pressed ? kPressedTint : Color3B::WHITE);
    }
}

}  // namespace engine
