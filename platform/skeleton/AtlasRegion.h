// One named picture on an atlas page: its rectangle in pixels and its texture coordinates.
#pragma once

#include <string>

namespace engine {
class Texture2D;
}

namespace skeleton {

struct AtlasRegion {
    std::string name;
    int page = 0;
    // Rectangle on the page, pixels, origin top left.
    int x = 0, y = 0, width = 0, height = 0;
    // Texture coordinates of the rectangle (0..1, origin top left).
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    // The page's texture; null when the page image did not load (the region then draws untextured).
    const engine::Texture2D* texture = nullptr;
};

}  // namespace skeleton
