#include "platform/engine/backend/software/RasterTexture.h"

#include <cstring>

#include "platform/engine/Texture2D.h"

namespace engine {

void RasterTexture::copyFrom(const Texture2D& texture) {
    width = texture.getPixelsWide();
    height = texture.getPixelsHigh();
    texels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const uint8_t* src = texture.getPixels();
    for (size_t i = 0; i < texels.size(); ++i, src += 4) {
        uint32_t a = src[3];
        // round(c * a / 255), exact for bytes.
        auto mul = [a](uint32_t c) {
            uint32_t t = c * a + 128;
            return (t + (t >> 8)) >> 8;
        };
        uint8_t out[4] = {static_cast<uint8_t>(mul(src[0])), static_cast<uint8_t>(mul(src[1])),
                          static_cast<uint8_t>(mul(src[2])), static_cast<uint8_t>(a)};
        std::memcpy(&texels[i], out, 4);
    }
}

}  // namespace engine
