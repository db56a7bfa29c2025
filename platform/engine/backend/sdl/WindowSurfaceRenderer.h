// The window's drawing path when SDL offers only its software render driver: our rasteriser draws
// each frame into a surface of the window's size, which is copied to the window surface to show.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/engine/backend/software/SoftwareRenderer.h"

namespace engine {

class WindowSurfaceRenderer {
public:
    // Not owned: `window` outlives this object. Call resize() before drawing.
    explicit WindowSurfaceRenderer(SDL_Window* window);
    ~WindowSurfaceRenderer();
    WindowSurfaceRenderer(const WindowSurfaceRenderer&) = delete;
    WindowSurfaceRenderer& operator=(const WindowSurfaceRenderer&) = delete;

    // A frame of the window's current size in pixels (after opening and after every resize). The
    // rasteriser is made anew for the new frame, so the renderer pointer changes: hand the new one
    // to the director. False when the frame cannot be made (one log line; the renderer is then
    // null) or the window has no pixels (the old frame is kept).
    bool resize();
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // Null until resize() succeeded.
    SoftwareRenderer* getRenderer() const { return _renderer.get(); }

    // Copies the last frame to the window surface (fetched again if a resize made it stale) and
    // shows it. No vsync: the frame loop sets the pace.
    void present();

private:
    SDL_Window* _window;
    int _width = 0;
    int _height = 0;
    SDL_Surface* _frame = nullptr;  // RGBA, the rasteriser's target
    std::unique_ptr<SoftwareRenderer> _renderer;
    bool _presentFailed = false;  // warned once, not every frame
};

}  // namespace engine
