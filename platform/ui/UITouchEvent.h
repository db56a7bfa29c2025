// One touch event as the toolkit hands it to an object's handlers: the finger's id, where it is in
// the root's top-left space, the object it began on, and the two things a handler may ask for.
#pragma once

#include "platform/engine/Geometry.h"

namespace ui {

class UIObject;

class UITouchEvent {
public:
    UITouchEvent(int touchId, const engine::Vec2& position, float rootHeight, UIObject* target)
        : _touchId(touchId), _position(position), _rootHeight(rootHeight), _target(target) {}

    int getTouchId() const { return _touchId; }
    // Points in the root's space, origin top left, y down (the screen's coordinates).
    const engine::Vec2& getPosition() const { return _position; }
    // The same point in the engine's space: points, origin bottom left.
    engine::Vec2 getEnginePosition() const { return {_position.x, _rootHeight - _position.y}; }
    // The object the touch began on (the deepest one hit).
    UIObject* getTarget() const { return _target; }
    // The object whose handler is running now (the target or one of its ancestors).
    UIObject* getCurrentObject() const { return _current; }

    // From a begin handler: the current object hears this touch's moves and end wherever the
    // finger goes, also outside its bounds.
    void captureTouch() { _captureRequested = true; }
    // Ancestors of the current object do not hear this event.
    void stopPropagation() { _stopped = true; }
    bool isPropagationStopped() const { return _stopped; }
    // An end handler's event: the system took the finger away (not a lift), so nothing it was
    // doing should take effect.
    bool isCancelled() const { return _cancelled; }

    // Used by the root while it delivers the event.
    void setCurrentObject(UIObject* object) { _current = object; }
    void setCancelled(bool cancelled) { _cancelled = cancelled; }
    bool takeCaptureRequest() {
        bool requested = _captureRequested;
        _captureRequested = false;
        return requested;
    }
    // A click sound plays once per click even when buttons are nested.
    bool clickSoundPlayed = false;

private:
    int _touchId;
    engine::Vec2 _position;
    float _rootHeight;
    UIObject* _target;
    UIObject* _current = nullptr;
    bool _captureRequested = false;
    bool _stopped = false;
    bool _cancelled = false;
};

}  // namespace ui
