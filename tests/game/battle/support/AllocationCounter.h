// Counts the C++ heap allocations (every form of operator new: containers, strings, std::function,
// engine objects) that the calling thread makes while a counter lives: the check that a battle
// frame's hot path allocates nothing once warm. C libraries calling malloc themselves (Box2D's
// block allocator) are not counted. Counters do not nest.
#pragma once

#include <cstddef>

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations made on this thread since the counter was made.
    std::size_t count() const { return _count; }

    // Called by the replaced operator new.
    static void noteAllocation();

private:
    std::size_t _count = 0;
};
