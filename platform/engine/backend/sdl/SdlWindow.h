// The desktop window: an SDL window (resizable) with the GPU renderer where there is one and the
// software renderer otherwise, vsync, the director's view kept to its size, and the event pump
// (input to the dispatcher; closing the window ends the director).
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/backend/sdl/SdlInput.h"

namespace engine {

class SdlRenderer;

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and gives the director a view of its size and this renderer. False, with
    // one log line, when there is no display.
    bool open(const std::string& title, int widthPixels, int heightPixels);
    // Called after a resize with the new frame size (pixels), after the view has it.
    void setResizeHandler(std::function<void(const Size&)> handler) { _onResize = std::move(handler); }

    // Handles every waiting event. Returns false once the window was closed.
    bool pumpEvents();
    // Shows the frame the director just drew.
    void present();
    // Keeps the renderer's mapping in step with the director's view (after a policy change).
    void syncViewport();

    const char* getRendererName() const;
    SDL_Window* getSdlWindow() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    SdlInput _input;
    std::function<void(const Size&)> _onResize;
    bool _closed = false;
};

}  // namespace engine
