#include "platform/engine/ComponentContainer.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Component.h"

namespace engine {

ComponentContainer::ComponentContainer(Node* owner) : _owner(owner) {
    assert(owner);
}

ComponentContainer::~ComponentContainer() {
    assert(!_visiting && "components destroyed while they update");
    removeAll();
}

bool ComponentContainer::add(Component* component) {
    assert(component && "addComponent of null");
    if (component->getOwner() != nullptr || get(component->getName()) != nullptr) return false;
    component->retain();
    _components.push_back(component);
    ++_count;
    component->setOwner(_owner);
    component->onAdd();
    return true;
}

Component* ComponentContainer::get(std::string_view name) const {
    for (Component* component : _components) {
        if (component && component->getName() == name) return component;
    }
    return nullptr;
}

bool ComponentContainer::remove(const std::string& name) {
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_components[i] && _components[i]->getName() == name) {
            detach(i);
            return true;
        }
    }
    return false;
}

bool ComponentContainer::remove(Component* component) {
    auto it = std::find(_components.begin(), _components.end(), component);
    if (component == nullptr || it == _components.end()) return false;
    detach(static_cast<size_t>(it - _components.begin()));
    return true;
}

void ComponentContainer::removeAll() {
    // Outside an update detach() compacts the list, so the next component moves into slot i.
    for (size_t i = 0; i < _components.size();) {
        if (_components[i] == nullptr) {
            ++i;
            continue;
        }
        detach(i);
        if (_visiting) ++i;
    }
}

void ComponentContainer::detach(size_t index) {
    Component* component = _components[index];
    // The slot is emptied first: onRemove() may look the component up or remove others.
    _components[index] = nullptr;
    --_count;
    component->onRemove();
    component->setOwner(nullptr);
    component->release();
    if (!_visiting) compact();
}

void ComponentContainer::compact() {
    _components.erase(std::remove(_components.begin(), _components.end(), nullptr), _components.end());
}

void ComponentContainer::visit(float dt) {
    assert(!_visiting && "component update is not re-entrant");
    _visiting = true;
    // Components added during this loop lie beyond `end` and start next frame.
    const size_t end = _components.size();
    for (size_t i = 0; i < end; ++i) {
        Component* component = _components[i];
        if (!component || !component->isEnabled()) continue;
        component->retain();  // its update may remove it
        component->ensureLazyInit();
        if (_components[i] == component && component->isEnabled()) component->update(dt);
        component->release();
    }
    _visiting = false;
    compact();
}

void ComponentContainer::onOwnerEnter() {
    forEachPresent(&Component::onOwnerEnter);
}

void ComponentContainer::onOwnerExit() {
    forEachPresent(&Component::onOwnerExit);
}

void ComponentContainer::forEachPresent(void (Component::*hook)()) {
    // A snapshot, retained: a hook may remove components (compacting the list) or add new ones,
    // which hear about the next enter or exit. It lies on one stack of the thread, shared by the
    // nested enters of a subtree, so entering and leaving the scene allocates nothing once warm.
    thread_local std::vector<Component*> stack;
    const size_t begin = stack.size();
    for (Component* component : _components) {
        if (component) {
            component->retain();
            stack.push_back(component);
        }
    }
    const size_t end = stack.size();
    // By index: a hook may enter other nodes, whose walks grow (and move) the stack.
    for (size_t i = begin; i < end; ++i) {
        Component* component = stack[i];
        if (component->getOwner() == _owner) (component->*hook)();
    }
    for (size_t i = begin; i < end; ++i) stack[i]->release();
    stack.resize(begin);
}

}  // namespace engine
