// The base of every battle component: lazy initialisation that a sibling can run early, lookups of
// the owner's other components, and dropping its broadcast listeners when it goes.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class BaseComponent : public engine::Component {
public:
    ~BaseComponent() override;

    // Runs lazyInit() now if it has not run yet (the node would otherwise run it before the first
    // update); true. A component that needs a sibling initialised calls the sibling's initComponent().
    virtual bool initComponent();
    // The owner's component of that family name; null without an owner.
    virtual engine::Component* getComponent(const std::string& name);
    // Adds to the owner; false without an owner or when the family is taken.
    virtual bool addComponent(engine::Component* component);
};
