#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace engine {
namespace {

template <class T, class... Args>
T* createInitialised(bool (T::*initFn)(Args...), Args... args) {
    T* object = new T();
    if (!(object->*initFn)(args...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace

Layer* Layer::create() {
    return createInitialised<Layer>(&Layer::init);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
