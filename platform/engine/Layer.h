// Layer: a plain full-screen node, the size of the visible area by default.
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    // Sizes the layer to the visible area; its position places its bottom-left corner.
    bool init() override;
};

}  // namespace engine
