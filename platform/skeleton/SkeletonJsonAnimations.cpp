// The animation half of the skeleton reader: timelines, keys, curves and event keys.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/skeleton/SkeletonJson.h"

namespace skeleton {

namespace {

// Takes the length from rapidjson, so text with an embedded null character is kept whole instead
// of being cut there. It serves for string values as well as member names.
std::string memberName(const rapidjson::Value& name) {
    return std::string(name.GetString(), name.GetStringLength());
}

// Gives one key its place in an error message: the third rotate key of bone "arm" in animation
// "run" is reported as animations.run.bones.arm.rotate[2].
std::string indexed(const std::string& where, rapidjson::SizeType i) {
    return where + "[" + std::to_string(i) + "]";
}

// %g drops trailing zeros, so 1.5 prints as "1.5 s" and 2 as "2 s"; its six significant digits
// keep even extreme floats well inside the buffer.
std::string seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(value));
    return text;
}

}  // namespace

// Checks the key's shape as well as its time, so callers run it before reading anything else from
// the key. They start `previous` at 0 and hand each accepted time back in for the next key. Equal
// times pass: 0.5 after 0.5 is accepted, 0.4 after 0.5 is not.
bool SkeletonJson::keyTime(const Json& key, const std::string& where, float previous, float& out) {
    if (!key.IsObject()) return fail(where, "must be an object");
    // number() treats a missing member as success and leaves `out` alone, so absence has to be
    // caught here or the key would carry whatever time `out` held before.
    if (!key.HasMember("time")) return fail(where, "needs a \"time\"");
    if (!number(key, "time", where, out)) return false;
    if (out < 0.0f) return fail(where, "time " + seconds(out) + " is negative");
    if (out < previous)
        return fail(where, "time " + seconds(out) + " comes before the previous key's " + seconds(previous));
    return true;
}

// Expects a key already known to be an object. A missing curve and "linear" give the same result;
// an unknown name, or a list without exactly four entries, falls through to the failure at the
// end.
bool SkeletonJson::curve(const Json& key, const std::string& where, KeyCurve& out) {
    auto it = key.FindMember("curve");
    out = KeyCurve::linear();
    if (it == key.MemberEnd()) return true;
    const Json& value = it->value;
    if (value.IsString()) {
        const std::string name = memberName(value);
        if (name == "linear") return true;
        if (name == "stepped") {
            out = KeyCurve::stepped();
            return true;
        }
    } else if (value.IsArray() && value.Size() == 4) {
        float c[4];
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            // Tested as doubles before narrowing to float: each value must be finite and lie
            // within -1000 to 1000, ends included. Values outside 0 to 1 are accepted as they are,
            // not clamped.
            if (!value[i].IsNumber() || !std::isfinite(value[i].GetDouble()) ||
                std::fabs(value[i].GetDouble()) > 1e3) {
                return fail(where, "curve values must be numbers");
            }
            c[i] = static_cast<float>(value[i].GetDouble());
        }
        out = KeyCurve::curved(c[0], c[1], c[2], c[3]);
        return true;
    }
    return fail(where, "curve must be \"linear\", \"stepped\" or [x1, y1, x2, y2]");
}

// Timelines and event keys refer to bones, slots and events by name, so those must already be in
// `data`. The first bad animation ends the read, leaving the ones before it in `data`.
bool SkeletonJson::readAnimations(const Json& root, SkeletonData& data) {
    auto it = root.FindMember("animations");
    if (it == root.MemberEnd()) return true;
    if (!it->value.IsObject()) return fail("animations", "must be an object of animations");
    for (const auto& member : it->value.GetObject()) {
        const std::string name = memberName(member.name);
        if (name.empty()) return fail("animations", "an animation needs a name");
        // rapidjson keeps repeated member names, so a duplicate arrives as a second member and is
        // caught against the animations added in earlier rounds.
        if (data.findAnimation(name)) return fail("animations." + name, "named twice");
        if (!readAnimation(member.value, "animations." + name, name, data)) return false;
    }
    return true;
}

bool SkeletonJson::readAnimation(const Json& json, const std::string& where, const std::string& name,
                                 SkeletonData& data) {
    if (!json.IsObject()) return fail(where, "must be an object");
    // -1 marks "no duration given", because number() does not touch it when the member is absent.
    // The HasMember test below tells that marker apart from a negative value written in the file.
    float duration = -1.0f;
    if (!number(json, "duration", where, duration)) return false;
    if (json.HasMember("duration") && duration < 0.0f) return fail(where, "duration is negative");
    // The final length is unknown until the keys are read, so it starts at 0 and is set at the
    // end. The three readers share lastTime, each raising it to its own latest key.
    auto animation = std::make_unique<Animation>(name, 0.0f);
    float lastTime = 0.0f;
    if (!readBoneTimelines(json, where, data, *animation, lastTime) ||
        !readSlotTimelines(json, where, data, *animation, lastTime) ||
        !readEventKeys(json, where, data, *animation, lastTime)) {
        return false;
    }
    // Without a duration the animation lasts until its last key.
    if (duration < 0.0f) duration = lastTime;
    // With keys ending at 0.8 and 1.2, lastTime is 1.2: no duration gives 1.2, a duration of 2
    // stays 2 and leaves a rest after the last key, and a duration of 1 fails.
    if (lastTime > duration) {
        return fail(where, "a key at " + seconds(lastTime) + " lies past the duration " + seconds(duration));
    }
    animation->setDuration(duration);
    // Reached only when everything was read, so a failure above frees the partial animation and
    // `data` never holds it.
    data.animations.push_back(std::move(animation));
    return true;
}

// Each property under a bone becomes a timeline of its own, tied to the bone by index. A bone name
// that is not in `data` fails the read rather than being skipped.
bool SkeletonJson::readBoneTimelines(const Json& json, const std::string& where, const SkeletonData& data,
                                     Animation& animation, float& lastTime) {
    auto it = json.FindMember("bones");
    if (it == json.MemberEnd()) return true;
    if (!it->value.IsObject()) return fail(where + ".bones", "must be an object of bones");
    for (const auto& boneMember : it->value.GetObject()) {
        const std::string boneName = memberName(boneMember.name);
        const std::string boneWhere = where + ".bones." + boneName;
        const int bone = data.findBoneIndex(boneName);
        if (bone < 0) return fail(boneWhere, "no such bone");
        if (!boneMember.value.IsObject()) return fail(boneWhere, "must be an object of timelines");
        for (const auto& timelineMember : boneMember.value.GetObject()) {
            const std::string property = memberName(timelineMember.name);
            const std::string timelineWhere = boneWhere + "." + property;
            BoneTimeline::Property kind;
            if (property == "rotate") {
                kind = BoneTimeline::Property::ROTATE;
            } else if (property == "translate") {
                kind = BoneTimeline::Property::TRANSLATE;
            } else if (property == "scale") {
                kind = BoneTimeline::Property::SCALE;
            } else {
                return fail(timelineWhere, "is not \"rotate\", \"translate\" or \"scale\"");
            }
            const Json& keys = timelineMember.value;
            // Refusing an empty list means each timeline stored below has at least one key.
            if (!keys.IsArray() || keys.Empty()) return fail(timelineWhere, "needs a list of keys");
            BoneTimeline timeline(bone, kind);
            float previous = 0.0f;
            for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
                const std::string keyWhere = indexed(timelineWhere, i);
                BoneTimeline::Key key;
                // An omitted axis must leave the size unchanged, so both start at 1: a key with
                // only "x": 2 ends up as x 2, y 1.
                if (kind == BoneTimeline::Property::SCALE) key.x = key.y = 1.0f;
                // keyTime() has to come first: it proves the key is an object, which the member
                // lookup in curve() relies on. The short circuit stops before curve() if it fails.
                if (!keyTime(keys[i], keyWhere, previous, key.time) || !curve(keys[i], keyWhere, key.curve)) {
                    return false;
                }
                if (kind == BoneTimeline::Property::ROTATE) {
                    // A rotation has a single value, which is kept in x.
                    if (!number(keys[i], "angle", keyWhere, key.x)) return false;
                } else if (!number(keys[i], "x", keyWhere, key.x) || !number(keys[i], "y", keyWhere, key.y)) {
                    return false;
                }
                // Only translations are lengths. With _scale at 0.5 an x of 20 becomes 10, while
                // angles and scale factors mean the same at any size.
                if (kind == BoneTimeline::Property::TRANSLATE) {
                    key.x *= _scale;
                    key.y *= _scale;
                }
                previous = key.time;
                timeline.addKey(key);
            }
            // Keys are in time order, so `previous` now holds this timeline's latest time.
            lastTime = std::max(lastTime, previous);
            animation.getBoneTimelines().push_back(std::move(timeline));
        }
    }
    return true;
}

bool SkeletonJson::readSlotTimelines(const Json& json, const std::string& where, const SkeletonData& data,
                                     Animation& animation, float& lastTime) {
    auto it = json.FindMember("slots");
    if (it == json.MemberEnd()) return true;
    if (!it->value.IsObject()) return fail(where + ".slots", "must be an object of slots");
    for (const auto& slotMember : it->value.GetObject()) {
        const std::string slotName = memberName(slotMember.name);
        const std::string slotWhere = where + ".slots." + slotName;
        const int slot = data.findSlotIndex(slotName);
        if (slot < 0) return fail(slotWhere, "no such slot");
        if (!slotMember.value.IsObject()) return fail(slotWhere, "must be an object of timelines");
        for (const auto& timelineMember : slotMember.value.GetObject()) {
            const std::string property = memberName(timelineMember.name);
            const std::string timelineWhere = slotWhere + "." + property;
            const Json& keys = timelineMember.value;
            // Unknown properties are turned away here, which lets the else branch below treat
            // anything but "color" as "attachment".
            if (property != "attachment" && property != "color") {
                return fail(timelineWhere, "is not \"attachment\" or \"color\"");
            }
            if (!keys.IsArray() || keys.Empty()) return fail(timelineWhere, "needs a list of keys");
            float previous = 0.0f;
            if (property == "color") {
                SlotColorTimeline timeline(slot);
                for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
                    const std::string keyWhere = indexed(timelineWhere, i);
                    SlotColorTimeline::Key key;
                    if (!keyTime(keys[i], keyWhere, previous, key.time) ||
                        !curve(keys[i], keyWhere, key.curve) ||
                        !color(keys[i], "color", keyWhere, key.color)) {
                        return false;
                    }
                    previous = key.time;
                    timeline.addKey(key);
                }
                animation.getColorTimelines().push_back(std::move(timeline));
            } else {
                // Attachment keys are read without a curve, as a name has no in-between values.
                // The name is stored as text and is not checked against the skins here.
                SlotAttachmentTimeline timeline(slot);
                for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
                    const std::string keyWhere = indexed(timelineWhere, i);
                    SlotAttachmentTimeline::Key key;
                    if (!keyTime(keys[i], keyWhere, previous, key.time)) return false;
                    // A null name (or none) empties the slot.
                    auto name = keys[i].FindMember("name");
                    if (name != keys[i].MemberEnd() && !name->value.IsNull()) {
                        if (!name->value.IsString()) return fail(keyWhere, "\"name\" must be a text or null");
                        key.attachment = memberName(name->value);
                    }
                    previous = key.time;
                    timeline.addKey(std::move(key));
                }
                animation.getAttachmentTimelines().push_back(std::move(timeline));
            }
            lastTime = std::max(lastTime, previous);
        }
    }
    return true;
}

// One time-ordered list serves the whole animation. Unlike a timeline's keys, it may be empty.
bool SkeletonJson::readEventKeys(const Json& json, const std::string& where, const SkeletonData& data,
                                 Animation& animation, float& lastTime) {
    auto it = json.FindMember("events");
    if (it == json.MemberEnd()) return true;
    const std::string eventsWhere = where + ".events";
    if (!it->value.IsArray()) return fail(eventsWhere, "must be a list of event keys");
    float previous = 0.0f;
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        const Json& key = it->value[i];
        const std::string keyWhere = indexed(eventsWhere, i);
        Event event;
        if (!keyTime(key, keyWhere, previous, event.time)) return false;
        std::string name;
        if (!text(key, "name", keyWhere, name)) return false;
        // The event keeps a pointer to its declaration, so the declared events must be read before
        // the animations.
        event.data = data.findEvent(name);
        if (!event.data) return fail(keyWhere, "event \"" + name + "\" is not declared under \"events\"");
        // Starting from the declared values lets a key override only what it carries: declared as
        // int 3 and float 0.5, a key with just "int": 7 fires with 7 and 0.5.
        event.intValue = event.data->intValue;
        event.floatValue = event.data->floatValue;
        event.stringValue = event.data->stringValue;
        // number() writes floats only, so the integer passes through one and is cut toward zero on
        // the way back: 2.7 becomes 2.
        float intValue = static_cast<float>(event.intValue);
        if (!number(key, "int", keyWhere, intValue) || !number(key, "float", keyWhere, event.floatValue) ||
            !text(key, "string", keyWhere, event.stringValue)) {
            return false;
        }
        event.intValue = static_cast<int>(intValue);
        previous = event.time;
        animation.addEvent(std::move(event));
    }
    lastTime = std::max(lastTime, previous);
    return true;
}

}  // namespace skeleton
