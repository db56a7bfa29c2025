/*
 * Supplies the SDL half of BatchingRenderer: output size, clearing, texture copies and the draw
 * call for one batch. A copy is an SDL_Texture passed around as void*, made by createCopy,
 * refreshed by updateCopy and freed by destroyCopy. Each batch sets its own clip and blend mode,
 * so none relies on the state the previous one left.
 */
#include "platform/engine/backend/sdl/SdlRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlRenderer::~SdlRenderer() {
    // Must happen here: once the base destructor runs, destroyCopy no longer reaches this class.
    // The SDL renderer also has to be alive still, since the textures belong to it.
    releaseAllCopies();
}

void SdlRenderer::outputSize(int& width, int& height) {
    SDL_GetRendererOutputSize(_renderer, &width, &height);
}

void SdlRenderer::clearOutput(const Color4B& color) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

void* SdlRenderer::createCopy(const Texture2D& texture) {
    SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture.getPixelsWide(), texture.getPixelsHigh());
    if (!made) {
        LOG_WARN("RENDER", "cannot upload a %dx%d texture: %s", texture.getPixelsWide(),
                 texture.getPixelsHigh(), SDL_GetError());
        return nullptr;
    }
    // The last argument is the row length in bytes at 4 bytes per pixel, so a 256 pixel wide
    // texture passes 1024. The rows must lie together without padding.
    SDL_UpdateTexture(made, nullptr, texture.getPixels(), texture.getPixelsWide() * 4);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return made;
}

// Overwrites the whole copy, so the texture must still have the size the copy was created with.
void SdlRenderer::updateCopy(void* copy, const Texture2D& texture) {
    SDL_UpdateTexture(static_cast<SDL_Texture*>(copy), nullptr, texture.getPixels(),
                      texture.getPixelsWide() * 4);
}

void SdlRenderer::destroyCopy(void* copy) {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(copy));
}

void SdlRenderer::drawBatch(void* copy, const PixelVertex* vertices, size_t vertexCount, const int* indices,
                            size_t indexCount, BlendMode blend, const PixelRect& clip) {
    auto* texture = static_cast<SDL_Texture*>(copy);
    SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(_renderer, &rect);
    SDL_BlendMode mode = blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture when there is one and from the renderer's draw
    // state when there is none.
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    // Position, colour and texture coordinates sit interleaved in PixelVertex, so SDL gets a
    // pointer to each one's first value and steps by the whole struct. It reads two floats from x
    // and from u, so y must directly follow x and v follow u. The batch needs at least one vertex,
    // as vertices[0] is read.
    const int stride = static_cast<int>(sizeof(PixelVertex));
    static_assert(sizeof(Color4B) == sizeof(SDL_Color), "colours are read in place");
    if (SDL_RenderGeometryRaw(_renderer, texture, &vertices[0].x, stride,
                              reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride, &vertices[0].u,
                              stride, static_cast<int>(vertexCount), indices, static_cast<int>(indexCount),
                              static_cast<int>(sizeof(int))) != 0) {
        LOG_WARN("RENDER", "drawing %zu triangles failed: %s", indexCount / 3, SDL_GetError());
    }
}

void SdlRenderer::finishOutput() {
    // Keeps the last batch's clip from limiting whatever is drawn to this SDL renderer afterwards.
    SDL_RenderSetClipRect(_renderer, nullptr);
}

}  // namespace engine
