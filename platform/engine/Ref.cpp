#include "platform/engine/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0 && "retain of a deleted object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release of a deleted object");
    if (--_referenceCount == 0) onLastRelease();
}

void Ref::onLastRelease() {
    delete this;
}

void Ref::restoreReference() {
    assert(_referenceCount == 0 && "only an object at its last release is taken back");
    _referenceCount = 1;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    // Lives to the end of the process: what is still pooled at exit stays reachable rather than
    // being released while the services its destructors may touch are being torn down.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // A release may autorelease more objects: they land in the other list and are released too.
    // Swapping the two lists keeps the memory of both, so a frame's drain allocates nothing.
    // A drain asked for from inside one leaves the work to the drain already running.
    if (_clearing) return;
    _clearing = true;
    while (!_objects.empty()) {
        _releasing.swap(_objects);
        for (Ref* object : _releasing) object->release();
        _releasing.clear();
    }
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
