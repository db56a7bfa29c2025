// The lightning bolts of one battle field kept for reuse: a bolt flashes and removes itself as a
// new one would, and comes back here at the moment it would have been deleted, so a chained hit
// allocates nothing once the field has shown a few.
#pragma once

#include <vector>

#include "game/battle/effect/LightningBolt.h"
#include "platform/engine/Node.h"

class LightningBolts : public engine::Node {
public:
    // How the bolts are found among the field's children.
    static constexpr int kTag = 0x424F4C;
    // Bolts kept for reuse at most.
    static constexpr size_t kMaxSpare = 8;

    // The bolts of `field`, made and added to it on first use; null for a null field.
    static LightningBolts* of(engine::Node* field);
    ~LightningBolts() override;

    // A bolt from `from` to `to` (points, in the field's space): a spare one when there is one.
    // Autoreleased and not in the scene, as a new bolt is.
    LightningBolt* take(const engine::Vec2& from, const engine::Vec2& to);

    size_t getSpareCount() const { return _spare.size(); }

private:
    friend class LightningBolt;
    LightningBolts() = default;
    bool hasRoomFor(const LightningBolt& bolt) const;
    void keep(LightningBolt* bolt);
    void forget(LightningBolt* bolt);

    std::vector<LightningBolt*> _spare;  // one reference each
    std::vector<LightningBolt*> _made;   // every bolt made here and not deleted
};
