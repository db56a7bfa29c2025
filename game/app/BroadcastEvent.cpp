/*
 * Routes each post to the container registered under its name. The first addListener for a name
 * makes that container, and nothing here erases it. Delivery order and deferral are left to the
 * container.
 */
#include "game/app/BroadcastEvent.h"

BroadcastEvent* BroadcastEvent::getInstance() {
    static BroadcastEvent instance;
    return &instance;
}

void BroadcastEvent::addListener(const std::string& name, const BroadcastEventContainer::Listener& listener,
                                 void* owner) {
    // operator[] inserts a null pointer for a new name; filling it at once lets removeListener
    // dereference every entry unchecked.
    std::unique_ptr<BroadcastEventContainer>& container = _containers[name];
    if (!container) container = std::make_unique<BroadcastEventContainer>();
    container->addListener(listener, owner);
}

void BroadcastEvent::removeListener(void* owner) {
    // A container that is posting defers its removal; the others drop the owner immediately.
    for (auto& entry : _containers) entry.second->removeListener(owner);
}

void BroadcastEvent::postEvent(const std::string& name, const engine::Value& value) {
    // Held by pointer: listeners may add names, and std::map keeps existing nodes where they are.
    if (BroadcastEventContainer* container = getContainer(name)) container->postEvent(name, value);
}

BroadcastEventContainer* BroadcastEvent::getContainer(const std::string& name) const {
    auto it = _containers.find(name);
    return it == _containers.end() ? nullptr : it->second.get();
}
