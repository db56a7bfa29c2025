// The off-screen back end: the shared batching front half feeding our own rasteriser, which draws
// the frame into a pixel buffer at endFrame. Texture copies are premultiplied and kept per texture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/backend/software/BatchingRenderer.h"
#include "platform/engine/backend/software/Rasterizer.h"

namespace engine {

struct RasterTexture;

class SoftwareRenderer : public BatchingRenderer {
public:
    // Draws into `pixels` (bytes R, G, B, A, rows top first, `pitch` pixels apart; not owned).
    // `threadCount` 0 picks one per core.
    SoftwareRenderer(uint8_t* pixels, int width, int height, int pitch, int threadCount = 0);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // The picture is the same for any thread count or band height; these only change the speed.
    void setThreadCount(int threadCount) { _raster.setThreadCount(threadCount); }
    int getThreadCount() const { return _raster.getThreadCount(); }
    void setBandHeight(int rows) { _raster.setBandHeight(rows); }

protected:
    void outputSize(int& width, int& height) override;
    void clearOutput(const Color4B& color) override;
    void* createCopy(const Texture2D& texture) override;
    void updateCopy(void* copy, const Texture2D& texture) override;
    void destroyCopy(void* copy) override;
    void drawBatch(void* copy, const PixelVertex* vertices, size_t vertexCount, const int* indices,
                   size_t indexCount, BlendMode blend, const PixelRect& clip) override;
    void finishOutput() override;

private:
    Rasterizer _raster;
    bool _recording = false;
    // Copies of textures that went during a frame: the recorded triangles still read them.
    std::vector<RasterTexture*> _retired;
};

}  // namespace engine
