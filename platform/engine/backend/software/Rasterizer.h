// Our triangle rasteriser: records a frame's clear and triangles (set up once, in submission order)
// and draws them at finish() in horizontal bands, each band by one thread, so the picture is the
// same for any thread count. Fixed-point edges with the top-left rule, affine bilinear texturing
// of premultiplied texels, straight-alpha and additive blending into an RGBA8 target.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/engine/backend/software/PixelGeometry.h"

namespace engine {

class BandWorkers;
struct RasterTexture;

class Rasterizer {
public:
    // `threadCount` 0 picks one per core this process may run on (up to 16).
    explicit Rasterizer(int threadCount = 0);
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // Bytes R, G, B, A per pixel, rows top first, `pitch` pixels apart; not owned.
    void setTarget(uint8_t* pixels, int width, int height, int pitch);
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

    void setThreadCount(int threadCount);
    int getThreadCount() const;
    // Rows per band (at least one).
    void setBandHeight(int rows);

    // Recording; nothing is drawn before finish().
    void clear(const Color4B& color);
    // Triangles of `indices` into `vertices` (pixels), limited to `clip`; a null texture draws the
    // vertex colours. `texture` must stay alive until finish().
    void addTriangles(const RasterTexture* texture, const PixelVertex* vertices, size_t vertexCount,
                      const int* indices, size_t indexCount, BlendMode blend, const PixelRect& clip);
    // Draws what was recorded and forgets it.
    void finish();

    // Triangles recorded since the last finish() (those wholly clipped away are not kept).
    size_t getRecordedTriangleCount() const;

    // One triangle, set up for row-by-row spans. Public for the span kernels only.
    struct Triangle;

private:
    void setupTriangle(const RasterTexture* texture, const PixelVertex& a, const PixelVertex& b,
                       const PixelVertex& c, BlendMode blend, const PixelRect& clip);
    void binTriangles(int bands);
    bool coveredOpaque(uint32_t binBegin, uint32_t binEnd, int y) const;
    void drawBand(int band) const;
    static void bandJob(void* self, int band);

    uint8_t* _pixels = nullptr;
    int _width = 0, _height = 0, _pitch = 0;
    int _bandHeight = 16;
    bool _clearPending = false;
    uint32_t _clearColor = 0;
    std::vector<Triangle> _triangles;
    // Band b draws _triangles[_binItems[i]] for i in [_binStart[b], _binStart[b + 1]).
    std::vector<uint32_t> _binStart, _binItems, _binFill;
    std::unique_ptr<BandWorkers> _workers;
};

}  // namespace engine
