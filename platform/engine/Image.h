// A decoded picture in memory: RGBA8 pixels, rows top first, straight alpha. PNG (and the other
// formats SDL2_image reads) are decoded without any display; a bad file logs one line and fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Image {
public:
    // Reads the file through FileUtils (search paths apply). False, with one "IMAGE" log line,
    // when it is missing or does not decode. Callable from any thread.
    bool initWithImageFile(const std::string& path);
    // Decodes encoded bytes (a whole PNG file); `nameForLog` names them in the failure line.
    bool initWithImageData(const uint8_t* data, size_t size, const std::string& nameForLog);
    // Takes raw RGBA8 pixels, `width` x `height`, rows top first.
    bool initWithRawData(std::vector<uint8_t> rgba, int width, int height);

    // Pixels.
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // width * height * 4 bytes: R, G, B, A per pixel.
    const std::vector<uint8_t>& getData() const { return _data; }
    // Hands the pixels over (the image is empty afterwards).
    std::vector<uint8_t> takeData();

private:
    // Copies a decoded surface's pixels as RGBA8 and frees it; null fails with one log line.
    bool initWithSurface(SDL_Surface* decoded, const std::string& nameForLog);

    std::vector<uint8_t> _data;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
