// The one key lookup every timeline uses: which two keys surround a time, and how far between them
// the value is once the first key's curve has shaped the time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace skeleton {

// Keys are sorted by `time` (seconds) and each carries the `curve` towards the next key. Returns
// the index of the last key at or before `time` (0 before the first key) and sets `share` to the
// shaped share of the way to the next key (0 at and after the last key and before the first).
template <class Key>
size_t findKeySegment(const std::vector<Key>& keys, float time, float& share) {
    share = 0.0f;
    if (keys.size() < 2 || time <= keys.front().time) return 0;
    if (time >= keys.back().time) return keys.size() - 1;
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    const size_t index = static_cast<size_t>(after - keys.begin()) - 1;
    const Key& from = keys[index];
    const float span = keys[index + 1].time - from.time;
    share = span > 0.0f ? from.curve.apply((time - from.time) / span) : 1.0f;
    return index;
}

}  // namespace skeleton
