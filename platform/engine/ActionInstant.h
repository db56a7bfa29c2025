// Actions that happen at once: the ActionInstant base and the instant actions screens use (CallFunc,
// RemoveSelf, Show, Hide, Place). Inside a sequence they run when the sequence's time reaches them.
#pragma once

#include <functional>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Geometry.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    // Runs the action (update(1)) whatever `dt` is.
    void step(float dt) override;

    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() = default;
    bool _done = false;
};

// Calls a function. The function may stop actions, remove nodes or run new actions.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float time) override;
    CallFunc* clone() const override;

private:
    std::function<void()> _function;
};

// Removes the target from its parent; with `cleanup` its actions and schedules stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float time) override;
    RemoveSelf* clone() const override;

private:
    bool _cleanup = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float time) override;
    Show* clone() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float time) override;
    Hide* clone() const override;
};

// Puts the target at `position` (points, in its parent's space).
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float time) override;
    Place* clone() const override;

private:
    Vec2 _position;
};

}  // namespace engine
