/*
 * Turns an image file, encoded bytes or raw pixels into one tightly packed RGBA buffer. The three
 * entry points form a chain: the file loader resolves and reads the bytes, the decoder converts
 * them through SDL surfaces, and the raw loader checks the size and stores the result. Members
 * change only in that last step, so a failed load leaves the previous picture in place.
 */
#include "platform/engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// SDL2_image loads its codecs on first use; doing it once up front keeps loader threads from
// racing on that set-up.
void initDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

bool Image::initWithImageFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        LOG_WARN("IMAGE", "no image file '%s'", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes = files->getDataFromFile(fullPath);
    if (bytes.empty()) {
        LOG_WARN("IMAGE", "image file '%s' is empty or unreadable", fullPath.c_str());
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size(), fullPath);
}

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& nameForLog) {
    initDecoders();
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL2_image close the stream itself, whether or not decoding succeeds.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        LOG_WARN("IMAGE", "cannot decode '%s': %s", nameForLog.c_str(), SDL_GetError());
        return false;
    }
    // RGBA32 is R, G, B, A in memory order whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        LOG_WARN("IMAGE", "cannot convert '%s' to RGBA: %s", nameForLog.c_str(), SDL_GetError());
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may be larger than width * 4, while the stored
    // pixels have no gaps between rows.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rowBytes,
                    source + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), rowBytes);
    }
    SDL_UnlockSurface(rgba);
    // Read before the surface is freed on the next line.
    int width = rgba->w, height = rgba->h;
    SDL_FreeSurface(rgba);
    return initWithRawData(std::move(pixels), width, height);
}

// The byte count must match exactly: a 2x3 picture needs 2 * 3 * 4 = 24 bytes. Empty pictures are
// refused too.
bool Image::initWithRawData(std::vector<uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        LOG_WARN("IMAGE", "raw pixels of %dx%d do not match %zu bytes", width, height, rgba.size());
        return false;
    }
    _data = std::move(rgba);
    _width = width;
    _height = height;
    return true;
}

std::vector<uint8_t> Image::takeData() {
    // The size is zeroed along with the buffer so that the two keep agreeing.
    _width = _height = 0;
    return std::move(_data);
}

}  // namespace engine
