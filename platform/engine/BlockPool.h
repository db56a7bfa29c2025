// Blocks of memory in sizes of 16-byte steps, kept for reuse once freed: the storage of objects
// made and dropped many times a frame (actions) without a trip to the heap after warm-up. One set
// of lists for the process behind a lock (a thread that makes an action now and then costs the
// main thread nothing); the lists live to the end of the process. Freed blocks are poisoned for
// the address sanitizer.
#pragma once

#include <cstddef>

namespace engine {

class BlockPool {
public:
    // Sizes up to this are pooled; larger ones go to the heap as they are.
    static constexpr std::size_t kLargestBlock = 512;
    static constexpr std::size_t kStep = 16;

    // A block of at least `bytes`, suitably aligned for any object up to 16-byte alignment.
    static void* allocate(std::size_t bytes);
    // Gives back a block of `bytes` (the same size it was asked for with).
    static void free(void* block, std::size_t bytes) noexcept;
    // Blocks waiting for reuse, and giving them back to the heap.
    static std::size_t getSpareBlockCount();
    static void purge();
};

}  // namespace engine
