/*
 * Opening picks one of two drawing paths, an SDL renderer or a rasteriser with its own frame
 * surface, and hands the chosen one to the director. From then on activeRenderer and frameSize
 * hide which path is in use. Each loop calls pumpEvents, which follows size, focus and close
 * events and passes the others to the input object, and then present once the frame is drawn. On
 * any size change the view must be updated before syncViewport, which reads its mapping.
 */
#include "platform/engine/backend/sdl/SdlWindow.h"

#include <cstring>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/backend/sdl/WindowSurfaceRenderer.h"

namespace engine {

namespace {

// SDL's own software renderer is far slower than our rasteriser for a full frame.
bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A renderer that cannot be described counts as not software and stays in use.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    Director* director = Director::getInstance();
    Renderer* ours = activeRenderer();
    // The director must not keep a pointer to a renderer about to be destroyed; one set by
    // somebody else is left alone.
    if (ours && director->getRenderer() == ours) director->setRenderer(nullptr);
    // Both paths free their textures and pixels while the SDL renderer and the window still exist.
    _gpuRenderer.reset();
    _surface.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const std::string& title, int widthPixels, int heightPixels) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LOG_ERROR("WINDOW", "no display: %s", SDL_GetError());
        return false;
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPixels,
                               heightPixels, SDL_WINDOW_RESIZABLE);
    if (!_window) {
        LOG_ERROR("WINDOW", "cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // SDL_RENDER_DRIVER=software gives the software renderer whatever the flags ask.
    _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_sdlRenderer && isSoftwareRenderer(_sdlRenderer)) {
        // The window surface is free for us once no SDL renderer draws into it.
        SDL_DestroyRenderer(_sdlRenderer);
        _sdlRenderer = nullptr;
        _surface = std::make_unique<WindowSurfaceRenderer>(_window);
        // From here on a failure leaves the window for the destructor to destroy.
        if (!_surface->resize()) return false;
    } else if (_sdlRenderer) {
        _gpuRenderer = std::make_unique<SdlRenderer>(_sdlRenderer);
    } else {
        LOG_ERROR("WINDOW", "no renderer for the window: %s", SDL_GetError());
        return false;
    }
    Director* director = Director::getInstance();
    int w = 0, h = 0;
    frameSize(w, h);
    // A view that already exists is kept and only told the new size.
    if (View* view = director->getView()) {
        view->setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
    } else {
        director->setView(View::create(title, Size(static_cast<float>(w), static_cast<float>(h))));
    }
    director->setRenderer(activeRenderer());
    syncViewport();
    if (_surface) {
        LOG_INFO("WINDOW", "%dx%d window, drawn by our rasteriser into the window surface", w, h);
    } else {
        LOG_INFO("WINDOW", "%dx%d window, drawn by the %s renderer", w, h, getRendererName());
    }
    return true;
}

const char* SdlWindow::getRendererName() const {
    if (_surface) return "rasteriser";
    SDL_RendererInfo info;
    if (_sdlRenderer && SDL_GetRendererInfo(_sdlRenderer, &info) == 0) return info.name;
    return "no";
}

// Null before opening, and on the rasteriser path also after its frame could not be made.
BatchingRenderer* SdlWindow::activeRenderer() const {
    if (_surface) return _surface->getRenderer();
    return _gpuRenderer.get();
}

void SdlWindow::frameSize(int& width, int& height) const {
    if (_surface) {
        width = _surface->getWidth();
        height = _surface->getHeight();
    } else {
        // Output pixels, which may differ from the window's size in screen units.
        SDL_GetRendererOutputSize(_sdlRenderer, &width, &height);
    }
}

void SdlWindow::syncViewport() {
    View* view = Director::getInstance()->getView();
    BatchingRenderer* renderer = activeRenderer();
    if (renderer && view) renderer->setViewport(view->getViewport(), view->getScaleX(), view->getScaleY());
}

bool SdlWindow::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // Stays set, so this and every later call returns false, though the remaining events
            // are still drained.
            _closed = true;
            _input.cancelAll();
            Director::getInstance()->end();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            Director* director = Director::getInstance();
            if (_surface) {
                // Between frames, so no drawing is in flight while the rasteriser is replaced.
                const bool drawing = director->getRenderer() == _surface->getRenderer();
                _surface->resize();
                if (drawing) director->setRenderer(_surface->getRenderer());
            }
            int w = 0, h = 0;
            frameSize(w, h);
            Size frame(static_cast<float>(w), static_cast<float>(h));
            if (View* view = director->getView()) view->setFrameSize(frame);
            if (_onResize) _onResize(frame);
            // Last, so that a view policy changed by the resize handler is taken in too.
            syncViewport();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // A release outside the focused window may not arrive, so held touches end now.
            _input.cancelAll();
            // The flag makes the handler hear each change once; a gain with no loss before it, as
            // at startup, is not reported.
            if (!_inBackground) {
                _inBackground = true;
                if (_onFocus) _onFocus(false);
            }
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
            _inBackground) {
            _inBackground = false;
            if (_onFocus) _onFocus(true);
        }
        _input.handle(event);
    }
    return !_closed;
}

void SdlWindow::present() {
    if (_surface) {
        _surface->present();
    } else if (_sdlRenderer) {
        // On a renderer made with vsync this may wait for the display.
        SDL_RenderPresent(_sdlRenderer);
    }
}

}  // namespace engine
