// A short list kept inside its owner: the first N items need no memory of their own, more move to
// the heap (once). The parts of a sequence or a spawn: nearly always a handful, made many times a
// frame. Items are plain values (pointers, small records). Not copyable.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

template <class T, std::size_t N>
class InlineList {
public:
    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;

    void push_back(const T& item) {
        if (_size < N) {
            _inline[_size++] = item;
            return;
        }
        if (_heap.empty()) _heap.assign(_inline, _inline + N);
        _heap.push_back(item);
        ++_size;
    }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    T* data() { return _size <= N ? _inline : _heap.data(); }
    const T* data() const { return _size <= N ? _inline : _heap.data(); }
    T& operator[](std::size_t i) {
        assert(i < _size);
        return data()[i];
    }
    const T& operator[](std::size_t i) const {
        assert(i < _size);
        return data()[i];
    }
    T* begin() { return data(); }
    T* end() { return data() + _size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + _size; }

private:
    T _inline[N] = {};
    std::vector<T> _heap;  // all the items once there are more than N
    std::size_t _size = 0;
};

}  // namespace engine
