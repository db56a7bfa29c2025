/*
 * Loads sprite sheets written as XML and keeps their frames by name for the whole program. Loading
 * a sheet resolves its path, parses it into plain entries, loads the texture, and only then builds
 * frames, since their bounds are checked against the texture's size. Two maps share the state:
 * _frames owns one reference to each frame, and _sheets records which names each loaded file
 * added, so that the file can be unloaded again.
 */
#include "platform/engine/SpriteFrameCache.h"

#include <cmath>

#include <cstdlib>
#include <string_view>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SAXParser.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {

// One parsed frame element, held as plain values until the texture is loaded and a SpriteFrame can
// be made from it.
struct FrameEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// Reads one sheet into its texture name and frames; bad frames are logged and left out.
class SheetReader : public SAXDelegator {
public:
    explicit SheetReader(const std::string& fileForLog) : _file(fileForLog) {}

    void startElement(std::string_view name, const SAXAttributes& attributes) override {
        if (name == "spritesheet") {
            sawRoot = true;
            texture = std::string(SAXParser::attribute(attributes, "texture"));
        } else if (name == "frame") {
            readFrame(attributes);
        }
    }
    void endElement(std::string_view) override {}
    void textHandler(const char*, int) override {}

    bool sawRoot = false;
    std::string texture;
    std::vector<FrameEntry> frames;

private:
    // A number attribute; `ok` turns false when it is there but not a number.
    static float number(const SAXAttributes& attributes, std::string_view key, float fallback, bool& ok) {
        // The copy gives strtof the terminating zero that a string_view does not promise.
        std::string text(SAXParser::attribute(attributes, key));
        // A missing and an empty attribute are treated alike: both give the fallback and leave
        // `ok` as it was.
        if (text.empty()) return fallback;
        char* end = nullptr;
        float value = std::strtof(text.c_str(), &end);
        // "inf", "nan" and numbers past a float are no place or size: the sprite would vanish.
        if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) ok = false;
        return value;
    }

    void readFrame(const SAXAttributes& attributes) {
        FrameEntry entry;
        entry.name = std::string(SAXParser::attribute(attributes, "name"));
        // One flag gathers the result of every number below; number() only ever clears it, so a
        // single bad attribute rejects the frame.
        bool ok = !entry.name.empty();
        float x = number(attributes, "x", 0, ok), y = number(attributes, "y", 0, ok);
        // Width and height are required: when missing they become -1, which the check below
        // refuses, while a missing x or y is simply 0.
        float w = number(attributes, "w", -1, ok), h = number(attributes, "h", -1, ok);
        entry.rotated = SAXParser::attribute(attributes, "rotated") == "true";
        entry.offset = Vec2(number(attributes, "offsetX", 0, ok), number(attributes, "offsetY", 0, ok));
        // Without a source size the picture counts as untrimmed, so its original size is the
        // frame's own.
        entry.original = Size(number(attributes, "sourceW", w, ok), number(attributes, "sourceH", h, ok));
        entry.rect = Rect(x, y, w, h);
        if (!ok || w <= 0 || h <= 0 || x < 0 || y < 0 || entry.original.width <= 0 ||
            entry.original.height <= 0) {
            LOG_WARN("SPRITE", "%s: frame '%s' has a missing or bad size or place; skipped", _file.c_str(),
                     entry.name.c_str());
            return;
        }
        frames.push_back(entry);
    }

    std::string _file;
};

// Keeps the trailing slash so a file name can be appended directly: "ui/hero.plist" gives "ui/",
// and a bare "hero.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot counts as an extension only after the last slash: "ui.v2/hero" becomes
    // "ui.v2/hero.png", not "ui.png".
    std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                           ? path.substr(0, dot)
                           : path;
    return stem + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

// Sheets are recorded under their resolved path, so different spellings that resolve to one file
// find the same record. A path that does not resolve is used as given.
std::string SpriteFrameCache::sheetKey(const std::string& plistPath) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plistPath);
    return full.empty() ? plistPath : full;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    addSpriteFramesWithFile(plistPath, std::string());
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(plistPath);
    if (fullPath.empty()) {
        LOG_WARN("SPRITE", "no sprite sheet '%s'", plistPath.c_str());
        return;
    }
    // A sheet already recorded is not read again, even when a different texture path is passed.
    if (_sheets.count(fullPath)) return;
    SheetReader reader(fullPath);
    SAXParser parser;
    parser.setDelegator(&reader);
    std::string text = files->getStringFromFile(fullPath);
    // Frames read before a parse error are dropped with the reader; nothing has reached the cache
    // yet.
    if (!parser.parse(text, fullPath.c_str())) return;  // the parser logged the line
    if (!reader.sawRoot) {
        LOG_WARN("SPRITE", "%s is not a sprite sheet (no <spritesheet> element)", fullPath.c_str());
        return;
    }
    std::string textureFile = texturePath;
    // This check concerns only a texture named by the sheet itself; a path passed by the caller
    // takes precedence over that name.
    if (textureFile.empty() && !reader.texture.empty() &&
        !files->isInsideContent(reader.texture, folderOf(fullPath))) {
        LOG_WARN("SPRITE", "%s: texture '%s' lies outside the assets folder; refused", fullPath.c_str(),
                 reader.texture.c_str());
        return;
    }
    if (textureFile.empty()) {
        // The sheet's texture name is relative to the sheet's folder. Without one, the picture is
        // expected beside the sheet: "ui/hero.plist" leads to "ui/hero.png".
        textureFile =
            reader.texture.empty() ? withPngExtension(fullPath) : folderOf(fullPath) + reader.texture;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        LOG_WARN("SPRITE", "%s: its texture '%s' did not load; no frames added", fullPath.c_str(),
                 textureFile.c_str());
        return;
    }
    // The record is made only once the texture has loaded, so a sheet that failed earlier can be
    // tried again.
    std::vector<std::string>& names = _sheets[fullPath];
    for (const FrameEntry& entry : reader.frames) {
        // A turned frame swaps its sides in the texture. A 30 by 50 picture at x = 980 in a
        // 1024-wide texture fits upright (1010) but not turned (1030), and would be skipped.
        float blockW = entry.rotated ? entry.rect.size.height : entry.rect.size.width;
        float blockH = entry.rotated ? entry.rect.size.width : entry.rect.size.height;
        if (entry.rect.origin.x + blockW > texture->getPixelsWide() ||
            entry.rect.origin.y + blockH > texture->getPixelsHigh()) {
            LOG_WARN("SPRITE", "%s: frame '%s' lies outside its %dx%d texture; skipped", fullPath.c_str(),
                     entry.name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        addSpriteFrame(SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.original),
                       entry.name);
        names.push_back(entry.name);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    return _sheets.count(sheetKey(plistPath)) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found != _frames.end() ? found->second : nullptr;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining before releasing the old entry matters when the same frame is added again under
    // its name: the cache's reference might be the last one.
    frame->retain();
    auto found = _frames.find(name);
    if (found != _frames.end()) {
        found->second->release();
        found->second = frame;
    } else {
        _frames.emplace(name, frame);
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = _frames.find(name);
    if (found == _frames.end()) return;
    found->second->release();
    _frames.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto sheet = _sheets.find(sheetKey(plistPath));
    if (sheet == _sheets.end()) return;
    Texture2D* texture = nullptr;
    for (const std::string& name : sheet->second) {
        SpriteFrame* frame = getSpriteFrameByName(name);
        // The name may have been removed singly, or be listed twice in the sheet and already
        // dropped by this loop.
        if (!frame) continue;
        if (!texture) texture = frame->getTexture();
        // A frame of the same name added later by someone else stays.
        if (frame->getTexture() == texture) removeSpriteFrameByName(name);
    }
    _sheets.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of 1 means the cache holds the only reference, so nobody else is keeping the
        // frame.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // erase() returns the next entry, which is why the loop header does not advance the
            // iterator.
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : _frames) entry.second->release();
    _frames.clear();
    // Forgetting the sheets as well lets addSpriteFramesWithFile() load them afresh.
    _sheets.clear();
}

}  // namespace engine
