// Reads skeleton files into skeleton data: the JSON source form and the packed ".skel" form of the
// same text (FORMAT.md). A file that does not read gives null and one log line naming the file and
// the element at fault. Reading touches no texture, so it may run on a loader thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "platform/skeleton/SkeletonData.h"

namespace skeleton {

class Atlas;

class SkeletonJson {
public:
    // Regions are looked up in `atlas`; without one (null) they draw untextured and need their
    // size in the file. `scale` multiplies every length of the file (positions, sizes, offsets).
    explicit SkeletonJson(const Atlas* atlas, float scale = 1.0f);

    // Files are found through the engine's search paths.
    std::unique_ptr<SkeletonData> readJsonFile(const std::string& path);
    std::unique_ptr<SkeletonData> readSkelFile(const std::string& path);
    // `sourceName` names the bytes in log lines; the skeleton's name defaults to its file stem.
    std::unique_ptr<SkeletonData> readJson(const std::string& text, const std::string& sourceName);
    std::unique_ptr<SkeletonData> readSkel(const std::vector<uint8_t>& bytes, const std::string& sourceName);

    // The ".skel" bytes of a JSON text (what the authoring tool writes).
    static std::vector<uint8_t> packSkel(const std::string& jsonText);

    // The last failure's message, without the log tag; empty after a success.
    const std::string& getError() const { return _error; }

private:
    using Json = rapidjson::Value;

    bool fail(const std::string& where, const std::string& problem);
    bool readBones(const Json& root, SkeletonData& data);
    bool readSlots(const Json& root, SkeletonData& data);
    bool readSkins(const Json& root, SkeletonData& data);
    bool readAttachment(const Json& json, const std::string& where, const std::string& key, Skin& skin,
                        int slotIndex);
    bool readEvents(const Json& root, SkeletonData& data);
    bool readAnimations(const Json& root, SkeletonData& data);
    bool readAnimation(const Json& json, const std::string& where, const std::string& name,
                       SkeletonData& data);
    bool readBoneTimelines(const Json& json, const std::string& where, const SkeletonData& data,
                           Animation& animation, float& lastTime);
    bool readSlotTimelines(const Json& json, const std::string& where, const SkeletonData& data,
                           Animation& animation, float& lastTime);
    bool readEventKeys(const Json& json, const std::string& where, const SkeletonData& data,
                       Animation& animation, float& lastTime);

    // Field readers: true when the member is absent (leaving `out` alone) or well formed.
    bool number(const Json& object, const char* member, const std::string& where, float& out);
    bool text(const Json& object, const char* member, const std::string& where, std::string& out);
    bool color(const Json& object, const char* member, const std::string& where, engine::Color4B& out);
    bool curve(const Json& key, const std::string& where, KeyCurve& out);
    // A key's "time": present, not negative, not before `previous`.
    bool keyTime(const Json& key, const std::string& where, float previous, float& out);

    const Atlas* _atlas;
    float _scale;
    std::string _source;
    std::string _error;
};

}  // namespace skeleton
