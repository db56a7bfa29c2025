// An ordered list of engine objects that keeps one reference to each object it holds, the way the
// map record owns its tilesets, layers and object groups.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

template <class T>
class RefList {
public:
    RefList() = default;
    RefList(const RefList&) = delete;
    RefList& operator=(const RefList&) = delete;
    ~RefList() { clear(); }

    // Appends and retains; a null object is a programmer error.
    void pushBack(T* object) {
        assert(object != nullptr);
        object->retain();
        _objects.push_back(object);
    }
    void reserve(size_t n) { _objects.reserve(n); }
    // Releases every object and empties the list.
    void clear() {
        for (T* object : _objects) object->release();
        _objects.clear();
    }

    size_t size() const { return _objects.size(); }
    bool empty() const { return _objects.empty(); }
    T* at(size_t index) const {
        assert(index < _objects.size());
        return _objects[index];
    }
    // The last object, or null when the list is empty (the reader's "last layer" may not exist yet).
    T* back() const { return _objects.empty() ? nullptr : _objects.back(); }

    typename std::vector<T*>::const_iterator begin() const { return _objects.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _objects.end(); }

private:
    std::vector<T*> _objects;
};
