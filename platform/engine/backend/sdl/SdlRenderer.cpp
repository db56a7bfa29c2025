#include "platform/engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    _vertices.reserve(4096);
    _indices.reserve(8192);
}

SdlRenderer::~SdlRenderer() {
    _batchOpen = false;
    // Textures that outlive this renderer must forget their uploads, which die with it.
    std::vector<const Texture2D*> textures;
    textures.reserve(_uploaded.size());
    for (auto& entry : _uploaded) textures.push_back(entry.second);
    for (const Texture2D* texture : textures) texture->releaseRendererCopy(this);
}

void SdlRenderer::setViewport(const Rect& viewportPixels, float scaleX, float scaleY) {
    _hasViewport = true;
    _viewport = viewportPixels;
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void SdlRenderer::beginFrame(const Size& visibleSize) {
    _drawCalls = _triangles = 0;
    _batchOpen = false;
    _vertices.clear();
    _indices.clear();
    SDL_GetRendererOutputSize(_renderer, &_outputW, &_outputH);
    Rect viewport = _viewport;
    float sx = _scaleX, sy = _scaleY;
    if (!_hasViewport) {
        viewport = Rect(0, 0, static_cast<float>(_outputW), static_cast<float>(_outputH));
        sx = visibleSize.width > 0 ? static_cast<float>(_outputW) / visibleSize.width : 1.0f;
        sy = visibleSize.height > 0 ? static_cast<float>(_outputH) / visibleSize.height : 1.0f;
    }
    // x_px = vx + x * sx; y_px (down) = H - (vy + y * sy).
    _ax = sx;
    _bx = viewport.origin.x;
    _ay = -sy;
    _by = static_cast<float>(_outputH) - viewport.origin.y;

    _clips.clear();
    int left = std::max(0, static_cast<int>(std::floor(viewport.getMinX())));
    int right = std::min(_outputW, static_cast<int>(std::ceil(viewport.getMaxX())));
    int top = std::max(0, static_cast<int>(std::floor(static_cast<float>(_outputH) - viewport.getMaxY())));
    int bottom =
        std::min(_outputH, static_cast<int>(std::ceil(static_cast<float>(_outputH) - viewport.getMinY())));
    _clips.push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
    if (_submitOnly) return;
    // Bars (and anything outside the design) in the clear colour.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, _clear.r, _clear.g, _clear.b, _clear.a);
    SDL_RenderClear(_renderer);
    applyClip();
}

void SdlRenderer::applyClip() {
    const PixelRect& c = _clips.back();
    _clipEmpty = c.w <= 0 || c.h <= 0;
    if (_submitOnly || _clipEmpty) return;
    SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    flush();
    float x0 = _ax * worldRect.getMinX() + _bx, x1 = _ax * worldRect.getMaxX() + _bx;
    float y0 = _ay * worldRect.getMaxY() + _by, y1 = _ay * worldRect.getMinY() + _by;
    const PixelRect& outer = _clips.back();
    int left = std::max(outer.x, static_cast<int>(std::lround(std::min(x0, x1))));
    int right = std::min(outer.x + outer.w, static_cast<int>(std::lround(std::max(x0, x1))));
    int top = std::max(outer.y, static_cast<int>(std::lround(std::min(y0, y1))));
    int bottom = std::min(outer.y + outer.h, static_cast<int>(std::lround(std::max(y0, y1))));
    _clips.push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
    applyClip();
}

void SdlRenderer::popClip() {
    flush();
    if (_clips.size() <= 1) {
        LOG_WARN("RENDER", "clip popped without a push");
        return;
    }
    _clips.pop_back();
    applyClip();
}

void SdlRenderer::releaseUpload(const void* owner, void* handle) {
    auto* self = static_cast<SdlRenderer*>(const_cast<void*>(owner));
    auto* texture = static_cast<SDL_Texture*>(handle);
    if (self->_batchTexture == texture) {
        self->flush();
        self->_batchTexture = nullptr;
    }
    self->_uploaded.erase(texture);
    SDL_DestroyTexture(texture);
}

SDL_Texture* SdlRenderer::upload(const Texture2D* texture) {
    const Texture2D::RendererCopy& copy = texture->getRendererCopy();
    if (copy.owner == this && copy.handle) {
        auto* made = static_cast<SDL_Texture*>(copy.handle);
        if (copy.uploadedVersion != texture->getVersion()) {
            SDL_UpdateTexture(made, nullptr, texture->getPixels(), texture->getPixelsWide() * 4);
            Texture2D::RendererCopy fresh = copy;
            fresh.uploadedVersion = texture->getVersion();
            texture->setRendererCopy(fresh);
        }
        return made;
    }
    SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture->getPixelsWide(), texture->getPixelsHigh());
    if (!made) {
        LOG_WARN("RENDER", "cannot upload a %dx%d texture: %s", texture->getPixelsWide(),
                 texture->getPixelsHigh(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(made, nullptr, texture->getPixels(), texture->getPixelsWide() * 4);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    // A texture held by another renderer (a window and an off-screen one at once) moves here.
    texture->setRendererCopy({this, made, texture->getVersion(), &SdlRenderer::releaseUpload});
    _uploaded[made] = texture;
    return made;
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                const uint16_t* indices, size_t indexCount, BlendMode blend) {
    if (vertexCount == 0 || indexCount == 0 || _clipEmpty) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = _submitOnly ? nullptr : upload(texture);
        if (!_submitOnly && !sdlTexture) return;
    }
    if (_batchOpen && (sdlTexture != _batchTexture || texture != _batchSource || blend != _batchBlend))
        flush();
    _batchOpen = true;
    _batchTexture = sdlTexture;
    _batchSource = texture;
    _batchBlend = blend;
    int base = static_cast<int>(_vertices.size());
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = _ax * v.position.x + _bx;
        out.position.y = _ay * v.position.y + _by;
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord.x = v.texCoord.x;
        out.tex_coord.y = v.texCoord.y;
        _vertices.push_back(out);
    }
    for (size_t i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
}

void SdlRenderer::flush() {
    if (!_batchOpen || _indices.empty()) {
        _batchOpen = false;
        return;
    }
    ++_drawCalls;
    _triangles += _indices.size() / 3;
    if (!_submitOnly) {
        SDL_BlendMode mode = _batchBlend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (_batchTexture) {
            SDL_SetTextureBlendMode(_batchTexture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(_renderer, mode);
        }
        if (SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                               _indices.data(), static_cast<int>(_indices.size())) != 0) {
            LOG_WARN("RENDER", "drawing %zu triangles failed: %s", _indices.size() / 3, SDL_GetError());
        }
    }
    _vertices.clear();
    _indices.clear();
    _batchOpen = false;
}

void SdlRenderer::endFrame() {
    flush();
    if (_clips.size() > 1)
        LOG_WARN("RENDER", "%zu clips still pushed at the end of the frame", _clips.size() - 1);
    if (!_submitOnly) SDL_RenderSetClipRect(_renderer, nullptr);
}

}  // namespace engine
