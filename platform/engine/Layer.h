// Screen-sized layers: Layer (a plain full-screen node) and LayerColor (a filled rectangle with a
// colour and opacity; the game's screens derive from it). Both default to the visible size.
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    // Sizes the layer to the visible area; its position places its bottom-left corner.
    bool init() override;
};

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
};

}  // namespace engine
