// The damage numbers of one battle field: labels kept in a pool under the actors' parent, each
// shown rising for half a second and then hidden until a later hit takes it again, so a hit
// allocates nothing: the pool is made with labels enough for a battle's busiest moment.
#pragma once

#include <vector>

#include "platform/engine/Node.h"

namespace engine {
class Label;
}

class FloatingNumbers : public engine::Node {
public:
    // How the pool is found among the parent's children.
    static constexpr int kTag = 0x4E554D;
    // Above the actors (z 1), so a number reads over whoever stands behind it.
    static constexpr int kZOrder = 2;
    static constexpr float kFontSize = 30.0f;
    static constexpr float kRise = 40.0f;        // points
    static constexpr float kRiseSeconds = 0.5f;  // then the number goes
    static constexpr int kOutlineWidth = 3;      // pixels at 1280 x 720, the game's outline weight
    // Labels made with the pool, with every glyph a number uses: more than a battle shows at
    // once, so its hits allocate nothing (more are made only past that).
    static constexpr size_t kPreparedLabels = 8;

    // The pool of `parent`'s field, made and added to it on first use; null for a null parent.
    static FloatingNumbers* of(engine::Node* parent);

    // Shows `number` with its right end middle at `position` (points, in the parent's space).
    void show(int number, const engine::Vec2& position);

    // Moves the numbers on and hides those whose half second is over.
    void update(float dt) override;

    // Labels made so far, and those showing now.
    size_t getLabelCount() const { return _entries.size(); }
    size_t getShowingCount() const;

private:
    struct Entry {
        engine::Label* label = nullptr;  // a child of this node
        engine::Vec2 start;              // points
        float elapsed = 0.0f;            // seconds; kRiseSeconds or more: free
    };

    FloatingNumbers() = default;
    bool init() override;
    Entry& freeEntry();
    Entry& makeEntry();

    std::vector<Entry> _entries;
};
