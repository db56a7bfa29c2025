#include "platform/engine/backend/sdl/WindowSurfaceRenderer.h"

#include <cassert>

#include "platform/engine/Log.h"

namespace engine {

WindowSurfaceRenderer::WindowSurfaceRenderer(SDL_Window* window) : _window(window) {
    assert(window);
}

WindowSurfaceRenderer::~WindowSurfaceRenderer() {
    _renderer.reset();  // frees the texture copies and stops drawing before the pixels go
    if (_frame) SDL_FreeSurface(_frame);
}

bool WindowSurfaceRenderer::resize() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    if (w <= 0 || h <= 0) {
        // A window shrunk to nothing keeps drawing its last frame size until it has pixels again.
        if (!_renderer) LOG_ERROR("WINDOW", "window size %dx%d is not positive", w, h);
        return false;
    }
    if (_renderer && w == _width && h == _height) return true;
    // The rasteriser takes its target once, so it goes with the old pixels; its texture copies
    // are made again as the next frame draws (only on a resize).
    _renderer.reset();
    if (_frame) SDL_FreeSurface(_frame);
    _width = _height = 0;
    _frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_frame) {
        LOG_ERROR("WINDOW", "no %dx%d frame surface: %s", w, h, SDL_GetError());
        return false;
    }
    // The frame replaces the window's pixels; its alpha must not blend with what was there.
    SDL_SetSurfaceBlendMode(_frame, SDL_BLENDMODE_NONE);
    // A surface that needs no locking keeps its pixels in place, so the rasteriser draws straight in.
    assert(!SDL_MUSTLOCK(_frame) && _frame->pitch % 4 == 0);
    _renderer =
        std::make_unique<SoftwareRenderer>(static_cast<uint8_t*>(_frame->pixels), w, h, _frame->pitch / 4);
    _width = w;
    _height = h;
    return true;
}

void WindowSurfaceRenderer::present() {
    if (!_frame) return;
    // Cached by SDL while valid; made again after a resize.
    SDL_Surface* target = SDL_GetWindowSurface(_window);
    if (!target) {
        if (!_presentFailed) LOG_WARN("WINDOW", "no window surface to show the frame: %s", SDL_GetError());
        _presentFailed = true;
        return;
    }
    // Same size except for the frame between a resize and its event, when the copy is clipped.
    // The window surface's pixel layout is the platform's choice; the blit converts to it.
    if (SDL_BlitSurface(_frame, nullptr, target, nullptr) != 0 || SDL_UpdateWindowSurface(_window) != 0) {
        if (!_presentFailed) LOG_WARN("WINDOW", "showing the frame failed: %s", SDL_GetError());
        _presentFailed = true;
    }
}

}  // namespace engine
