/*
 * Copies a surface row by row into a packed buffer, locking it first because SDL may not expose
 * its pixels otherwise.
 */
#include "platform/engine/backend/sdl/SurfacePixels.h"

#include <cstring>

namespace engine {

std::vector<uint8_t> readSurfacePixels(SDL_Surface* surface, int width, int height) {
    std::vector<uint8_t> pixels;
    if (!surface) return pixels;
    const size_t row = static_cast<size_t>(width) * 4;
    pixels.resize(row * static_cast<size_t>(height));
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        // At width 3 and pitch 16, row 2 is read from byte 32 and written at byte 24.
        std::memcpy(&pixels[static_cast<size_t>(y) * row],
                    static_cast<const uint8_t*>(surface->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                    row);
    }
    SDL_UnlockSurface(surface);
    return pixels;
}

}  // namespace engine
