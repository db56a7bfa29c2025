// Marks memory that a pool keeps for reuse as not to be touched, so the address sanitizer still
// reports a use of an object after it went back to its pool (as it would after a delete). Does
// nothing in a build without the sanitizer.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QL_ASAN_ENABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QL_ASAN_ENABLED 1
#endif
#endif

#if defined(QL_ASAN_ENABLED)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

inline void poisonMemory(const void* address, std::size_t bytes) {
#if defined(QL_ASAN_ENABLED)
    ASAN_POISON_MEMORY_REGION(address, bytes);
#else
    (void)address;
    (void)bytes;
#endif
}

inline void unpoisonMemory(const void* address, std::size_t bytes) {
#if defined(QL_ASAN_ENABLED)
    ASAN_UNPOISON_MEMORY_REGION(address, bytes);
#else
    (void)address;
    (void)bytes;
#endif
}

}  // namespace engine
