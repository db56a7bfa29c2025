// The front half every back end shares: maps design points to output pixels (letterboxed, y down),
// keeps the clip stack in pixels, and batches consecutive triangles of one texture, blend and clip
// before handing each batch to the back end (the window's SDL_Renderer or our rasteriser).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/backend/software/PixelGeometry.h"

namespace engine {

class BatchingRenderer : public Renderer {
public:
    BatchingRenderer();
    ~BatchingRenderer() override;
    BatchingRenderer(const BatchingRenderer&) = delete;
    BatchingRenderer& operator=(const BatchingRenderer&) = delete;

    // Points to pixels: design point (0, 0) lands at `viewportPixels`' corner (pixels from the
    // bottom left of the output) and one point is `scaleX` x `scaleY` pixels. Without a call, the
    // visible size given to beginFrame is stretched over the whole output.
    void setViewport(const Rect& viewportPixels, float scaleX, float scaleY);
    void clearViewport() { _hasViewport = false; }
    // Colour of the bars around the design and of the cleared frame.
    void setClearColor(const Color4B& color) { _clear = color; }
    // Batches everything but never draws: what a GPU machine's processor pays per frame.
    void setSubmitOnly(bool submitOnly) { _submitOnly = submitOnly; }

    void beginFrame(const Size& visibleSize) final;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, BlendMode blend) final;
    void pushClip(const Rect& worldRect) final;
    void popClip() final;
    void endFrame() final;

    // Of the last frame (or the frame so far).
    size_t getDrawCallCount() const { return _drawCalls; }
    size_t getTriangleCount() const { return _triangles; }
    size_t getUploadedTextureCount() const { return _uploaded.size(); }

protected:
    // Back-end hooks. Sizes in pixels.
    virtual void outputSize(int& width, int& height) = 0;
    virtual void clearOutput(const Color4B& color) = 0;
    // The back end's copy of `texture` (made or refreshed when its version changed); null when it
    // cannot be made, and the triangles are dropped.
    virtual void* createCopy(const Texture2D& texture) = 0;
    virtual void updateCopy(void* copy, const Texture2D& texture) = 0;
    virtual void destroyCopy(void* copy) = 0;
    virtual void drawBatch(void* copy, const PixelVertex* vertices, size_t vertexCount, const int* indices,
                           size_t indexCount, BlendMode blend, const PixelRect& clip) = 0;
    virtual void finishOutput() = 0;

    // Back ends call this from their destructor: textures that outlive the renderer forget their
    // copies, which die with it (the hooks are gone by the time this base is destroyed).
    void releaseAllCopies();

private:
    void flush();
    void* copyFor(const Texture2D* texture);
    void pushPixelClip(const PixelRect& rect);
    static void releaseCopy(const void* owner, void* handle);

    Color4B _clear = Color4B::BLACK;
    bool _submitOnly = false;
    bool _hasViewport = false;
    Rect _viewport;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    int _outputW = 0, _outputH = 0;
    // World points to output pixels (origin top left) for this frame.
    float _ax = 1, _bx = 0, _ay = -1, _by = 0;

    // The batch being built.
    void* _batchCopy = nullptr;
    const Texture2D* _batchSource = nullptr;
    BlendMode _batchBlend = BlendMode::ALPHA;
    bool _batchOpen = false;
    std::vector<PixelVertex> _vertices;
    std::vector<int> _indices;

    std::vector<PixelRect> _clips;  // the base (design area) first
    bool _clipEmpty = false;
    size_t _drawCalls = 0, _triangles = 0;
    std::unordered_map<void*, const Texture2D*> _uploaded;
};

}  // namespace engine
