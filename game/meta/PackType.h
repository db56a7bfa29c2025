// The two currency pack files, in the order the shop keeps their lists.
#pragma once

enum class PackType : int {
    GOLD_PACK = 0,  // configs/gold_pack.json
    GEM_PACK = 1,   // configs/gem_pack.json
};

constexpr int kPackTypeCount = 2;
