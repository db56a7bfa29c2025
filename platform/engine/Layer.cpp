/*
 * Runs Node's own setup, then stretches the node over the visible area.
 */
#include "platform/engine/Layer.h"

namespace engine {

Layer* Layer::create() {
    return createInitialised(new Layer());
}

bool Layer::init() {
    if (!Node::init()) return false;
    coverVisibleArea();
    return true;
}

}  // namespace engine
