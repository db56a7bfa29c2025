/*
 * Stateless helpers for reading config values, splitting text, collecting animation frames,
 * searching the node tree and formatting times. The typed getters share one path: findValue or
 * findMember turns a missing key into null, and the getter then answers the caller's default. The
 * two families differ on a present value of another type: the ValueMap getters convert it, while
 * the JSON number and string getters fall back to the default.
 */
#include "game/app/Utils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/app/Random.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrameCache.h"

namespace Utils {
namespace {

// RapidJSON allows FindMember only on an object, so the type is checked first. The pointer leads
// into the document and holds only while that stays unchanged.
const rapidjson::Value* findMember(const rapidjson::Value& json, const char* name) {
    if (!json.IsObject()) return nullptr;
    auto it = json.FindMember(name);
    return it == json.MemberEnd() ? nullptr : &it->value;
}

const engine::Value* findValue(const engine::ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// A frame-name format split around its one integer conversion: the text before and after it, the
// conversion's zero flag and width. False for any other format.
constexpr int kMaxNumberWidth = 12;  // digits; any frame number fits in fewer

// "run_%04d.png" splits into before "run_", after ".png", zeroPad true and width 4.
struct FrameNameFormat {
    std::string before;
    std::string after;
    bool zeroPad = false;
    int width = 0;
};

// Plain characters go to `before` until the conversion is met, then `text` switches to `after`. On
// false, `out` may be partly filled and must not be used.
bool parseFrameNameFormat(const std::string& format, FrameNameFormat& out) {
    bool found = false;
    std::string* text = &out.before;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            *text += format[i];
            continue;
        }
        // A doubled percent sign is a literal one, as in printf, and does not count as the
        // conversion.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            *text += '%';
            ++i;
            continue;
        }
        if (found) return false;  // a second conversion would read an argument nobody passes
        size_t j = i + 1;
        if (j < format.size() && format[j] == '0') {
            out.zeroPad = true;
            ++j;
        }
        int width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            width = width * 10 + (format[j] - '0');
            // Checked at each digit, so a long run of digits cannot overflow the int, and the
            // padded number fits the buffer in getAnimation.
            if (width > kMaxNumberWidth) return false;
            ++j;
        }
        // Only a plain d or i is accepted; "%s", "%ld" or a lone "%" at the end make the format
        // invalid.
        if (j >= format.size() || (format[j] != 'd' && format[j] != 'i')) return false;
        out.width = width;
        found = true;
        text = &out.after;
        // Stops on the conversion letter; the loop's own step moves past it.
        i = j;
    }
    return found;
}

bool isPair(const engine::Value& value) {
    return value.getType() == engine::Value::Type::VECTOR && value.asValueVector().size() == 2;
}

}  // namespace

// The draw lies between 1 and n, so p of 0 or less never passes and p of n or more always does.
// With n below 1 nothing is drawn.
bool isPercentRate(int p, int n) {
    if (n < 1) return false;
    return p >= Random::rangeInt(1, n);
}

// The default stands in for a missing key only; a value that is present goes through the engine's
// conversion whatever its type.
int getInt(const engine::ValueMap& map, const std::string& key, int d) {
    const engine::Value* v = findValue(map, key);
    return v != nullptr ? v->asInt() : d;
}

float getFloat(const engine::ValueMap& map, const std::string& key, float d) {
    const engine::Value* v = findValue(map, key);
    return v != nullptr ? v->asFloat() : d;
}

bool getBool(const engine::ValueMap& map, const std::string& key, bool d) {
    const engine::Value* v = findValue(map, key);
    return v != nullptr ? v->asBool() : d;
}

std::string getString(const engine::ValueMap& map, const std::string& key, const std::string& d) {
    const engine::Value* v = findValue(map, key);
    return v != nullptr ? v->asString() : d;
}

// A number with a fraction is cut, so 2.9 gives 2, while the text "5" is not a number and gives
// the default.
int getInt(const rapidjson::Value& json, const char* name, int d) {
    const rapidjson::Value* v = findMember(json, name);
    if (v == nullptr || !v->IsNumber()) return d;
    if (v->IsInt()) return v->GetInt();
    return engine::Value(v->GetDouble()).asInt();  // the engine's clamped conversion towards zero
}

float getFloat(const rapidjson::Value& json, const char* name, float d) {
    const rapidjson::Value* v = findMember(json, name);
    return v != nullptr && v->IsNumber() ? static_cast<float>(v->GetDouble()) : d;
}

// Only a literal true counts as true. A present value of any other kind, even the number 1, gives
// false rather than the default.
bool getBool(const rapidjson::Value& json, const char* name, bool d) {
    const rapidjson::Value* v = findMember(json, name);
    return v != nullptr ? v->IsTrue() : d;
}

// Built with the stored length, so a zero character inside the text does not cut it short.
std::string getString(const rapidjson::Value& json, const char* name, const std::string& d) {
    const rapidjson::Value* v = findMember(json, name);
    return v != nullptr && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : d;
}

bool keyExist(const engine::ValueMap& map, const std::string& key) {
    return map.count(key) != 0;
}

engine::Vec2 pointFromValue(const engine::Value& value) {
    if (!isPair(value)) return {};
    const engine::ValueVector& list = value.asValueVector();
    return {list[0].asFloat(), list[1].asFloat()};
}

engine::Size sizeFromValue(const engine::Value& value) {
    if (!isPair(value)) return {};
    const engine::ValueVector& list = value.asValueVector();
    return {list[0].asFloat(), list[1].asFloat()};
}

// Entries that are not pairs are skipped, so a point's index may be lower than its index in the
// source list.
std::vector<engine::Vec2> vectorPointFromValue(const engine::Value& value) {
    std::vector<engine::Vec2> points;
    for (const engine::Value& entry : value.asValueVector()) {
        if (isPair(entry)) points.push_back(pointFromValue(entry));
    }
    return points;
}

std::vector<std::string> vectorStringFromValue(const engine::Value& value) {
    std::vector<std::string> out;
    for (const engine::Value& entry : value.asValueVector()) out.push_back(entry.asString());
    return out;
}

std::vector<float> vectorFloatFromValue(const engine::Value& value) {
    std::vector<float> out;
    for (const engine::Value& entry : value.asValueVector()) out.push_back(entry.asFloat());
    return out;
}

std::vector<int> vectorIntFromValue(const engine::Value& value) {
    std::vector<int> out;
    for (const engine::Value& entry : value.asValueVector()) out.push_back(entry.asInt());
    return out;
}

// Merges source over target, going down only where both sides hold a map. {"a": {"x": 1, "y": 2}}
// with {"a": {"y": 3}} becomes {"a": {"x": 1, "y": 3}}. Anything else, lists included, is replaced
// whole.
void setAdditionalData(engine::ValueMap& target, const engine::ValueMap& source) {
    for (const auto& entry : source) {
        const engine::Value& from = entry.second;
        auto it = target.find(entry.first);
        const bool bothMaps = it != target.end() && it->second.getType() == engine::Value::Type::MAP &&
                              from.getType() == engine::Value::Type::MAP;
        if (bothMaps) {
            setAdditionalData(it->second.asValueMap(), from.asValueMap());
        } else {
            target[entry.first] = from;
        }
    }
}

// Empty pieces between separators are kept, but none is added after a final one: "a,,b," gives
// "a", "" and "b". Empty text gives no pieces.
std::vector<std::string> parseString(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The caller's rect stays as it was unless the text has exactly four pieces. A piece that does not
// start with a number counts as 0.
void getRectFromString(engine::Rect& rect, const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> pieces = parseString(text, ',');
    if (pieces.size() != 4) return;
    float numbers[4];
    for (int i = 0; i < 4; ++i)
        numbers[i] = std::strtof(pieces[static_cast<std::size_t>(i)].c_str(), nullptr);
    rect = engine::Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

// `name` is both input and result: the first extension in the list whose file exists is appended,
// and the name is emptied when none does.
void getFileName(std::string& name) {
    static const char* const kExtensions[] = {".pvr.ccz", ".png", ".jpg"};
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* extension : kExtensions) {
        if (files->isFileExist(name + extension)) {
            name += extension;
            return;
        }
    }
    name.clear();
}

// Both ends are included: "run_%02d.png" with last 3 and first 1 asks for run_01.png to
// run_03.png. Frames not in the cache are left out, so the result can be shorter than the range.
std::vector<engine::SpriteFrame*> getAnimation(const std::string& format, int last, int first) {
    std::vector<engine::SpriteFrame*> frames;
    FrameNameFormat parts;
    if (!parseFrameNameFormat(format, parts)) {
        LOG_WARN("UTILS", "frame names '%s' need exactly one %%d: no frames", format.c_str());
        return frames;
    }
    if (last < first) return frames;
    // Not more than a sheet could hold: a wrong count must not reserve the memory of millions.
    frames.reserve(static_cast<size_t>(std::min<long long>(static_cast<long long>(last) - first + 1, 256)));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    int missing = 0;
    std::string firstMissing;
    // The width is at most 12 and an int takes at most 11 characters, so the number and its
    // terminator fit.
    char number[16];
    for (int i = first;; ++i) {
        // With width 2, frame 7 becomes "07" when zeroPad is set and " 7" otherwise; width 0 adds
        // no padding. The caller's text is joined on afterwards and never serves as a printf
        // format.
        std::snprintf(number, sizeof number, parts.zeroPad ? "%0*d" : "%*d", parts.width, i);
        const std::string name = parts.before + number + parts.after;
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            frames.push_back(frame);
        } else if (missing++ == 0) {
            firstMissing = name;
        }
        if (i == last) break;  // not i <= last: last may be the largest int
    }
    if (missing > 0) {
        LOG_WARN("UTILS", "%d of the frames '%s' %d..%d are not in the cache, the first '%s'", missing,
                 format.c_str(), first, last, firstMissing.c_str());
    }
    return frames;
}

// The starting node's own name is not compared. After the direct children, each child's subtree is
// searched in order with the same rule, and the first match wins.
engine::Node* findNode(engine::Node* node, const std::string& name) {
    if (node == nullptr) return nullptr;
    // All direct children first: a near match beats one deep inside an earlier child.
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findNode(child, name)) return found;
    }
    return nullptr;
}

// Whole hours are left out: 3725 seconds gives "02:05".
std::string toMinSecString(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds % 3600) / 60, seconds % 60);
    return text;
}

std::string toHourMinSecString(int seconds) {
    const int hours = seconds / 3600;
    // The minutes left after whole hours: 3725 seconds is 62 minutes, less 60 for one hour, so 2.
    // The seconds are then 125 - 120 = 5, giving "01:02:05".
    const int minutes = seconds / 60 - 60 * hours;
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds % 3600 - 60 * minutes);
    return text;
}

// Drops the last digit until one is left: 472, 47, 4.
int getFirstDigit(int n) {
    while (n >= 10) n /= 10;
    return n;
}

int getLastDigit(int n) {
    return n % 10;
}

// Scales by 1/32 into Box2D units, so 64 becomes 2.
b2Vec2 convertFromVec2(const engine::Vec2& v) {
    return b2Vec2(v.x * 0.03125f, v.y * 0.03125f);
}

}  // namespace Utils
