// The rasteriser's copy of a texture: premultiplied RGBA8 (bytes R, G, B, A), so filtering between a
// visible texel and a transparent one never pulls in the transparent texel's colour.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

struct RasterTexture {
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::vector<uint32_t> texels;

    // Copies and premultiplies the texture's pixels (again when they changed).
    void copyFrom(const Texture2D& texture);
};

}  // namespace engine
