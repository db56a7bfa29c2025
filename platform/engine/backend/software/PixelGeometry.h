// What the batching front half hands to a back end: corners and clip rectangles in output pixels
// (origin top left, y down).
#pragma once

#include "platform/engine/Geometry.h"

namespace engine {

// One corner; the layout SDL_RenderGeometryRaw reads with strides.
struct PixelVertex {
    float x, y;  // pixels
    Color4B color;
    float u, v;  // texture coordinates, 0..1, origin top left
};

struct PixelRect {
    int x, y, w, h;  // pixels
};

}  // namespace engine
