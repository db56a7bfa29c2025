// Named sprite frames of the run, mostly from sprite-sheet files (".plist", whose format SPRITESHEET.md
// gives); the sheet's texture comes from the texture cache.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
public:
    // The one cache of the process. Main thread only.
    static SpriteFrameCache* getInstance();

    // Reads a sheet (search paths apply) and adds its frames, replacing frames of the same name.
    // The texture is the one the sheet names, else the sheet's name with ".png", next to the
    // sheet. A missing or bad file logs one line and adds nothing; a bad frame is skipped.
    // A sheet already loaded is not read again.
    void addSpriteFramesWithFile(const std::string& plistPath);
    // The same with the texture given by the caller.
    void addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;

    // Null, without logging, when there is no such frame (callers log in their own words).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Retains the frame under `name`, replacing any other.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // The frames that sheet added (those not replaced since).
    void removeSpriteFramesFromFile(const std::string& plistPath);
    // Frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    std::string sheetKey(const std::string& plistPath) const;

    std::unordered_map<std::string, SpriteFrame*> _frames;              // retained
    std::unordered_map<std::string, std::vector<std::string>> _sheets;  // sheet key -> frame names
};

}  // namespace engine
