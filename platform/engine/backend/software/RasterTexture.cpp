/*
 * Builds the rasteriser's premultiplied, bordered copy of a texture in a single pass, rereading
 * the size each time so a refresh may change it.
 */
#include "platform/engine/backend/software/RasterTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Texture2D.h"

namespace engine {

void RasterTexture::copyFrom(const Texture2D& texture) {
    width = texture.getPixelsWide();
    height = texture.getPixelsHigh();
    stride = width + 2;
    // A 4 x 2 texture gets stride 6 and 6 x 4 = 24 texels.
    texels.resize(static_cast<size_t>(stride) * static_cast<size_t>(height + 2));
    const uint8_t* src = texture.getPixels();
    for (int y = -1; y <= height; ++y) {
        // Row -1 reads row 0 and row height reads the last one; columns do likewise. Both sizes
        // must be at least 1, or the clamp has no valid range.
        const int sy = std::clamp(y, 0, height - 1);
        for (int x = -1; x <= width; ++x) {
            const uint8_t* p = src + (static_cast<size_t>(sy) * static_cast<size_t>(width) +
                                      static_cast<size_t>(std::clamp(x, 0, width - 1))) *
                                         4;
            uint32_t a = p[3];
            // round(c * a / 255), exact for bytes.
            auto mul = [a](uint32_t c) {
                // For c 200 and a 128, t is 25728 and the result 100.
                uint32_t t = c * a + 128;
                return (t + (t >> 8)) >> 8;
            };
            uint8_t out[4] = {static_cast<uint8_t>(mul(p[0])), static_cast<uint8_t>(mul(p[1])),
                              static_cast<uint8_t>(mul(p[2])), static_cast<uint8_t>(a)};
            std::memcpy(&texels[static_cast<size_t>(y + 1) * static_cast<size_t>(stride) +
                                static_cast<size_t>(x + 1)],
                        out, 4);
        }
    }
}

}  // namespace engine
