/*
 * Turns a JSON description of texture pages into a table of named regions, with pixel rectangles
 * and normalised texture coordinates, and attaches the pictures in a separate step. loadFile reads
 * the text and passes it with its folder to parse, which gives up at the first fault and returns
 * no atlas. loadTextures then asks the given loader for each page still lacking a picture and
 * copies the pointers into the regions. Pages hold a reference to their texture, released by the
 * destructor; regions only borrow it through their page index.
 */
#include "platform/skeleton/Atlas.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdarg>
#include <cstdio>

#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace skeleton {

namespace {

// Page sizes and rectangles beyond this are not real pictures (and would overflow the maths).
constexpr int kMaxPixels = 1 << 15;

// Accepts whole numbers from 0 to kMaxPixels; 64.0 is refused. `out` may already hold an
// out-of-range number when this returns false, so callers must drop it.
bool readInt(const rapidjson::Value& value, int& out) {
    if (!value.IsInt()) return false;
    out = value.GetInt();
    return out >= 0 && out <= kMaxPixels;
}

// Reports a failure both to the log and to the caller's string, which may be null and must outlive
// the reader.
class AtlasReader {
public:
    explicit AtlasReader(std::string* error) : _error(error) {}

    // The format check counts the hidden `this` as argument 1, which makes `format` the third and
    // the variable arguments start at the fourth.
    bool fail(const std::string& source, const char* format, ...) __attribute__((format(printf, 3, 4))) {
        char message[512];
        va_list args;
        va_start(args, format);
        // A message longer than the buffer is cut to fit, still terminated.
        std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
        LOG_WARN("ATLAS", "%s: %s", source.c_str(), message);
        if (_error) *_error = source + ": " + message;
        return false;
    }

private:
    std::string* _error;
};

}  // namespace

Atlas::~Atlas() {
    for (Page& page : _pages) {
        if (page.texture) page.texture->release();
    }
}

std::unique_ptr<Atlas> Atlas::loadFile(const std::string& path, std::string* error) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        AtlasReader(error).fail(path, "missing or empty");
        return nullptr;
    }
    const size_t slash = path.find_last_of('/');
    // The folder keeps its slash because parse joins it directly to the image name: "ui/a.json"
    // gives "ui/", and a bare "a.json" gives an empty folder.
    return parse(text, path, slash == std::string::npos ? "" : path.substr(0, slash + 1), error);
}

std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& sourceName,
                                    const std::string& folder, std::string* error) {
    AtlasReader reader(error);
    rapidjson::Document document;
    engine::json::ParseFailure failure;
    if (!engine::json::parse(text, document, &failure)) {
        if (failure.tooDeep) {
            reader.fail(sourceName, "not JSON: %s", failure.describe().c_str());
        } else {
            reader.fail(sourceName, "not JSON at byte %zu: %s", failure.offset,
                        rapidjson::GetParseError_En(failure.code));
        }
        return nullptr;
    }
    if (!document.IsObject() || !document.HasMember("pages") || !document["pages"].IsArray()) {
        reader.fail(sourceName, "needs an object with a \"pages\" list");
        return nullptr;
    }
    // Owned from here on, so every early return below frees the half-built atlas.
    std::unique_ptr<Atlas> atlas(new Atlas());
    const rapidjson::Value& pages = document["pages"];
    for (rapidjson::SizeType p = 0; p < pages.Size(); ++p) {
        const rapidjson::Value& page = pages[p];
        if (!page.IsObject() || !page.HasMember("image") || !page["image"].IsString()) {
            reader.fail(sourceName, "pages[%u]: needs an \"image\" text", p);
            return nullptr;
        }
        const std::string image = page["image"].GetString();
        // Checked before the page is made, so a refused path never reaches loadTextures.
        if (!engine::FileUtils::getInstance()->isInsideContent(image, folder)) {
            reader.fail(sourceName, "pages[%u] \"%s\": the image lies outside the assets folder; refused", p,
                        image.c_str());
            return nullptr;
        }
        Page made;
        made.image = folder + image;
        const rapidjson::Value* size = page.HasMember("size") ? &page["size"] : nullptr;
        // The tests run left to right: the list's length is known before its elements are read.
        // Zero is refused because both sizes become divisors for the texture coordinates.
        if (!size || !size->IsArray() || size->Size() != 2 || !readInt((*size)[0], made.width) ||
            !readInt((*size)[1], made.height) || made.width == 0 || made.height == 0) {
            reader.fail(sourceName, "pages[%u] \"%s\": \"size\" must be [width, height] in pixels", p,
                        page["image"].GetString());
            return nullptr;
        }
        if (!page.HasMember("regions") || !page["regions"].IsObject()) {
            reader.fail(sourceName, "pages[%u] \"%s\": needs a \"regions\" object", p,
                        page["image"].GetString());
            return nullptr;
        }
        for (const auto& member : page["regions"].GetObject()) {
            const std::string name(member.name.GetString(), member.name.GetStringLength());
            const rapidjson::Value& rect = member.value;
            AtlasRegion region;
            region.name = name;
            region.page = static_cast<int>(p);
            if (!rect.IsArray() || rect.Size() != 4 || !readInt(rect[0], region.x) ||
                !readInt(rect[1], region.y) || !readInt(rect[2], region.width) ||
                !readInt(rect[3], region.height)) {
                reader.fail(sourceName, "pages[%u] region \"%s\": must be [x, y, width, height] in pixels", p,
                            name.c_str());
                return nullptr;
            }
            // Touching the edge is allowed: on a page 64 wide, x 48 with width 16 ends at 64 and
            // passes, while width 17 is refused.
            if (region.x + region.width > made.width || region.y + region.height > made.height) {
                reader.fail(sourceName, "pages[%u] region \"%s\": runs off the %dx%d page", p, name.c_str(),
                            made.width, made.height);
                return nullptr;
            }
            // Names must be unique across all pages, not just this one, since findRegion looks up
            // by name alone.
            if (atlas->_regions.count(name)) {
                reader.fail(sourceName, "pages[%u] region \"%s\": named twice", p, name.c_str());
                return nullptr;
            }
            const float w = static_cast<float>(made.width), h = static_cast<float>(made.height);
            // Pixels become fractions of the page: [64, 32, 128, 64] on a 256x128 page gives u0
            // 0.25, v0 0.25, u1 0.75 and v1 0.75.
            region.u0 = static_cast<float>(region.x) / w;
            region.v0 = static_cast<float>(region.y) / h;
            region.u1 = static_cast<float>(region.x + region.width) / w;
            region.v1 = static_cast<float>(region.y + region.height) / h;
            atlas->_regions.emplace(name, std::move(region));
        }
        // Every page is either added or ends the parse, so the position in _pages equals the index
        // stored in its regions.
        atlas->_pages.push_back(std::move(made));
    }
    return atlas;
}

// May be called again: pages that have a texture are skipped, so only those that failed are
// retried and none is retained twice.
void Atlas::loadTextures(const TextureLoader& textures) {
    bool changed = false;
    for (Page& page : _pages) {
        if (page.texture) continue;
        // An empty loader counts as a failed load for each page.
        page.texture = textures ? textures(page.image) : nullptr;
        if (!page.texture) {
            LOG_WARN("ATLAS", "page image %s did not load; its regions draw untextured", page.image.c_str());
            continue;
        }
        // Kept for the atlas's life, whatever the texture cache later drops.
        page.texture->retain();
        changed = true;
    }
    if (!changed) return;
    // All regions are refreshed, including those on pages that still have no texture, which stay
    // null.
    for (auto& entry : _regions)
        entry.second.texture = _pages[static_cast<size_t>(entry.second.page)].texture;
}

// The result points into the atlas's own table, so it must not outlive the atlas. loadTextures
// fills regions in place, so a pointer taken earlier sees the texture too.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : &it->second;
}

}  // namespace skeleton
