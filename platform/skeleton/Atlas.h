// An atlas: page images and the named regions on them (pixels, origin top left), read from our
// own ".atlas" file (FORMAT.md). The atlas keeps a reference on each page texture it loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/skeleton/AtlasRegion.h"

namespace skeleton {

class Atlas {
public:
    struct Page {
        std::string image;  // path as resolved for the texture loader
        int width = 0;      // pixels
        int height = 0;
        engine::Texture2D* texture = nullptr;  // null when the image did not load
    };

    // Makes the texture of a page image (a path the engine's file lookup understands); null when
    // it cannot. The atlas retains what it is given.
    using TextureLoader = std::function<engine::Texture2D*(const std::string& imagePath)>;

    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Reads an atlas file through the engine's search paths; page images are looked for beside
    // it. Null, with one log line naming the file and the bad element, when it does not read;
    // `error`, when given, receives that line without its tag (for tools and tests). Reading
    // touches no texture, so it may run on a loader thread.
    static std::unique_ptr<Atlas> loadFile(const std::string& path, std::string* error = nullptr);
    // The same from text; `sourceName` names it in log lines, `folder` is prefixed to page images.
    static std::unique_ptr<Atlas> parse(const std::string& text, const std::string& sourceName,
                                        const std::string& folder, std::string* error = nullptr);

    // Gives every page without a texture the loader's texture (where textures are made: the main
    // thread). A page image that does not load is logged and its regions keep drawing untextured.
    void loadTextures(const TextureLoader& textures);

    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<Page>& getPages() const { return _pages; }
    size_t getRegionCount() const { return _regions.size(); }

private:
    Atlas() = default;

    std::vector<Page> _pages;
    std::unordered_map<std::string, AtlasRegion> _regions;  // node-based: region pointers stay valid
};

}  // namespace skeleton
