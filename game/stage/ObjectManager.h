// Makes stage-object nodes by name: settings from the map object merged with the name's entry in
// "configs/stage_objects.json", and the physics component that the name's handler adds.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Value.h"

class ObjectManager {
public:
    // Adds the stage-object component to a new node.
    using Handler = std::function<void(engine::Node*)>;

    // Created on first call, never destroyed.
    static ObjectManager* getInstance();

    // Nothing to do: the file is read on first use.
    virtual void init();

    // A copy of the file's entry for `name`; a null value when there is none. Reads the file on
    // the first call.
    engine::Value getObjectData(const std::string& name);
    // A new node (z order 1, autoreleased, not in the scene) with a sound component, a configuration
    // holding `settings` then the file's entry for `name` (the file wins on shared keys), and the
    // component of `name`'s handler (PhysicsGround without one).
    engine::Node* newObject(const engine::ValueMap& settings, const std::string& name);
    // Registers a handler; a name that already has one keeps it.
    void addNewObjectHandler(const std::string& name, const Handler& handler);
    bool hasObjectHandler(const std::string& name) const;

    // Forgets the file's data so the next lookup reads it again (tests, a changed search path).
    void clearObjectData();

    static constexpr const char* kObjectFile = "configs/stage_objects.json";

private:
    ObjectManager();
    virtual ~ObjectManager() = default;

    engine::ValueMap objectData;
    bool objectDataRead = false;  // a missing file is not read again for every object
    std::map<std::string, Handler> handlers;
};
