/*
 * Forwards component lookups and additions to the owner node and lets a sibling trigger the lazy
 * initialisation early.
 */
#include "game/battle/component/BaseComponent.h"

#include "game/app/BroadcastEvent.h"
#include "platform/engine/Node.h"

BaseComponent::~BaseComponent() {
    // A broadcast sent later must not reach a destroyed component.
    BroadcastEvent::getInstance()->removeListener(this);
}

bool BaseComponent::initComponent() {
    ensureLazyInit();
    return true;
}

engine::Component* BaseComponent::getComponent(const std::string& name) {
    return getOwner() != nullptr ? getOwner()->getComponent(name) : nullptr;
}

bool BaseComponent::addComponent(engine::Component* component) {
    return getOwner() != nullptr && getOwner()->addComponent(component);
}
