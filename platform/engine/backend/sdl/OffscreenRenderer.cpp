/*
 * Owns an SDL surface in memory and a software rasteriser that writes straight into its pixels, so
 * a drawn frame can be read back or saved at once. renderSceneToPng drives the whole path: it
 * sizes a temporary surface from the director's view, makes the scene the running one, lends its
 * renderer to the director for the frames, puts the former renderer back and saves the picture.
 */
#include "platform/engine/backend/sdl/OffscreenRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/SurfacePixels.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int widthPixels, int heightPixels)
    : _width(widthPixels), _height(heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        LOG_ERROR("RENDER", "off-screen size %dx%d is not positive", widthPixels, heightPixels);
        return;
    }
    _surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface) {
        LOG_ERROR("RENDER", "no off-screen surface: %s", SDL_GetError());
        return;
    }
    // A surface that needs no locking keeps its pixels in place, so the rasteriser draws straight in.
    assert(!SDL_MUSTLOCK(_surface) && _surface->pitch % 4 == 0);
    // SDL's pitch counts bytes per row, so dividing by the 4 bytes of a pixel gives the row step
    // in pixels. After either early return above, _renderer stays null, which is what isValid
    // reports.
    _renderer = std::make_unique<SoftwareRenderer>(static_cast<uint8_t*>(_surface->pixels), widthPixels,
                                                   heightPixels, _surface->pitch / 4);
}

OffscreenRenderer::~OffscreenRenderer() {
    _renderer.reset();  // frees the texture copies and stops drawing before the pixels go
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenRenderer::fitToDirectorView() {
    if (!_renderer) return;
    View* view = Director::getInstance()->getView();
    // The view's viewport is in pixels of its own frame, so it only fits a surface of the same
    // size. The mapping is taken once; call this again after the view's fit changes.
    if (view && view->getFrameSize() == Size(static_cast<float>(_width), static_cast<float>(_height))) {
        _renderer->setViewport(view->getViewport(), view->getScaleX(), view->getScaleY());
    } else {
        _renderer->clearViewport();
    }
}

std::vector<uint8_t> OffscreenRenderer::readPixels() const {
    return readSurfacePixels(_surface, _width, _height);
}

bool OffscreenRenderer::savePng(const std::string& path) const {
    if (!_surface) {
        LOG_ERROR("RENDER", "no off-screen surface to save to %s", path.c_str());
        return false;
    }
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        LOG_ERROR("RENDER", "cannot write %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

bool renderSceneToPng(Scene* scene, int frames, const std::string& pngPath) {
    if (!scene) {
        LOG_ERROR("RENDER", "no scene to render to %s", pngPath.c_str());
        return false;
    }
    Director* director = Director::getInstance();
    Size size(1280, 720);
    if (View* view = director->getView()) size = view->getFrameSize();
    OffscreenRenderer offscreen(static_cast<int>(std::lround(size.width)),
                                static_cast<int>(std::lround(size.height)));
    if (!offscreen.isValid()) return false;
    offscreen.fitToDirectorView();
    if (director->getRunningScene() != scene) {
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
    }
    Renderer* previous = director->getRenderer();
    director->setRenderer(offscreen.getRenderer());
    // Zero or a negative count still runs one frame. The loop also stops early once the director
    // has ended.
    int count = std::max(frames, 1);
    for (int i = 0; i < count && !director->isEnded(); ++i) director->mainLoop();
    // A stopped frame loop draws nothing by itself; the picture is still wanted.
    if (director->isAnimationStopped()) director->drawScene();
    // The off-screen renderer dies with this function's local object, so the director must have
    // its former one back before the return. The surface keeps the last frame for the save.
    director->setRenderer(previous);
    return offscreen.savePng(pngPath);
}

}  // namespace engine
