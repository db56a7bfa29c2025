// A behaviour attached to a node under a family name ("physics", "state", ...): told when it is
// added and removed, initialised lazily once before its first update, then updated every frame.
#pragma once

#include <string>

#include "platform/engine/Ref.h"

namespace engine {

class Node;

class Component : public Ref {
public:
    // A component without a name, autoreleased.
    static Component* create();
    Component();
    ~Component() override;
    virtual bool init();

    // The family name under which the owner finds it; set before adding it to a node.
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    void setOwner(Node* owner) { _owner = owner; }
    // A disabled component is not updated (nor lazily initialised) until enabled again.
    bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }

    // Called once the owner is set.
    virtual void onAdd();
    // Called before the owner is cleared.
    virtual void onRemove();
    // Once per frame while the owner runs; `dt` in seconds.
    virtual void update(float dt);
    // Work that needs the other components of the owner: runs once, before the first update.
    virtual void lazyInit();
    // The owner entered / left the running scene (its onEnter() / onExit()).
    virtual void onOwnerEnter();
    virtual void onOwnerExit();

    // Runs lazyInit() the first time only; the owner's container calls this before each update.
    void ensureLazyInit();
    // Makes lazyInit() run again before the next update: a component kept with its node for
    // reuse (a pooled arrow) is initialised afresh for its next use.
    void restartLazyInit() { _lazyInitDone = false; }
    bool isLazyInitDone() const { return _lazyInitDone; }

private:
    std::string _name;
    Node* _owner = nullptr;  // not retained: the owner retains its components
    bool _enabled = true;
    bool _lazyInitDone = false;
};

}  // namespace engine
