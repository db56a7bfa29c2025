#include "platform/engine/backend/sdl/SdlWindow.h"

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"

namespace engine {

SdlWindow::~SdlWindow() {
    Director* director = Director::getInstance();
    if (director->getRenderer() == _renderer.get()) director->setRenderer(nullptr);
    _renderer.reset();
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
    _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdlRenderer) {
        LOG_ERROR("WINDOW", "no renderer for the window: %s", SDL_GetError());
        return false;
    }
    _renderer = std::make_unique<SdlRenderer>(_sdlRenderer);
    Director* director = Director::getInstance();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    if (View* view = director->getView()) {
        view->setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
    } else {
        director->setView(View::create(title, Size(static_cast<float>(w), static_cast<float>(h))));
    }
    director->setRenderer(_renderer.get());
    syncViewport();
    LOG_INFO("WINDOW", "%dx%d window, %s renderer", w, h, getRendererName());
    return true;
}

const char* SdlWindow::getRendererName() const {
    SDL_RendererInfo info;
    if (_sdlRenderer && SDL_GetRendererInfo(_sdlRenderer, &info) == 0) return info.name;
    return "no";
}

void SdlWindow::syncViewport() {
    View* view = Director::getInstance()->getView();
    if (_renderer && view) _renderer->setViewport(view->getViewport(), view->getScaleX(), view->getScaleY());
}

bool SdlWindow::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            _closed = true;
            _input.cancelAll();
            Director::getInstance()->end();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
            Size frame(static_cast<float>(w), static_cast<float>(h));
            if (View* view = Director::getInstance()->getView()) view->setFrameSize(frame);
            if (_onResize) _onResize(frame);
            syncViewport();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            _input.cancelAll();
        _input.handle(event);
    }
    return !_closed;
}

void SdlWindow::present() {
    if (_sdlRenderer) SDL_RenderPresent(_sdlRenderer);
}

}  // namespace engine
