// The rasteriser's copy of a texture: premultiplied RGBA8 (bytes R, G, B, A), so filtering between a
// visible texel and a transparent one never pulls in the transparent texel's colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

struct RasterTexture {
    int width = 0;   // pixels
    int height = 0;  // pixels
    // (width + 2) x (height + 2): a border repeats the edge texels, so filtering at the edges reads
    // no further than one texel out and needs no clamping.
    int stride = 0;
    std::vector<uint32_t> texels;

    // Texel (x, y) for x in -1..width and y in -1..height.
    const uint32_t* at(int x, int y) const {
        return texels.data() + static_cast<ptrdiff_t>(y + 1) * stride + (x + 1);
    }

    // Copies and premultiplies the texture's pixels (again when they changed).
    void copyFrom(const Texture2D& texture);
};

}  // namespace engine
