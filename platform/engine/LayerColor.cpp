/*
 * Draws a flat rectangle whose colour and opacity are stored as the node's own, so a cascading
 * parent's tint and fade reach the fill too. Each way of creating it ends in the initWithColor
 * that takes a size, and draw turns the content size into four world-space corners.
 */
#include "platform/engine/LayerColor.h"

#include "platform/engine/Director.h"

namespace engine {
LayerColor* LayerColor::create() {
    return createInitialised(new LayerColor());
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createInitialised(new LayerColor(), [&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createInitialised(new LayerColor(),
                             [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Named with its class because a plain init() would call LayerColor's override and recurse. It
    // also sets the visible size, so the requested size must come after it.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getDisplayedColor4B() const {
    const Color3B& c = getDisplayedColor();
    return {c.r, c.g, c.b, getDisplayedOpacity()};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color4B color = getDisplayedColor4B();
    if (color.a == 0) return;
    // Corners run bottom-left, bottom-right, top-left, top-right, so the two triangles share the
    // edge 1-2.
    static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    const Size& size = getContentSize();
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height),
                             Vec2(size.width, size.height)};
    for (int i = 0; i < 4; ++i) _quad[i] = {nodeToWorld.apply(corners[i]), color, Vec2::ZERO};
    renderer.drawTriangles(nullptr, _quad, 4, kIndices, 6, BlendMode::ALPHA);
}

}  // namespace engine
