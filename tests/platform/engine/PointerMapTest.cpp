// The flat pointer map against the standard map under a long random mix of inserts, look-ups and
// erases (erases shift later entries of a run back, the case a hand-written table gets wrong).
#include "platform/engine/PointerMap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

namespace {

TEST(PointerMap, AgreesWithTheStandardMapThroughInsertsErasesAndGrowth) {
    // Keys from a small pool of addresses collide often; a fixed seed keeps the run repeatable.
    std::vector<int> cells(300);
    std::mt19937 random(12345);
    engine::PointerMap<int> map;
    std::unordered_map<const void*, int> reference;
    for (int step = 0; step < 20000; ++step) {
        const void* key = &cells[random() % cells.size()];
        switch (random() % 3) {
            case 0:
                map[key] = step;
                reference[key] = step;
                break;
            case 1:
                EXPECT_EQ(map.erase(key), reference.erase(key) == 1) << step;
                break;
            default: {
                const int* found = map.find(key);
                auto expected = reference.find(key);
                ASSERT_EQ(found != nullptr, expected != reference.end()) << step;
                if (found) {
                    EXPECT_EQ(*found, expected->second) << step;
                }
            }
        }
        ASSERT_EQ(map.size(), reference.size()) << step;
    }
    size_t seen = 0;
    map.forEach([&](const void* key, int value) {
        ++seen;
        EXPECT_EQ(reference.at(key), value);
    });
    EXPECT_EQ(seen, reference.size());
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(&cells[0]), nullptr);
}

}  // namespace
