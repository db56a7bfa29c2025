#include "platform/engine/ClippingRectangleNode.h"

#include "platform/engine/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto* node = createInitialised(new ClippingRectangleNode());
    node->setClippingRegion(clippingRegion);
    return node;
}

ClippingRectangleNode* ClippingRectangleNode::create() {
    return create(Rect::ZERO);
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!_enabled) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // A rotated node clips to the bounds of its turned rectangle: lists are never turned.
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushClip(nodeToWorld.applyToRect(_region));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace engine
