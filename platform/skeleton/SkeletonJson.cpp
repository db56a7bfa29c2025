/*
 * Turns skeleton text, plain or zlib-packed, into a SkeletonData, checking names, references and
 * numbers on the way. The file readers fetch the bytes and hand over to readJson() or readSkel(),
 * and readSkel() unpacks and continues in readJson(). There the sections are read in turn and look
 * names up in what earlier sections already stored. The small readers number(), text() and color()
 * leave the output untouched when a member is missing, so callers set the default first. The first
 * failure goes through fail(), which stores and logs the message, and the half-built data is
 * dropped.
 */
#include "platform/skeleton/SkeletonJson.h"

#include <rapidjson/error/en.h>
#include <zlib.h>

#include <cmath>
#include <cstring>

#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/BoundingBoxAttachment.h"
#include "platform/skeleton/PointAttachment.h"
#include "platform/skeleton/RegionAttachment.h"

namespace skeleton {

namespace {

constexpr char kSkelMagic[4] = {'Q', 'S', 'K', 'L'};
// packSkel() writes this version and readSkel() takes no other; the failure text there spells out
// 1, so it has to change together with the constant.
constexpr uint8_t kSkelVersion = 1;
constexpr size_t kSkelHeader = 12;  // magic, version, three spare bytes, unpacked length (LE 32)
// No skeleton text comes near this; a larger claimed length is a damaged or hostile file.
constexpr uint32_t kMaxUnpacked = 32u << 20;

std::string memberName(const rapidjson::Value& name) {
    // The explicit length keeps a text whole even when it contains a null character.
    return std::string(name.GetString(), name.GetStringLength());
}

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string fileStem(const std::string& path) {
    // rigs/hero.v2.json gives hero.v2: just the last dot counts, and a name whose sole dot comes
    // first, such as .json, stays whole.
    const size_t slash = path.find_last_of('/');
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = stem.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? stem : stem.substr(0, dot);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The atlas is borrowed and may be null. Region attachments keep pointers to its regions, so it
// has to outlive the data read with it.
SkeletonJson::SkeletonJson(const Atlas* atlas, float scale) : _atlas(atlas), _scale(scale) {}

// Always returns false, so a bool reader can report and leave in one statement. A message reads
// like: hero.json: bones[2] "arm": named twice. An empty `where` drops the middle part. _source
// must be set before, because the message starts with it.
bool SkeletonJson::fail(const std::string& where, const std::string& problem) {
    _error = _source + ": " + (where.empty() ? problem : where + ": " + problem);
    LOG_WARN("SKELETON", "%s", _error.c_str());
    return false;
}

std::unique_ptr<SkeletonData> SkeletonJson::readJsonFile(const std::string& path) {
    const std::string bytes = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (bytes.empty()) {
        // readJson() would set the source, but it is not reached here. An empty result covers a
        // missing and an empty file alike, hence the wording.
        _source = path;
        fail("", "missing or empty");
        return nullptr;
    }
    return readJson(bytes, path);
}

std::unique_ptr<SkeletonData> SkeletonJson::readSkelFile(const std::string& path) {
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        _source = path;
        fail("", "missing or empty");
        return nullptr;
    }
    return readSkel(bytes, path);
}

std::vector<uint8_t> SkeletonJson::packSkel(const std::string& jsonText) {
    // compressBound() gives the largest size the packed data can take; the buffer starts that big
    // and is cut to the real size at the end.
    uLongf packedSize = compressBound(static_cast<uLong>(jsonText.size()));
    std::vector<uint8_t> out(kSkelHeader + packedSize);
    std::memcpy(out.data(), kSkelMagic, 4);
    out[4] = kSkelVersion;
    const uint32_t length = static_cast<uint32_t>(jsonText.size());
    // Lowest byte first, whatever the machine's own order: 1000 is stored as 232, 3, 0, 0. Bytes 5
    // to 7 stay 0 from the vector's construction.
    for (int i = 0; i < 4; ++i) out[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    compress2(out.data() + kSkelHeader, &packedSize, reinterpret_cast<const Bytef*>(jsonText.data()),
              static_cast<uLong>(jsonText.size()), Z_BEST_COMPRESSION);
    out.resize(kSkelHeader + packedSize);
    return out;
}

std::unique_ptr<SkeletonData> SkeletonJson::readSkel(const std::vector<uint8_t>& bytes,
                                                     const std::string& sourceName) {
    _source = sourceName;
    // The size is tested first, so that the comparison and the header reads below stay inside the
    // buffer.
    if (bytes.size() < kSkelHeader || std::memcmp(bytes.data(), kSkelMagic, 4) != 0) {
        fail("", "not a packed skeleton (no QSKL header)");
        return nullptr;
    }
    if (bytes[4] != kSkelVersion) {
        fail("", "packed skeleton version " + std::to_string(bytes[4]) + " is not 1");
        return nullptr;
    }
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(bytes[8 + static_cast<size_t>(i)]) << (8 * i);
    // The length comes from the file and decides the allocation below, so it is bounded before
    // use. Zero is refused too, so an empty text packed by packSkel() does not read back.
    if (length == 0 || length > kMaxUnpacked) {
        fail("", "packed skeleton claims " + std::to_string(length) + " bytes");
        return nullptr;
    }
    std::string text(length, '\0');
    // In: the room in the buffer; out: the bytes written. A stream longer than claimed ends in a
    // zlib error, a shorter one returns Z_OK with a smaller count, so status and count are both
    // tested.
    uLongf unpacked = length;
    const int status = uncompress(reinterpret_cast<Bytef*>(text.data()), &unpacked,
                                  bytes.data() + kSkelHeader, static_cast<uLong>(bytes.size() - kSkelHeader));
    if (status != Z_OK || unpacked != length) {
        fail("", "packed skeleton does not unpack (zlib " + std::to_string(status) + ")");
        return nullptr;
    }
    return readJson(text, sourceName);
}

std::unique_ptr<SkeletonData> SkeletonJson::readJson(const std::string& jsonText,
                                                     const std::string& sourceName) {
    _source = sourceName;
    // Clears a message left by an earlier read, so one reader object can be used again.
    _error.clear();
    rapidjson::Document document;
    engine::json::ParseFailure failure;
    if (!engine::json::parse(jsonText, document, &failure)) {
        if (failure.tooDeep) {
            fail("", "not JSON: " + failure.describe());
        } else {
            fail("", "not JSON at byte " + std::to_string(failure.offset) + ": " +
                         rapidjson::GetParseError_En(failure.code));
        }
        return nullptr;
    }
    if (!document.IsObject()) {
        fail("", "the top level must be an object");
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    data->name = fileStem(sourceName);
    if (!text(document, "name", "name", data->name)) return nullptr;
    // The order matters: slots look up bones and skins look up slots, so those must be stored
    // already. The first false stops the chain, and the unique_ptr frees what was read so far.
    if (!readBones(document, *data) || !readSlots(document, *data) || !readSkins(document, *data) ||
        !readEvents(document, *data) || !readAnimations(document, *data)) {
        return nullptr;
    }
    return data;
}

// A missing member is success and leaves `out` as the caller set it; a member of another type,
// null included, is a failure.
bool SkeletonJson::number(const Json& object, const char* member, const std::string& where, float& out) {
    auto it = object.FindMember(member);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsNumber()) return fail(where, std::string("\"") + member + "\" must be a number");
    const double value = it->value.GetDouble();
    // The bound also keeps the cast to int in readEvents() in range: 1e9 is below the 32-bit int
    // limit of about 2.1e9.
    if (!std::isfinite(value) || std::fabs(value) > 1e9) {
        return fail(where, std::string("\"") + member + "\" is out of range");
    }
    out = static_cast<float>(value);
    return true;
}

bool SkeletonJson::text(const Json& object, const char* member, const std::string& where, std::string& out) {
    auto it = object.FindMember(member);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsString()) return fail(where, std::string("\"") + member + "\" must be a text");
    out = memberName(it->value);
    return true;
}

// Six digits leave alpha at 255: FF8000 gives 255, 128, 0, 255, while FF800040 ends in 64. `out`
// changes after the whole text has proved valid.
bool SkeletonJson::color(const Json& object, const char* member, const std::string& where,
                         engine::Color4B& out) {
    std::string hex;
    if (!text(object, member, where, hex)) return false;
    // Tells a missing member, which keeps the default, from an empty text, which fails the length
    // test below.
    if (!object.HasMember(member)) return true;
    uint8_t channels[4] = {255, 255, 255, 255};
    bool good = hex.size() == 6 || hex.size() == 8;
    for (size_t i = 0; good && i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        good = high >= 0 && low >= 0;
        if (good) channels[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    if (!good) return fail(where, std::string("\"") + member + "\" must be RRGGBB or RRGGBBAA hex");
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool SkeletonJson::readBones(const Json& root, SkeletonData& data) {
    auto it = root.FindMember("bones");
    if (it == root.MemberEnd() || !it->value.IsArray() || it->value.Empty()) {
        return fail("bones", "needs a list of at least one bone");
    }
    const Json& bones = it->value;
    for (rapidjson::SizeType i = 0; i < bones.Size(); ++i) {
        std::string where = "bones[" + std::to_string(i) + "]";
        const Json& json = bones[i];
        if (!json.IsObject()) return fail(where, "must be an object");
        BoneData bone;
        bone.index = static_cast<int>(i);
        if (!text(json, "name", where, bone.name)) return false;
        if (bone.name.empty()) return fail(where, "needs a \"name\"");
        where += " " + quoted(bone.name);
        // The bone itself is not in the list yet, so a hit is an earlier bone of the same name.
        if (data.findBoneIndex(bone.name) >= 0) return fail(where, "named twice");
        std::string parent;
        if (!text(json, "parent", where, parent)) return false;
        if (!parent.empty()) {
            // Searching just the bones stored so far keeps parents before children, which
            // updateWorldTransform() needs, and rules out cycles and a bone as its own parent.
            // Without a parent the index stays -1, a root.
            bone.parent = data.findBoneIndex(parent);
            if (bone.parent < 0) return fail(where, "parent " + quoted(parent) + " is not an earlier bone");
        }
        if (!number(json, "x", where, bone.x) || !number(json, "y", where, bone.y) ||
            !number(json, "rotation", where, bone.rotation) || !number(json, "scaleX", where, bone.scaleX) ||
            !number(json, "scaleY", where, bone.scaleY) || !number(json, "length", where, bone.length)) {
            return false;
        }
        // Distances are scaled; rotation and the scale factors are not. With a scale of 0.5, x 100
        // becomes 50.
        bone.x *= _scale;
        bone.y *= _scale;
        bone.length *= _scale;
        data.bones.push_back(std::move(bone));
    }
    return true;
}

bool SkeletonJson::readSlots(const Json& root, SkeletonData& data) {
    auto it = root.FindMember("slots");
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsArray()) return fail("slots", "must be a list");
    const Json& slots = it->value;
    for (rapidjson::SizeType i = 0; i < slots.Size(); ++i) {
        std::string where = "slots[" + std::to_string(i) + "]";
        const Json& json = slots[i];
        if (!json.IsObject()) return fail(where, "must be an object");
        SlotData slot;
        slot.index = static_cast<int>(i);
        if (!text(json, "name", where, slot.name)) return false;
        if (slot.name.empty()) return fail(where, "needs a \"name\"");
        where += " " + quoted(slot.name);
        if (data.findSlotIndex(slot.name) >= 0) return fail(where, "named twice");
        std::string bone, blend = "alpha";
        if (!text(json, "bone", where, bone) || !text(json, "attachment", where, slot.attachment) ||
            !text(json, "blend", where, blend) || !color(json, "color", where, slot.color)) {
            return false;
        }
        // No bone has an empty name, so a slot without "bone" fails here as well.
        slot.bone = data.findBoneIndex(bone);
        if (slot.bone < 0) return fail(where, "bone " + quoted(bone) + " does not exist");
        if (blend == "additive") {
            slot.blend = engine::BlendMode::ADDITIVE;
        } else if (blend != "alpha") {
            return fail(where, "blend " + quoted(blend) + " is neither \"alpha\" nor \"additive\"");
        }
        data.slots.push_back(std::move(slot));
    }
    return true;
}

bool SkeletonJson::readSkins(const Json& root, SkeletonData& data) {
    // Made before the early return, so skins[0] is the default skin even in a file without skins;
    // a "default" member then fills this one.
    data.skins.push_back(std::make_unique<Skin>("default"));
    auto it = root.FindMember("skins");
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsObject()) return fail("skins", "must be an object of skins");
    for (const auto& skinMember : it->value.GetObject()) {
        const std::string skinName = memberName(skinMember.name);
        const std::string skinWhere = "skins." + skinName;
        if (!skinMember.value.IsObject()) return fail(skinWhere, "must be an object of slots");
        Skin* skin = data.skins.front().get();
        if (skinName != "default") {
            if (skinName.empty()) return fail("skins", "a skin needs a name");
            if (data.findSkin(skinName)) return fail(skinWhere, "named twice");
            data.skins.push_back(std::make_unique<Skin>(skinName));
            // The skin lives on the heap, so this pointer survives growth of the vector.
            skin = data.skins.back().get();
        }
        for (const auto& slotMember : skinMember.value.GetObject()) {
            const std::string slotName = memberName(slotMember.name);
            const std::string slotWhere = skinWhere + "." + slotName;
            const int slotIndex = data.findSlotIndex(slotName);
            if (slotIndex < 0) return fail(slotWhere, "no such slot");
            if (!slotMember.value.IsObject()) return fail(slotWhere, "must be an object of attachments");
            for (const auto& attachmentMember : slotMember.value.GetObject()) {
                const std::string key = memberName(attachmentMember.name);
                if (key.empty()) return fail(slotWhere, "an attachment needs a name");
                if (!readAttachment(attachmentMember.value, slotWhere + "." + key, key, *skin, slotIndex)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool SkeletonJson::readAttachment(const Json& json, const std::string& where, const std::string& key,
                                  Skin& skin, int slotIndex) {
    if (!json.IsObject()) return fail(where, "must be an object");
    // RapidJSON keeps repeated members of an object, so a key given twice arrives here twice.
    if (skin.find(slotIndex, key)) return fail(where, "named twice");
    std::string type = "region";
    if (!text(json, "type", where, type)) return false;
    if (type == "region") {
        // The attachment key doubles as the region name unless "region" gives another, so skins
        // can share a key and show different pictures.
        std::string regionName = key;
        RegionAttachment::Placement place;
        engine::Color4B tint = engine::Color4B::WHITE;
        if (!text(json, "region", where, regionName) || !color(json, "color", where, tint)) return false;
        // With an atlas an unknown region is an error; without one the region stays null and the
        // quad is untextured.
        const AtlasRegion* region = _atlas ? _atlas->findRegion(regionName) : nullptr;
        if (_atlas && !region) return fail(where, "region " + quoted(regionName) + " is not in the atlas");
        // An atlas region's pixels are its size in points unless the file says otherwise.
        place.width = region ? static_cast<float>(region->width) : 0.0f;
        // Without an atlas both sizes start at 0, so the file has to give them or the check below
        // fails.
        place.height = region ? static_cast<float>(region->height) : 0.0f;
        if (!number(json, "x", where, place.x) || !number(json, "y", where, place.y) ||
            !number(json, "rotation", where, place.rotation) ||
            !number(json, "scaleX", where, place.scaleX) || !number(json, "scaleY", where, place.scaleY) ||
            !number(json, "width", where, place.width) || !number(json, "height", where, place.height)) {
            return false;
        }
        // Tested before scaling. Mirroring is done with a negative scaleX or scaleY, not a
        // negative size.
        if (place.width <= 0.0f || place.height <= 0.0f)
            return fail(where, "needs a positive width and height");
        // scaleX and scaleY are factors of width and height and stay as they are; scaling them too
        // would apply _scale twice.
        place.x *= _scale;
        place.y *= _scale;
        place.width *= _scale;
        place.height *= _scale;
        skin.add(slotIndex, key, std::make_unique<RegionAttachment>(key, place, region, tint));
        return true;
    }
    if (type == "box") {
        auto points = json.FindMember("points");
        if (points == json.MemberEnd() || !points->value.IsArray() || points->value.Size() < 3) {
            return fail(where, "a box needs \"points\": at least three [x, y] pairs");
        }
        std::vector<engine::Vec2> polygon;
        for (rapidjson::SizeType i = 0; i < points->value.Size(); ++i) {
            const Json& point = points->value[i];
            const std::string pointWhere = where + ".points[" + std::to_string(i) + "]";
            if (!point.IsArray() || point.Size() != 2 || !point[0].IsNumber() || !point[1].IsNumber()) {
                return fail(pointWhere, "must be [x, y]");
            }
            const double x = point[0].GetDouble(), y = point[1].GetDouble();
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9) {
                return fail(pointWhere, "is out of range");
            }
            // [10, 20] at a scale of 0.5 becomes (5, 10); the file's order of points is kept.
            polygon.emplace_back(static_cast<float>(x) * _scale, static_cast<float>(y) * _scale);
        }
        skin.add(slotIndex, key, std::make_unique<BoundingBoxAttachment>(key, std::move(polygon)));
        return true;
    }
    if (type == "point") {
        engine::Vec2 position;
        float rotation = 0.0f;
        if (!number(json, "x", where, position.x) || !number(json, "y", where, position.y) ||
            !number(json, "rotation", where, rotation)) {
            return false;
        }
        // The direction is an angle, so just the position is scaled.
        skin.add(slotIndex, key, std::make_unique<PointAttachment>(key, position * _scale, rotation));
        return true;
    }
    return fail(where, "type " + quoted(type) + " is not \"region\", \"box\" or \"point\"");
}

bool SkeletonJson::readEvents(const Json& root, SkeletonData& data) {
    auto it = root.FindMember("events");
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsObject()) return fail("events", "must be an object of events");
    for (const auto& member : it->value.GetObject()) {
        auto event = std::make_unique<EventData>();
        event->name = memberName(member.name);
        const std::string where = "events." + event->name;
        if (event->name.empty()) return fail("events", "an event needs a name");
        if (data.findEvent(event->name)) return fail(where, "named twice");
        if (!member.value.IsObject()) return fail(where, "must be an object");
        // Read through number() as a float and cut towards zero below, so 2.9 becomes 2 and -2.9
        // becomes -2.
        float intValue = 0.0f;
        if (!number(member.value, "int", where, intValue) ||
            !number(member.value, "float", where, event->floatValue) ||
            !text(member.value, "string", where, event->stringValue)) {
            return false;
        }
        event->intValue = static_cast<int>(intValue);
        // The event lives on the heap, so pointers to it stay valid while the list grows.
        data.events.push_back(std::move(event));
    }
    return true;
}

}  // namespace skeleton
