// A map from pointers to small values in one flat table (open addressing, linear probing): the
// engine's per-target look-ups (a node's timers, its update, its actions, whether it is paused)
// add and drop entries every frame of a battle, and a table that only grows allocates nothing
// once it has room. Values are moved when the table grows or an entry goes, so they should be
// plain (pointers, flags); keep anything that must stay put elsewhere and map to a pointer to it.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Value>
class PointerMap {
public:
    PointerMap() = default;

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    // The value of `key`, or null.
    Value* find(const void* key) {
        if (_size == 0) return nullptr;
        for (size_t i = slotOf(key);; i = next(i)) {
            if (_slots[i].key == key) return &_slots[i].value;
            if (_slots[i].key == nullptr) return nullptr;
        }
    }
    const Value* find(const void* key) const { return const_cast<PointerMap*>(this)->find(key); }
    bool contains(const void* key) const { return find(key) != nullptr; }

    // The value of `key`, made from `Value()` when it is new.
    Value& operator[](const void* key) {
        assert(key != nullptr && "a null key");
        if (Value* found = find(key)) return *found;
        if ((_size + 1) * 2 > _slots.size()) grow(_slots.empty() ? kFirstSize : _slots.size() * 2);
        size_t i = slotOf(key);
        while (_slots[i].key != nullptr) i = next(i);
        _slots[i].key = key;
        _slots[i].value = Value();
        ++_size;
        return _slots[i].value;
    }

    // Drops `key`; false when it was not there.
    bool erase(const void* key) {
        if (_size == 0) return false;
        size_t hole = slotOf(key);
        while (_slots[hole].key != key) {
            if (_slots[hole].key == nullptr) return false;
            hole = next(hole);
        }
        // Later entries of the same run move back into the hole, so no look-up ever stops early.
        for (size_t i = next(hole); _slots[i].key != nullptr; i = next(i)) {
            const size_t home = slotOf(_slots[i].key);
            const bool between = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
            if (between) {
                _slots[hole] = std::move(_slots[i]);
                hole = i;
            }
        }
        _slots[hole].key = nullptr;
        _slots[hole].value = Value();
        --_size;
        return true;
    }

    // Room for `count` entries without the table growing.
    void reserve(size_t count) {
        size_t slots = kFirstSize;
        while (slots < count * 2) slots *= 2;
        if (slots > _slots.size()) grow(slots);
    }

    // Drops every entry; the table keeps its room.
    void clear() {
        for (Slot& slot : _slots) {
            slot.key = nullptr;
            slot.value = Value();
        }
        _size = 0;
    }

    // Calls `fn(key, value)` for every entry, in no particular order. `fn` must not change the map.
    template <class Fn>
    void forEach(Fn fn) {
        for (Slot& slot : _slots) {
            if (slot.key != nullptr) fn(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };
    static constexpr size_t kFirstSize = 16;

    size_t slotOf(const void* key) const {
        // Fibonacci hashing of the address: allocations are aligned, so the low bits say little.
        const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (_slots.size() - 1);
    }
    size_t next(size_t i) const { return (i + 1) & (_slots.size() - 1); }

    void grow(size_t slots) {
        std::vector<Slot> old;
        old.swap(_slots);
        _slots.resize(slots);
        _size = 0;
        for (Slot& slot : old) {
            if (slot.key == nullptr) continue;
            size_t i = slotOf(slot.key);
            while (_slots[i].key != nullptr) i = next(i);
            _slots[i] = std::move(slot);
            ++_size;
        }
    }

    std::vector<Slot> _slots;  // a power of two long, at most half full
    size_t _size = 0;
};

}  // namespace engine
