/*
 * Tells whether a loaded map can be played, returning the first problem found as the end of a
 * sentence, or an empty string when there is none. The checks run from the whole to the parts: the
 * map, its field size, the first object group with its single player, then the objects of each
 * group. Later checks rely on earlier ones, as the position limits are multiples of a field size
 * already known to be finite and positive.
 */
#include "game/stage/StageMapCheck.h"

#include <cmath>
#include <cstdio>

#include "game/stage/TiledMapInfo.h"

namespace StageMapCheck {
namespace {

// Needed beside the range checks because every ordered comparison with NaN is false, so NaN would
// pass them all.
bool real(float value) {
    return std::isfinite(value);
}

// %g drops trailing zeros, so 640.0 reads "640" in a message, and its six significant digits fit
// the buffer easily.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A missing name and a name that is not a string both come back empty, so the callers treat them
// alike.
std::string nameOf(const engine::ValueMap& object) {
    auto it = object.find("name");
    return it != object.end() && it->second.getType() == engine::Value::Type::STRING ? it->second.asString()
                                                                                     : std::string();
}

// A place the battle reads the way it reads an object: the key's value as a float.
float coordinate(const engine::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() ? it->second.asFloat() : 0.0f;
}

}  // namespace

std::string problem(const TiledMapInfo* map) {
    if (map == nullptr) return "does not load as a stage map";
    const float fieldWidth = map->mapSize.width * map->tileSize.width;
    const float fieldHeight = map->mapSize.height * map->tileSize.height;
    if (!real(fieldWidth) || !real(fieldHeight) || map->mapSize.width <= 0 || map->mapSize.height <= 0 ||
        map->tileSize.width <= 0 || map->tileSize.height <= 0 || fieldWidth > kMaxFieldSide ||
        fieldHeight > kMaxFieldSide) {
        return "has a size of " + number(map->mapSize.width) + "x" + number(map->mapSize.height) +
               " tiles of " + number(map->tileSize.width) + "x" + number(map->tileSize.height) +
               " pixels, which makes no field";
    }
    // Must come before the player count, which reads group 0 without checking again.
    if (map->objectGroups.empty() || map->objectGroups.at(0) == nullptr)
        return "has no object group: no stage and no player";

    int players = 0;
    for (const engine::Value& value : map->objectGroups.at(0)->objects) {
        // Only the first group is searched, so an object called "player" in a later group is not
        // counted here.
        if (value.getType() == engine::Value::Type::MAP && nameOf(value.asValueMap()) == "player") ++players;
    }
    const std::string firstGroup = "its first object group '" + map->objectGroups.at(0)->name + "'";
    if (players == 0) return "has no player in " + firstGroup;
    if (players > 1) return "has " + std::to_string(players) + " players in " + firstGroup;

    // Objects may stand beside the field (an enemy walking in), but not a whole field away from it.
    for (size_t g = 0; g < map->objectGroups.size(); ++g) {
        const TiledObjectGroup* group = map->objectGroups.at(g);
        if (group == nullptr) continue;
        for (const engine::Value& value : group->objects) {
            if (value.getType() != engine::Value::Type::MAP) continue;
            const engine::ValueMap& object = value.asValueMap();
            const std::string where = "object '" + nameOf(object) + "' of group '" + group->name + "'";
            // Objects of the first group may go without a name; in the later groups the name says
            // which enemy to make.
            if (g > 0 && nameOf(object).empty()) return where + " names no enemy";
            const float x = coordinate(object, "x"), y = coordinate(object, "y");
            const float width = coordinate(object, "width"), height = coordinate(object, "height");
            // On a field 640 wide, x may run from -640 to 1280: one field width to spare on either
            // side. Sizes are compared by absolute value, so a large negative width is refused as
            // well.
            if (!real(x) || !real(y) || !real(width) || !real(height) || x < -fieldWidth ||
                x > 2 * fieldWidth || y < -fieldHeight || y > 2 * fieldHeight ||
                std::fabs(width) > kMaxFieldSide || std::fabs(height) > kMaxFieldSide) {
                return where + " stands at (" + number(x) + ", " + number(y) + ") with a size of " +
                       number(width) + "x" + number(height) + ", off the " + number(fieldWidth) + "x" +
                       number(fieldHeight) + " field";
            }
        }
    }
    return {};
}

}  // namespace StageMapCheck
