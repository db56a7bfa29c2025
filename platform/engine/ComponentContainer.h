// The components of one node, by name, in the order added; updates them once per frame. Adding
// and removing during the update is safe: removals take effect at once, additions next frame.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Node;

class ComponentContainer {
public:
    explicit ComponentContainer(Node* owner);
    // Removes every component (each is told onRemove()).
    ~ComponentContainer();
    ComponentContainer(const ComponentContainer&) = delete;
    ComponentContainer& operator=(const ComponentContainer&) = delete;

    // Retains the component and makes the owner its owner; false (nothing done) when the name is
    // already taken or the component already has an owner.
    bool add(Component* component);
    // By view: a family name longer than the short-string buffer ("PhysicsComponent") would
    // otherwise cost an allocation on every lookup, and lookups run every frame.
    Component* get(std::string_view name) const;
    bool remove(const std::string& name);
    bool remove(Component* component);
    void removeAll();
    bool isEmpty() const { return _count == 0; }
    size_t size() const { return _count; }

    // Lazily initialises and updates each enabled component; `dt` in seconds.
    void visit(float dt);
    // Tells every component that the owner entered / left the running scene.
    void onOwnerEnter();
    void onOwnerExit();

private:
    void detach(size_t index);
    void compact();
    // Calls `hook` on each component present now; components may add or remove others meanwhile.
    void forEachPresent(void (Component::*hook)());

    Node* _owner;
    std::vector<Component*> _components;  // retained; null holes while visiting
    size_t _count = 0;
    bool _visiting = false;
};

}  // namespace engine
