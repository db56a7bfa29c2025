// Small stateless helpers used everywhere: readers of engine values and parsed JSON with defaults,
// text splitting and time formatting, digits, chance rolls and the points-to-metres conversion.
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <rapidjson/document.h>

#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Value.h"

namespace engine {
class SpriteFrame;
}

namespace Utils {

// True with a p-in-n chance: p >= an integer drawn uniformly from 1 to n (the game's Random source).
// p <= 0 never passes, p >= n always; n < 1 is never true.
bool isPercentRate(int p, int n);

// The map's value under key, converted the engine value's way, or d when the key is missing.
int getInt(const engine::ValueMap& map, const std::string& key, int d = 0);
float getFloat(const engine::ValueMap& map, const std::string& key, float d = 0.0f);
bool getBool(const engine::ValueMap& map, const std::string& key, bool d = false);
std::string getString(const engine::ValueMap& map, const std::string& key, const std::string& d = "");

// A member of a parsed JSON object, or d when the object lacks it (or holds another kind there).
// Numbers convert between int and float; a boolean is true only for JSON true.
int getInt(const rapidjson::Value& json, const char* name, int d = 0);
float getFloat(const rapidjson::Value& json, const char* name, float d = 0.0f);
bool getBool(const rapidjson::Value& json, const char* name, bool d = false);
std::string getString(const rapidjson::Value& json, const char* name, const std::string& d = "");

bool keyExist(const engine::ValueMap& map, const std::string& key);

// A point (points) from a list of exactly two numbers; (0, 0) otherwise.
engine::Vec2 pointFromValue(const engine::Value& value);
// A size (points) from a list of exactly two numbers; zero otherwise.
engine::Size sizeFromValue(const engine::Value& value);
// The points of a list of two-number lists; entries without exactly two elements are skipped.
std::vector<engine::Vec2> vectorPointFromValue(const engine::Value& value);
// Each element of a list converted; empty for anything but a list.
std::vector<std::string> vectorStringFromValue(const engine::Value& value);
std::vector<float> vectorFloatFromValue(const engine::Value& value);
std::vector<int> vectorIntFromValue(const engine::Value& value);

// Deep merge: every source entry replaces the target's, except that map into map merges recursively.
void setAdditionalData(engine::ValueMap& target, const engine::ValueMap& source);

// The pieces between separators, in order; consecutive separators give empty pieces, a trailing
// separator no empty last piece, an empty text no pieces.
std::vector<std::string> parseString(const std::string& text, char separator);
// "x,y,width,height" (points) sets the rectangle; any other count of pieces leaves it unchanged.
void getRectFromString(engine::Rect& rect, const std::string& text);
// Appends the first of ".pvr.ccz", ".png", ".jpg" under which a file exists; empties the name if none.
void getFileName(std::string& name);

// The sprite-frame cache's frames named by `format` with each integer from `first` to `last`, both
// included, in that order ("hit_%02d.png", 3, 1: "hit_01.png" .. "hit_03.png"). The format holds
// exactly one integer conversion (%d or %i, with an optional zero flag and width; "%%" is a percent
// sign); any other format gives no frames. Frames the cache lacks are left out, with one log line
// per call. The frames stay the cache's: valid while the cache holds them.
std::vector<engine::SpriteFrame*> getAnimation(const std::string& format, int last, int first);

// A direct child of that name, else the first found by searching each child in order; null when none.
engine::Node* findNode(engine::Node* node, const std::string& name);

// "mm:ss" of a duration in seconds, minutes taken within the hour.
std::string toMinSecString(int seconds);
// "hh:mm:ss" of a duration in seconds.
std::string toHourMinSecString(int seconds);

// The leading decimal digit of a positive n.
int getFirstDigit(int n);
// n mod 10.
int getLastDigit(int n);

// A point in points as a Box2D vector in metres (32 points per metre).
b2Vec2 convertFromVec2(const engine::Vec2& v);

}  // namespace Utils
