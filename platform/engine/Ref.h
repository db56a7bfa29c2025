// Reference counting of engine objects (nodes, actions, components, layers) and the autorelease
// pool that the director drains once per frame: `create()` functions return autoreleased objects,
// which live on only if something retained them before the drain.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Puts one reference in the current autorelease pool, released at the next drain.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    // Runs when the last reference goes: deletes the object. A kind that is kept for reuse (a
    // pooled node) may instead take the object back, calling restoreReference() to own it again.
    virtual void onLastRelease();
    // One reference again, held by whoever takes the object back in onLastRelease().
    void restoreReference();

private:
    unsigned int _referenceCount = 1;
};

// The pool of references to release at the end of the frame. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases every pooled reference (objects pooled while it runs are released too).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    std::vector<Ref*> _releasing;  // the batch being released; both keep their room between frames
    bool _clearing = false;
};

// A reference that retains what it points at and releases it when it goes: what a callback
// captures to keep an engine object alive without a control block of its own.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(other._object) { other._object = nullptr; }
    ~RefPtr() {
        if (_object) _object->release();
    }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    T* _object = nullptr;
};

// Retains `object` into `slot`, releasing what the slot held before.
template <class T>
void assignRetained(T*& slot, T* object) {
    if (slot == object) return;
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

// Hands back `object` autoreleased once `init(*object)` succeeds; when it fails the object is released
// and the result is null. Every `create()` of a node or a screen is built on this.
template <class T, class Init>
T* createInitialised(T* object, Init&& init) {
    if (!init(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same with the object's own `init()`.
template <class T>
T* createInitialised(T* object) {
    return createInitialised(object, [](T& made) { return made.init(); });
}

}  // namespace engine
