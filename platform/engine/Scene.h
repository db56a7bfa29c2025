// The root of the running tree; the director runs one scene at a time. Its content size is the
// visible size and its position places its bottom-left corner.
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    // An empty scene the size of the visible area, autoreleased.
    static Scene* create();
    bool init() override;
};

}  // namespace engine
