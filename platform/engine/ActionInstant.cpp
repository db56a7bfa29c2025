#include "platform/engine/ActionInstant.h"

#include <cassert>
#include <utility>

#include "platform/engine/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float /*dt*/) {
    _done = true;
    update(1.0f);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float /*time*/) {
    if (_function) _function();
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float /*time*/) {
    assert(_target && "RemoveSelf runs on a target");
    _target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float /*time*/) {
    assert(_target && "Show runs on a target");
    _target->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float /*time*/) {
    assert(_target && "Hide runs on a target");
    _target->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->_position = position;
    action->autorelease();
    return action;
}

void Place::update(float /*time*/) {
    assert(_target && "Place runs on a target");
    _target->setPosition(_position);
}

Place* Place::clone() const {
    return create(_position);
}

}  // namespace engine
