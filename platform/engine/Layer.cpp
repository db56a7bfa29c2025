#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace engine {
Layer* Layer::create() {
    return createInitialised(new Layer());
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
