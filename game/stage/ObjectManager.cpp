/*
 * Creates stage-object nodes whose behaviour depends on a name. Handlers are registered during
 * static initialisation, each adding one physics component. newObject then gives a node its sound
 * and configuration, merges in the entry from the object file, and lets the handler finish it. The
 * file is read at the first lookup and kept until clearObjectData.
 */
#include "game/stage/ObjectManager.h"

#include "game/app/GlobalInitFunction.h"
#include "game/app/JSONParser.h"
#include "game/battle/component/ConfigComponent.h"
#include "game/battle/component/SoundComponent.h"
#include "game/battle/object/PhysicBlackHole.h"
#include "game/battle/object/PhysicBlockShiled.h"
#include "game/battle/object/PhysicsGround.h"
#include "game/battle/object/PhysicsWoodLog.h"
#include "game/battle/object/ReflectGround.h"
#include "platform/engine/Log.h"

namespace {

// The component type is fixed at registration; each call of the handler adds a new T to the node
// it is given.
template <class T>
ObjectManager::Handler componentHandler() {
    return [](engine::Node* node) { node->addComponent<T>(); };
}

// The stage objects that are not plain grounds, registered before the application starts.
const GlobalInitFunction registerStageObjects([] {
    ObjectManager* manager = ObjectManager::getInstance();
    manager->addNewObjectHandler("reflect_ground", componentHandler<ReflectGround>());
    manager->addNewObjectHandler("black_hole", componentHandler<PhysicBlackHole>());
    manager->addNewObjectHandler("shield", componentHandler<PhysicBlockShiled>());
    // The same component as the fallback in newObject, but registering the name makes
    // hasObjectHandler true for it.
    manager->addNewObjectHandler("crystal", componentHandler<PhysicsGround>());
    manager->addNewObjectHandler("wood_log", componentHandler<PhysicsWoodLog>());
    manager->addNewObjectHandler("break_wood_log", componentHandler<PhysicsWoodLog>());
});

}  // namespace

ObjectManager* ObjectManager::getInstance() {
    // An object, not a leaked pointer: the handler table is filled while the library loads, and a
    // library that is loaded and closed again (the activity's) must give that memory back.
    static ObjectManager instance;
    return &instance;
}

ObjectManager::ObjectManager() = default;

void ObjectManager::init() {}

engine::Value ObjectManager::getObjectData(const std::string& name) {
    if (!objectDataRead) {
        // Set before reading, so a missing or malformed file is tried and reported once, not for
        // every object.
        objectDataRead = true;
        const engine::Value file = JSONParser::valueFromFile(kObjectFile);
        if (file.getType() == engine::Value::Type::MAP) {
            objectData = file.asValueMap();
        } else if (!file.isNull()) {  // a missing or unreadable file has been reported by the reader
            LOG_WARN("OBJECT", "%s holds no map of stage objects; objects keep their own settings",
                     kObjectFile);
        }
    }
    auto it = objectData.find(name);
    return it == objectData.end() ? engine::Value() : it->second;
}

// The physics component goes on last, when the configuration already holds its merged settings. An
// empty name skips the file lookup and, having no handler registered here, ends up as a
// PhysicsGround.
engine::Node* ObjectManager::newObject(const engine::ValueMap& settings, const std::string& name) {
    engine::Node* node = engine::Node::create();
    node->setLocalZOrder(1);
    node->addComponent<SoundComponent>();
    if (ConfigComponent* config = node->addComponent<ConfigComponent>()) {
        config->initComponent();
        config->setAdditionalData(settings);
        if (!name.empty()) {
            const engine::Value entry = getObjectData(name);
            if (!entry.isNull()) config->setAdditionalData(entry);
        }
    }
    auto handler = handlers.find(name);
    // A registered but empty handler also takes the fallback, since calling it would throw.
    if (handler != handlers.end() && handler->second) {
        handler->second(node);
    } else {
        node->addComponent<PhysicsGround>();
    }
    return node;
}

void ObjectManager::addNewObjectHandler(const std::string& name, const Handler& handler) {
    // emplace leaves an existing key untouched, so the first registration of a name wins.
    handlers.emplace(name, handler);
}

bool ObjectManager::hasObjectHandler(const std::string& name) const {
    return handlers.count(name) != 0;
}

void ObjectManager::clearObjectData() {
    objectData.clear();
    // Must be reset along with the map; otherwise later lookups would search an empty map and
    // never reread the file. Handlers stay registered.
    objectDataRead = false;
}
