// Writes small PNG files for image tests: a picture of known pixels, saved through SDL2_image.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// `rgba` is w * h * 4 bytes, rows top first. True when the file was written.
inline bool writeTestPng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    for (int y = 0; y < h; ++y) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    &rgba[static_cast<size_t>(y * w * 4)], static_cast<size_t>(w) * 4);
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// A w x h picture where pixel (x, y) is (x * 10, y * 10, 100, 200 + x) — easy to check by place.
inline std::vector<uint8_t> testPattern(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>(x * 10);
            p[1] = static_cast<uint8_t>(y * 10);
            p[2] = 100;
            p[3] = static_cast<uint8_t>(200 + x);
        }
    return rgba;
}
