/*
 * Runs the base node setup, then fits the scene to the visible area.
 */
#include "platform/engine/Scene.h"

namespace engine {

Scene* Scene::create() {
    return createInitialised(new Scene());
}

bool Scene::init() {
    if (!Node::init()) return false;
    coverVisibleArea();
    return true;
}

}  // namespace engine
