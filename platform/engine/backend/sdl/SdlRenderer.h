// Draws the frame's triangles through an SDL_Renderer (the window's GPU or software renderer, or an
// off-screen software one): batches consecutive triangles of one texture, blend and clip into one
// SDL_RenderGeometry call, keeps each texture's upload in the texture's renderer slot.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Not owned: the caller destroys `renderer` after this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Points to pixels: design point (0, 0) lands at `viewportPixels`' corner (pixels from the
    // bottom left of the output) and one point is `scaleX` x `scaleY` pixels. Without a call, the
    // visible size given to beginFrame is stretched over the whole output.
    void setViewport(const Rect& viewportPixels, float scaleX, float scaleY);
    void clearViewport() { _hasViewport = false; }
    // Colour of the bars around the design and of the cleared frame.
    void setClearColor(const Color4B& color) { _clear = color; }
    // Batches everything but never rasterises: what a GPU machine's processor pays per frame.
    void setSubmitOnly(bool submitOnly) { _submitOnly = submitOnly; }

    void beginFrame(const Size& visibleSize) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, BlendMode blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;

    // Of the last frame (or the frame so far).
    size_t getDrawCallCount() const { return _drawCalls; }
    size_t getTriangleCount() const { return _triangles; }
    size_t getUploadedTextureCount() const { return _uploaded.size(); }
    SDL_Renderer* getSdlRenderer() const { return _renderer; }

private:
    struct PixelRect {
        int x, y, w, h;  // top-left origin, pixels
    };
    void flush();
    SDL_Texture* upload(const Texture2D* texture);
    void applyClip();
    static void releaseUpload(const void* owner, void* handle);

    SDL_Renderer* _renderer;
    Color4B _clear = Color4B::BLACK;
    bool _submitOnly = false;
    bool _hasViewport = false;
    Rect _viewport;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    int _outputW = 0, _outputH = 0;
    // World points to output pixels (origin top left) for this frame.
    float _ax = 1, _bx = 0, _ay = -1, _by = 0;

    // The batch being built.
    SDL_Texture* _batchTexture = nullptr;
    const Texture2D* _batchSource = nullptr;
    BlendMode _batchBlend = BlendMode::ALPHA;
    bool _batchOpen = false;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;

    std::vector<PixelRect> _clips;  // the base (design area) first
    bool _clipEmpty = false;
    size_t _drawCalls = 0, _triangles = 0;
    std::unordered_map<SDL_Texture*, const Texture2D*> _uploaded;
};

}  // namespace engine
