// The picture shown while the game has no screen on its layer stack: a sky, the title with its
// outline, a meadow. Small on purpose; the start screen replaces it.
#pragma once

#include "platform/engine/Node.h"

class TitleCard : public engine::Node {
public:
    // Covers `size` (points) from the bottom-left corner. Autoreleased.
    static TitleCard* create(const engine::Size& size);

private:
    bool initWithSize(const engine::Size& size);
};
