#include "platform/engine/Component.h"

namespace engine {

Component* Component::create() {
    Component* component = new Component();
    if (!component->init()) {
        component->release();
        return nullptr;
    }
    component->autorelease();
    return component;
}

Component::Component() = default;
Component::~Component() = default;

bool Component::init() {
    return true;
}
void Component::onAdd() {}
void Component::onRemove() {}
void Component::update(float) {}
void Component::lazyInit() {}
void Component::onOwnerEnter() {}
void Component::onOwnerExit() {}

void Component::ensureLazyInit() {
    if (_lazyInitDone) return;
    // Set first, so that a lazyInit() that triggers an update does not run twice.
    _lazyInitDone = true;
    lazyInit();
}

}  // namespace engine
