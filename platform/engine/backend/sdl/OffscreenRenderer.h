// Renders frames with our software rasteriser into a surface in memory, with no window and no
// display, and writes them as PNG files: screenshots and reference-image tests go through here.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"

namespace engine {

class Scene;

class OffscreenRenderer {
public:
    // A `widthPixels` x `heightPixels` RGBA surface. Check isValid().
    OffscreenRenderer(int widthPixels, int heightPixels);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool isValid() const { return _renderer != nullptr; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // Give this to Director::setRenderer; it stays valid while this object lives.
    SoftwareRenderer* getRenderer() const { return _renderer.get(); }

    // Maps the design onto the surface the way the director's view does (letterboxed per its
    // policy) when the view's frame is this size; otherwise the visible area fills the surface.
    void fitToDirectorView();

    // The last frame drawn: RGBA8, rows top first.
    std::vector<uint8_t> readPixels() const;
    // False, with one log line, when the file cannot be written.
    bool savePng(const std::string& path) const;

private:
    int _width;
    int _height;
    SDL_Surface* _surface = nullptr;
    std::unique_ptr<SoftwareRenderer> _renderer;
};

// Runs `scene` for `frames` frames of the director's frame time (at least one) and writes the last
// frame to `pngPath`, drawn by the software rasteriser off screen at the director's view frame size
// (1280 x 720 without a view). The scene becomes the director's running scene (run or replaced) and
// stays so; the director's renderer is put back afterwards. False, with one log line, on failure.
bool renderSceneToPng(Scene* scene, int frames, const std::string& pngPath);

}  // namespace engine
