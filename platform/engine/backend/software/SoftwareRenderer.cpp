/*
 * Records a frame's clear and batches in the rasteriser, then draws them all in finishOutput().
 * Recorded triangles refer to texture copies by pointer, so a copy destroyed between the first
 * recording call and the finish is parked in _retired and freed only after the drawing. _recording
 * marks that stretch.
 */
#include "platform/engine/backend/software/SoftwareRenderer.h"

#include "platform/engine/backend/software/RasterTexture.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(uint8_t* pixels, int width, int height, int pitch, int threadCount)
    : _raster(threadCount) {
    _raster.setTarget(pixels, width, height, pitch);
    _retired.reserve(16);
}

SoftwareRenderer::~SoftwareRenderer() {
    // Cleared first, so that a destroyCopy() from here on deletes at once instead of parking the
    // copy in a list that is no longer emptied.
    _recording = false;
    for (RasterTexture* copy : _retired) delete copy;
    _retired.clear();
    releaseAllCopies();
}

void SoftwareRenderer::outputSize(int& width, int& height) {
    width = _raster.getWidth();
    height = _raster.getHeight();
}

void SoftwareRenderer::clearOutput(const Color4B& color) {
    _recording = true;
    _raster.clear(color);
}

void* SoftwareRenderer::createCopy(const Texture2D& texture) {
    auto* copy = new RasterTexture();
    copy->copyFrom(texture);
    return copy;
}

void SoftwareRenderer::updateCopy(void* copy, const Texture2D& texture) {
    // Only added pixels (a growing glyph atlas) change mid-frame, so triangles recorded earlier in
    // the frame draw the same with the new copy.
    static_cast<RasterTexture*>(copy)->copyFrom(texture);
}

void SoftwareRenderer::destroyCopy(void* copy) {
    auto* texture = static_cast<RasterTexture*>(copy);
    if (_recording) {
        // A triangle recorded earlier this frame may still read this copy in finish().
        _retired.push_back(texture);
    } else {
        delete texture;
    }
}

void SoftwareRenderer::drawBatch(void* copy, const PixelVertex* vertices, size_t vertexCount,
                                 const int* indices, size_t indexCount, BlendMode blend,
                                 const PixelRect& clip) {
    _recording = true;
    _raster.addTriangles(static_cast<const RasterTexture*>(copy), vertices, vertexCount, indices, indexCount,
                         blend, clip);
}

void SoftwareRenderer::finishOutput() {
    // Must come before the deletes: drawing is the last use of the retired copies.
    _raster.finish();
    _recording = false;
    for (RasterTexture* copy : _retired) delete copy;
    _retired.clear();
}

}  // namespace engine
