/*
 * Batches are drawn by an SDL software renderer into a surface owned here, and readPixels copies
 * that surface out. On the way, PieceRenderer checks each textured batch and cuts its oversized
 * triangles into smaller ones before the base class draws them. Finishing a frame flushes SDL's
 * queue, so the pixels are complete when they are read. A failed construction leaves the renderer
 * null, and the destructor copes with whatever part was made.
 */
#include "platform/engine/backend/sdl/SdlSoftwareTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/engine/backend/sdl/SurfacePixels.h"

namespace engine {

namespace {

// Quarters of quarters: a triangle is never cut finer than this, whatever its size.
constexpr int kMostSplits = 8;

// Swapping `a` and `b` gives the same vertex, which edges shared by two triangles rely on. Colour
// halves round up: 10 and 13 give 12.
PixelVertex midpoint(const PixelVertex& a, const PixelVertex& b) {
    auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    PixelVertex m;
    m.x = (a.x + b.x) * 0.5f;
    m.y = (a.y + b.y) * 0.5f;
    m.color = Color4B(mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
                      mid(a.color.a, b.color.a));
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    return m;
}

// The absolute cross product of two edges, so winding does not matter: (0,0), (100,0), (0,50)
// gives 5000.
double twiceArea(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c) {
    return std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                     static_cast<double>(b.y - a.y) * (c.x - a.x));
}

}  // namespace

// The SDL renderer with the large textured triangles cut into quarters (midpoints shared by
// both triangles of a quad, so no seam opens) and each frame's queue drawn at its end.
class SdlSoftwareTarget::PieceRenderer : public SdlRenderer {
public:
    explicit PieceRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer) {}

protected:
    void drawBatch(void* copy, const PixelVertex* vertices, size_t vertexCount, const int* indices,
                   size_t indexCount, BlendMode blend, const PixelRect& clip) override {
        int width = 0, height = 0;
        // Without a texture whose size can be asked, there is no side to measure against, so the
        // batch goes through uncut.
        if (copy == nullptr ||
            SDL_QueryTexture(static_cast<SDL_Texture*>(copy), nullptr, nullptr, &width, &height) != 0) {
            SdlRenderer::drawBatch(copy, vertices, vertexCount, indices, indexCount, blend, clip);
            return;
        }
        _side = std::max(width, height);
        bool large = false;
        for (size_t i = 0; i + 2 < indexCount && !large; i += 3)
            large = tooLarge(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        if (!large) {
            SdlRenderer::drawBatch(copy, vertices, vertexCount, indices, indexCount, blend, clip);
            return;
        }
        // Cutting appends midpoints to a copy of the vertices, so the batch's own indices stay
        // valid in it. Small triangles of the batch pass through cut unchanged. Both lists keep
        // their memory for the next batch.
        _vertices.assign(vertices, vertices + vertexCount);
        _indices.clear();
        for (size_t i = 0; i + 2 < indexCount; i += 3) cut(indices[i], indices[i + 1], indices[i + 2], 0);
        SdlRenderer::drawBatch(copy, _vertices.data(), _vertices.size(), _indices.data(), _indices.size(),
                               blend, clip);
    }

    void finishOutput() override {
        SdlRenderer::finishOutput();
        // SDL queues draw calls, and nothing is presented off screen, so without the flush the
        // surface could still lack them when read.
        SDL_RenderFlush(getSdlRenderer());
    }

private:
    bool tooLarge(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c) const {
        // Half of a 1920x1080 quad has a doubled area of 2073600; with a 1024 texel side that
        // makes 2123366400, above the limit of 268435456. Each cut divides it by four, so two
        // levels bring it to 132710400, in 16 pieces.
        return twiceArea(a, b, c) * _side > static_cast<double>(kLargestTexturedArea);
    }

    int add(const PixelVertex& vertex) {
        _vertices.push_back(vertex);
        return static_cast<int>(_vertices.size()) - 1;
    }

    void cut(int a, int b, int c, int depth) {
        if (depth == kMostSplits || !tooLarge(_vertices[a], _vertices[b], _vertices[c])) {
            _indices.insert(_indices.end(), {a, b, c});
            return;
        }
        // Copies: adding a vertex may move the others.
        const PixelVertex va = _vertices[a], vb = _vertices[b], vc = _vertices[c];
        const int ab = add(midpoint(va, vb)), bc = add(midpoint(vb, vc)), ca = add(midpoint(vc, va));
        // Three corner pieces and the middle one, each listed in the parent's winding order.
        cut(a, ab, ca, depth + 1);
        cut(ab, b, bc, depth + 1);
        cut(ca, bc, c, depth + 1);
        cut(ab, bc, ca, depth + 1);
    }

    int _side = 0;  // texels, the larger side of the batch's texture
    std::vector<PixelVertex> _vertices;
    std::vector<int> _indices;
};

SdlSoftwareTarget::SdlSoftwareTarget(int widthPixels, int heightPixels)
    : _width(widthPixels), _height(heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        LOG_ERROR("RENDER", "SDL software target size %dx%d is not positive", widthPixels, heightPixels);
        return;
    }
    _surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface) _sdl = SDL_CreateSoftwareRenderer(_surface);
    // Also reached when the surface could not be made, so one log line covers both failures.
    if (!_sdl) {
        LOG_ERROR("RENDER", "no SDL software renderer: %s", SDL_GetError());
        return;
    }
    _renderer = std::make_unique<PieceRenderer>(_sdl);
}

SdlSoftwareTarget::~SdlSoftwareTarget() {
    _renderer.reset();  // frees the texture copies before their renderer goes
    // The SDL renderer draws into the surface, so it goes first.
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (_surface) SDL_FreeSurface(_surface);
}

SdlRenderer* SdlSoftwareTarget::getRenderer() const {
    return _renderer.get();
}

std::vector<uint8_t> SdlSoftwareTarget::readPixels() const {
    return readSurfacePixels(_surface, _width, _height);
}

}  // namespace engine
