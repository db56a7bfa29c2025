// Keys that switch what a slot shows (an open hand, a closed hand, nothing) at given times.
#pragma once

#include <string>
#include <vector>

namespace skeleton {

class Skeleton;

class SlotAttachmentTimeline {
public:
    struct Key {
        float time = 0.0f;       // seconds
        std::string attachment;  // key in the skins; empty hides the slot's attachment
    };

    explicit SlotAttachmentTimeline(int slot) : _slot(slot) {}

    int getSlot() const { return _slot; }
    // Keys must come in time order.
    void addKey(Key key);
    const std::vector<Key>& getKeys() const { return _keys; }

    // The key in force at `time`, or null before the first key (the slot is then left as it is).
    const Key* keyAt(float time) const;
    void apply(Skeleton& skeleton, float time) const;

private:
    int _slot;
    std::vector<Key> _keys;
};

}  // namespace skeleton
