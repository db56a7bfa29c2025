// LayerColor: a layer filled with a colour and opacity; the game's screens derive from it. It defaults
// to the visible size.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Renderer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black, the size of the visible area.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    // `width` and `height` in points.
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    // The colour's alpha becomes the layer's opacity; the size is the visible area.
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    // The fill as drawn: displayed colour and displayed opacity.
    Color4B getDisplayedColor4B() const;

    // One plain quad over the content size; nothing when fully transparent.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Vertex _quad[4];
};

}  // namespace engine
