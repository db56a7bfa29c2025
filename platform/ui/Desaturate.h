// The grey of a colour, as grayed objects draw their shapes and texts (images use the texture's
// own desaturated copy). Same weights as the engine's grayscale textures.
#pragma once

#include "platform/engine/Geometry.h"

namespace ui {

inline engine::Color4B desaturate(const engine::Color4B& c) {
    auto luma = static_cast<uint8_t>((77u * c.r + 150u * c.g + 29u * c.b) >> 8);
    return {luma, luma, luma, c.a};
}

}  // namespace ui
