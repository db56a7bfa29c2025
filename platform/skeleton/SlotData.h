// The setup state of one slot: the bone it rides on, its colour, the attachment it shows at setup
// and how it blends. The order of the slots in the skeleton is the draw order (back to front).
#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

namespace skeleton {

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;  // index of the bone
    engine::Color4B color = engine::Color4B::WHITE;
    // Key of the attachment shown at setup (looked up in the skin, then the default skin); empty
    // for none.
    std::string attachment;
    engine::BlendMode blend = engine::BlendMode::ALPHA;
};

}  // namespace skeleton
