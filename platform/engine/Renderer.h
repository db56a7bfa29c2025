// The drawing hook of the frame loop: the director hands every visible node to a renderer in draw
// order. Headless runs have none; the desktop backend implements one (window or software surface).
#pragma once

#include "platform/engine/AffineTransform.h"

namespace engine {

class Node;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame; `visibleSize` is the visible area in points.
    virtual void beginFrame(const Size& visibleSize) = 0;
    // Draws one node; `nodeToWorld` maps its own space (points) to the world's. Nodes arrive in
    // draw order (back to front); the renderer chooses how to draw each kind.
    virtual void drawNode(const Node& node, const AffineTransform& nodeToWorld) = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
