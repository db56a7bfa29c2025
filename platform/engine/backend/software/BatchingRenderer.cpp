/*
 * Turns triangles given in design points into pixel-space batches for a back end. beginFrame fixes
 * the point-to-pixel mapping and the base clip, drawTriangles appends converted corners to the
 * open batch, and flush passes that batch to drawBatch. A change of texture, blend or clip flushes
 * first, so triangles keep their drawing order. Texture copies outlive frames: copyFor makes or
 * refreshes them, and releaseCopy destroys them through the callback stored with the texture.
 */
#include "platform/engine/backend/software/BatchingRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace engine {

BatchingRenderer::BatchingRenderer() {
    _vertices.reserve(4096);
    _indices.reserve(8192);
    _clips.reserve(16);
}

BatchingRenderer::~BatchingRenderer() {
    // A back end that forgot releaseAllCopies() would leave textures pointing at freed copies.
    if (!_uploaded.empty())
        LOG_ERROR("RENDER", "renderer destroyed with %zu texture copies", _uploaded.size());
}

void BatchingRenderer::releaseAllCopies() {
    // Dropping the batch first keeps releaseCopy from matching _batchCopy and flushing into a back
    // end that is being torn down.
    _batchOpen = false;
    _batchCopy = nullptr;
    // Listed separately because releaseCopy erases from _uploaded, which would upset a loop over
    // the map itself.
    std::vector<const Texture2D*> textures;
    textures.reserve(_uploaded.size());
    for (auto& entry : _uploaded) textures.push_back(entry.second);
    for (const Texture2D* texture : textures) texture->releaseRendererCopy(this);
}

void BatchingRenderer::setViewport(const Rect& viewportPixels, float scaleX, float scaleY) {
    _hasViewport = true;
    _viewport = viewportPixels;
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void BatchingRenderer::beginFrame(const Size& visibleSize) {
    _drawCalls = _triangles = 0;
    // Triangles left from a frame that was never ended are discarded, not drawn.
    _batchOpen = false;
    _vertices.clear();
    _indices.clear();
    outputSize(_outputW, _outputH);
    Rect viewport = _viewport;
    float sx = _scaleX, sy = _scaleY;
    if (!_hasViewport) {
        viewport = Rect(0, 0, static_cast<float>(_outputW), static_cast<float>(_outputH));
        // An output 1280 pixels wide showing 640 points gives 2 pixels a point; an empty visible
        // size falls back to 1 instead of dividing by zero.
        sx = visibleSize.width > 0 ? static_cast<float>(_outputW) / visibleSize.width : 1.0f;
        sy = visibleSize.height > 0 ? static_cast<float>(_outputH) / visibleSize.height : 1.0f;
    }
    // x_px = vx + x * sx; y_px (down) = H - (vy + y * sy).
    _ax = sx;
    _bx = viewport.origin.x;
    // Negative because design y runs up and pixel y down: with a 720-pixel output, scale 2 and no
    // offset, y = 0 maps to 720 and y = 360 to 0.
    _ay = -sy;
    _by = static_cast<float>(_outputH) - viewport.origin.y;

    _clips.clear();
    // To the nearest pixel, as nested clips are: a row or column the design only half covers is the
    // bar's, so nothing outside the design shows there.
    int left = std::max(0, static_cast<int>(std::lround(viewport.getMinX())));
    int right = std::min(_outputW, static_cast<int>(std::lround(viewport.getMaxX())));
    // The viewport's upper edge becomes the smaller row: in a 720-pixel output, a viewport
    // spanning y 40 to 640 covers rows 80 up to, but not including, 680.
    int top = std::max(0, static_cast<int>(std::lround(static_cast<float>(_outputH) - viewport.getMaxY())));
    int bottom =
        std::min(_outputH, static_cast<int>(std::lround(static_cast<float>(_outputH) - viewport.getMinY())));
    pushPixelClip({left, top, std::max(0, right - left), std::max(0, bottom - top)});
    // Bars (and anything outside the design) in the clear colour.
    if (!_submitOnly) clearOutput(_clear);
}

void BatchingRenderer::pushPixelClip(const PixelRect& rect) {
    _clips.push_back(rect);
    // Kept in step with the top of the stack, so drawTriangles can drop work without looking at
    // the rectangle.
    _clipEmpty = rect.w <= 0 || rect.h <= 0;
}

void BatchingRenderer::pushClip(const Rect& worldRect) {
    // Triangles already batched belong to the outer clip, and flush draws with whatever is on top
    // of the stack.
    flush();
    float x0 = _ax * worldRect.getMinX() + _bx, x1 = _ax * worldRect.getMaxX() + _bx;
    float y0 = _ay * worldRect.getMaxY() + _by, y1 = _ay * worldRect.getMinY() + _by;
    // This reference is used up before pushPixelClip grows the vector, which may move its
    // elements.
    const PixelRect& outer = _clips.back();
    int left = std::max(outer.x, static_cast<int>(std::lround(std::min(x0, x1))));
    int right = std::min(outer.x + outer.w, static_cast<int>(std::lround(std::max(x0, x1))));
    int top = std::max(outer.y, static_cast<int>(std::lround(std::min(y0, y1))));
    int bottom = std::min(outer.y + outer.h, static_cast<int>(std::lround(std::max(y0, y1))));
    // Clips that don't overlap give a negative extent; it becomes zero, and drawing stops until
    // the matching pop.
    pushPixelClip({left, top, std::max(0, right - left), std::max(0, bottom - top)});
}

void BatchingRenderer::popClip() {
    flush();
    // The base clip has to stay, since flush and pushClip read _clips.back() unchecked.
    if (_clips.size() <= 1) {
        LOG_WARN("RENDER", "clip popped without a push");
        return;
    }
    _clips.pop_back();
    const PixelRect& c = _clips.back();
    _clipEmpty = c.w <= 0 || c.h <= 0;
}

void BatchingRenderer::releaseCopy(const void* owner, void* handle) {
    auto* self = static_cast<BatchingRenderer*>(const_cast<void*>(owner));
    // Waiting triangles still refer to this copy, so they are drawn before it is destroyed.
    if (self->_batchCopy == handle) {
        self->flush();
        self->_batchCopy = nullptr;
    }
    self->_uploaded.erase(handle);
    self->destroyCopy(handle);
}

void* BatchingRenderer::copyFor(const Texture2D* texture) {
    const Texture2D::RendererCopy& copy = texture->getRendererCopy();
    if (copy.owner == this && copy.handle) {
        // A changed texture keeps its handle and has only its contents and recorded version
        // renewed.
        if (copy.uploadedVersion != texture->getVersion()) {
            updateCopy(copy.handle, *texture);
            Texture2D::RendererCopy fresh = copy;
            fresh.uploadedVersion = texture->getVersion();
            texture->setRendererCopy(fresh);
        }
        return copy.handle;
    }
    void* made = createCopy(*texture);
    if (!made) return nullptr;
    // A texture held by another renderer (a window and an off-screen one at once) moves here.
    texture->setRendererCopy({this, made, texture->getVersion(), &BatchingRenderer::releaseCopy});
    // Keyed by handle because that is all releaseCopy receives to find the entry.
    _uploaded[made] = texture;
    return made;
}

void BatchingRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                     const uint16_t* indices, size_t indexCount, BlendMode blend) {
    // Tested before copyFor, so a fully clipped draw costs no upload.
    if (vertexCount == 0 || indexCount == 0 || _clipEmpty) return;
    void* copy = nullptr;
    if (texture) {
        copy = _submitOnly ? nullptr : copyFor(texture);
        if (!_submitOnly && !copy) return;
    }
    // The source texture is compared as well as the copy: in submit-only mode copies are all null,
    // and different textures would otherwise merge and lower the draw call count.
    if (_batchOpen && (copy != _batchCopy || texture != _batchSource || blend != _batchBlend)) flush();
    _batchOpen = true;
    _batchCopy = copy;
    _batchSource = texture;
    _batchBlend = blend;
    // Incoming indices count from this call's first vertex. With 4 vertices already batched, 0, 1,
    // 2 become 4, 5, 6; int storage lets a batch grow past the 16-bit range.
    int base = static_cast<int>(_vertices.size());
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        _vertices.push_back(
            {_ax * v.position.x + _bx, _ay * v.position.y + _by, v.color, v.texCoord.x, v.texCoord.y});
    }
    for (size_t i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
}

void BatchingRenderer::flush() {
    if (!_batchOpen || _indices.empty()) {
        _batchOpen = false;
        return;
    }
    // Counted in submit-only mode too, so the statistics don't depend on whether anything is
    // drawn.
    ++_drawCalls;
    _triangles += _indices.size() / 3;
    if (!_submitOnly)
        drawBatch(_batchCopy, _vertices.data(), _vertices.size(), _indices.data(), _indices.size(),
                  _batchBlend, _clips.back());
    _vertices.clear();
    _indices.clear();
    _batchOpen = false;
}

void BatchingRenderer::endFrame() {
    // The last batch has no state change after it to push it out, and must reach the back end
    // before finishOutput.
    flush();
    if (_clips.size() > 1)
        LOG_WARN("RENDER", "%zu clips still pushed at the end of the frame", _clips.size() - 1);
    if (!_submitOnly) finishOutput();
}

}  // namespace engine
