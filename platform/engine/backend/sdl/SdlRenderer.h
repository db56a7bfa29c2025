// Draws the frame's batches through an SDL_Renderer (the window's GPU renderer): one
// SDL_RenderGeometryRaw call per batch, each texture's upload kept in the texture's renderer slot.
#pragma once

#include <SDL.h>

#include "platform/engine/backend/software/BatchingRenderer.h"

namespace engine {

class SdlRenderer : public BatchingRenderer {
public:
    // Not owned: the caller destroys `renderer` after this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return _renderer; }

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
    SDL_Renderer* _renderer;
};

}  // namespace engine
