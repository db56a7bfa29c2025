// Counts the C++ heap allocations (every form of operator new: containers, strings, std::function,
// engine objects) that the calling thread makes while a counter lives: the check that a battle
// frame's hot path allocates nothing once warm. It can also keep the call stacks of the first
// allocations it sees and name them afterwards, so a failing check says where the memory was asked
// for. C libraries calling malloc themselves (Box2D's block allocator) are not counted. Counters do
// not nest. The program that links this file has the replaced operator new and delete.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class AllocationCounter {
public:
    // Frames kept of each call stack.
    static constexpr int kStackDepth = 28;

    // Keeps the call stacks of the first `stacksToKeep` allocations (their memory is set aside
    // here, before counting starts).
    explicit AllocationCounter(std::size_t stacksToKeep = 0);
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations made on this thread since the counter was made.
    std::size_t count() const { return _count; }

    // The kept call stacks, the most frequent first with their number, each as its innermost
    // `frames` frames "function (file:line)" (the allocator's own and all but the innermost of the
    // standard library's left out). Nothing it does itself is counted. Empty when none was kept.
    std::string describeStacks(int frames = 10) const;

    // Called by the replaced operator new with the bytes asked for.
    static void noteAllocation(std::size_t bytes);

private:
    struct Stack {
        std::array<void*, kStackDepth> frames{};
        int depth = 0;
        std::size_t bytes = 0;
    };
    void keepStack(std::size_t bytes);

    std::size_t _count = 0;
    std::size_t _stacksToKeep = 0;
    std::vector<Stack> _stacks;  // capacity reserved up front: keeping one allocates nothing
};
