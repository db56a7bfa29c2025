// The desktop window: an SDL window (resizable) drawn by the GPU renderer with vsync where there is
// one, and by our rasteriser into the window surface where SDL has only its software renderer; the
// director's view kept to its size, and the event pump (input to the dispatcher; closing the window
// ends the director).
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/backend/sdl/SdlInput.h"

namespace engine {

class BatchingRenderer;
class SdlRenderer;
class WindowSurfaceRenderer;

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and gives the director a view of its size and this window's renderer.
    // False, with one log line, when there is no display.
    bool open(const std::string& title, int widthPixels, int heightPixels);
    // Called after a resize with the new frame size (pixels), after the view has it.
    void setResizeHandler(std::function<void(const Size&)> handler) { _onResize = std::move(handler); }
    // Called with false when the window loses the keyboard focus (the player went to another
    // window: the game goes to the background) and with true when it has it again.
    void setFocusHandler(std::function<void(bool focused)> handler) { _onFocus = std::move(handler); }

    // Handles every waiting event. Returns false once the window was closed.
    bool pumpEvents();
    // Shows the frame the director just drew.
    void present();
    // Keeps the renderer's mapping in step with the director's view (after a policy change).
    void syncViewport();

    // The SDL renderer's name on the GPU path, "rasteriser" when our rasteriser draws the window.
    const char* getRendererName() const;
    // True when our rasteriser draws into the window surface (SDL had only its software renderer).
    bool drawsWithRasteriser() const { return _surface != nullptr; }
    SDL_Window* getSdlWindow() const { return _window; }

private:
    BatchingRenderer* activeRenderer() const;
    // Drawable size in pixels of the path in use.
    void frameSize(int& width, int& height) const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _gpuRenderer;
    std::unique_ptr<WindowSurfaceRenderer> _surface;
    SdlInput _input;
    std::function<void(const Size&)> _onResize;
    std::function<void(bool)> _onFocus;
    bool _inBackground = false;  // focus lost and not yet back
    bool _closed = false;
};

}  // namespace engine
