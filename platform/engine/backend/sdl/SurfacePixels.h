// Reading a drawn SDL surface back as tightly packed RGBA rows (the off-screen targets' pictures).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// `width` x `height` pixels of `surface`, 4 bytes each, without its row padding; empty for null.
std::vector<uint8_t> readSurfacePixels(SDL_Surface* surface, int width, int height);

}  // namespace engine
