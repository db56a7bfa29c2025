// The gold and gem labels that rise where an enemy fell, for one battle field: each label runs its
// rise and removal as actions, as a new label would, and comes back here at the moment it would
// have been deleted, so the drops of a death allocate nothing once the field has shown a few.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"

class DropLabels;

// A drop label that goes back to its field's labels when it goes.
class DropLabel : public engine::Label {
private:
    friend class DropLabels;
    explicit DropLabel(DropLabels* pool) : _pool(pool) {}
    void onLastRelease() override;

    DropLabels* _pool;  // null once the field's labels have gone
};

class DropLabels : public engine::Node {
public:
    // How the labels are found among the field's children.
    static constexpr int kTag = 0x44524F;
    // Labels kept for reuse at most.
    static constexpr size_t kMaxSpare = 16;
    // Labels of the display font made with the field's labels, with every glyph a drop uses:
    // more than the drops of a battle's busiest moment.
    static constexpr size_t kPreparedLabels = 6;

    // The labels of `field`, made and added to it on first use with labels of `font` at
    // `fontSize` (points) prepared; null for a null field.
    static DropLabels* of(engine::Node* field, const std::string& font, float fontSize);
    ~DropLabels() override;

    // A label of `text` in the font `font` at `fontSize` (points), coloured `colour`: a spare one
    // when there is one. Autoreleased and not in the scene, as a new label is.
    engine::Label* take(const std::string& text, const std::string& font, float fontSize,
                        const engine::Color4B& colour);

    size_t getSpareCount() const { return _spare.size(); }

private:
    friend class DropLabel;
    DropLabels() = default;
    DropLabel* make(const std::string& font, float fontSize);
    bool hasRoomFor(const DropLabel& label) const;
    void keep(DropLabel* label);

    std::vector<DropLabel*> _spare;  // one reference each
    std::vector<DropLabel*> _made;   // every label made here and not deleted
};
