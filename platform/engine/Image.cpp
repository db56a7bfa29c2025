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

// The decoded surface of a whole encoded file, or null with SDL's error set.
SDL_Surface* decodeSurface(const uint8_t* data, size_t size) {
    initDecoders();
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    return stream ? IMG_Load_RW(stream, 1) : nullptr;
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
    SDL_Surface* decoded = decodeSurface(bytes.data(), bytes.size());
    // The file's bytes go before the pixels are copied out: a loader never holds the file, the
    // decoded picture and the copy at once.
    std::vector<uint8_t>().swap(bytes);
    return initWithSurface(decoded, fullPath);
}

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& nameForLog) {
    return initWithSurface(decodeSurface(data, size), nameForLog);
}

bool Image::initWithSurface(SDL_Surface* decoded, const std::string& nameForLog) {
    if (!decoded) {
        LOG_WARN("IMAGE", "cannot decode '%s': %s", nameForLog.c_str(), SDL_GetError());
        return false;
    }
    const int width = decoded->w, height = decoded->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
    // Most pictures convert straight into the pixels (RGBA32 is R, G, B, A in memory order
    // whatever the machine's byte order), with no whole converted copy on the way; a palette or a
    // transparent colour needs the surface conversion, which turns them into alpha.
    bool copied = false;
    if (!SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) && !SDL_HasColorKey(decoded)) {
        SDL_LockSurface(decoded);
        copied = SDL_ConvertPixels(width, height, decoded->format->format, decoded->pixels, decoded->pitch,
                                   SDL_PIXELFORMAT_RGBA32, pixels.data(), static_cast<int>(rowBytes)) == 0;
        SDL_UnlockSurface(decoded);
    }
    if (!copied) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) {
            SDL_FreeSurface(decoded);
            LOG_WARN("IMAGE", "cannot convert '%s' to RGBA: %s", nameForLog.c_str(), SDL_GetError());
            return false;
        }
        SDL_LockSurface(rgba);
        const auto* source = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < height; ++y) {
            std::memcpy(pixels.data() + static_cast<size_t>(y) * rowBytes,
                        source + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), rowBytes);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(decoded);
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
