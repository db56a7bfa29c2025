// SDL2's own software renderer as an off-screen target: SDL_CreateSoftwareRenderer into an RGBA
// surface, fed by the shared batching front half through SDL_RenderGeometryRaw. It is what our
// rasteriser is measured and checked against, and the way to draw off-screen frames without it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/backend/sdl/SdlRenderer.h"

namespace engine {

class SdlSoftwareTarget {
public:
    // Textured triangles whose doubled area in pixels times the texture's larger side exceeds
    // this are drawn in pieces: SDL 2.26's software triangles overflow their texture arithmetic
    // beyond about 2^29 (a full-screen quad stretched from a big sheet samples the wrong texels, or
    // reads outside it), so pieces stay a safe factor below.
    static constexpr int64_t kLargestTexturedArea = int64_t{1} << 28;

    // A `widthPixels` x `heightPixels` surface. Check isValid().
    SdlSoftwareTarget(int widthPixels, int heightPixels);
    ~SdlSoftwareTarget();
    SdlSoftwareTarget(const SdlSoftwareTarget&) = delete;
    SdlSoftwareTarget& operator=(const SdlSoftwareTarget&) = delete;

    bool isValid() const { return _renderer != nullptr; }
    // Give this to Director::setRenderer (or draw with it directly); each endFrame draws the
    // frame's queued commands into the surface.
    SdlRenderer* getRenderer() const;
    // The last frame drawn: RGBA8, rows top first.
    std::vector<uint8_t> readPixels() const;

private:
    class PieceRenderer;

    int _width;
    int _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<PieceRenderer> _renderer;
};

}  // namespace engine
