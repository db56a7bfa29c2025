#include "platform/engine/BlockPool.h"

#include <mutex>
#include <new>

#include "platform/engine/MemoryPoison.h"

namespace engine {

namespace {

constexpr std::size_t kClasses = BlockPool::kLargestBlock / BlockPool::kStep;
constexpr std::size_t kBatch = 16;

struct FreeBlock {
    FreeBlock* next;
};

// A free block is poisoned past its link to the next one: the leak checker follows the links
// through the free lists, and a stale object's fields (all but its first word, which now holds
// the link) still report their use.
void poisonFree(FreeBlock* block, std::size_t bytes) {
    poisonMemory(reinterpret_cast<char*>(block) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
}

void unpoisonFree(FreeBlock* block, std::size_t bytes) {
    unpoisonMemory(reinterpret_cast<char*>(block) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
}

// The free lists of the process, never destroyed: an object freed while the process ends still
// finds them.
struct Lists {
    std::mutex mutex;
    FreeBlock* heads[kClasses] = {};
    std::size_t count = 0;

    void purge() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = heads[c]) {
                unpoisonFree(block, (c + 1) * BlockPool::kStep);
                heads[c] = block->next;
                ::operator delete(block);
            }
        }
        count = 0;
    }
};

Lists& lists() {
    static Lists* process = new Lists();
    return *process;
}

std::size_t classOf(std::size_t bytes) {
    return (bytes + BlockPool::kStep - 1) / BlockPool::kStep - 1;
}

}  // namespace

void* BlockPool::allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestBlock) return ::operator new(bytes);
    const std::size_t c = classOf(bytes);
    Lists& pool = lists();
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.heads[c] == nullptr) {
        // A batch at a time: the blocks of a size are made when it is first asked for (at load)
        // and when a battle's peak passes what it had, not one by one within its frames.
        for (std::size_t i = 0; i < kBatch; ++i) {
            auto* block = static_cast<FreeBlock*>(::operator new((c + 1) * kStep));
            block->next = pool.heads[c];
            pool.heads[c] = block;
            ++pool.count;
            poisonFree(block, (c + 1) * kStep);
        }
    }
    FreeBlock* block = pool.heads[c];
    unpoisonFree(block, (c + 1) * kStep);
    pool.heads[c] = block->next;
    --pool.count;
    return block;
}

void BlockPool::free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = classOf(bytes);
    Lists& pool = lists();
    std::lock_guard<std::mutex> lock(pool.mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.heads[c];
    pool.heads[c] = freed;
    ++pool.count;
    poisonFree(freed, (c + 1) * kStep);
}

std::size_t BlockPool::getSpareBlockCount() {
    Lists& pool = lists();
    std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.count;
}

void BlockPool::purge() {
    Lists& pool = lists();
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.purge();
}

}  // namespace engine
