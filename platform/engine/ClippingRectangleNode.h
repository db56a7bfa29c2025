// A node that limits the drawing of its children (and itself) to a rectangle of its own space, as
// scrolling lists need. The rectangle is clipped in world space as an axis-aligned box.
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
public:
    // `clippingRegion` in points of the node's space.
    static ClippingRectangleNode* create(const Rect& clippingRegion);
    static ClippingRectangleNode* create();

    void setClippingRegion(const Rect& clippingRegion) { _region = clippingRegion; }
    const Rect& getClippingRegion() const { return _region; }
    // Off: children draw unclipped.
    void setClippingEnabled(bool enabled) { _enabled = enabled; }
    bool isClippingEnabled() const { return _enabled; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ClippingRectangleNode() = default;

private:
    Rect _region;
    bool _enabled = true;
};

}  // namespace engine
