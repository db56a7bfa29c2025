/*
 * Loads one stage map through TiledMapInfo and prints the resulting record as indented JSON.
 * runDumpMap resolves the path, gathers the reader's warnings while it loads, then hands the
 * record to writeRecord, which walks it top down through the tileset, layer and group writers.
 * Free-form properties end in writeMap and writeValue, which call each other for nested data. The
 * writers all append to one rapidjson writer, so their calls must follow JSON order: a key, then
 * exactly one value, and each start matched by its end.
 */
#include "desktop/DumpMapCommand.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/stage/TiledMapInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Value.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Declared ahead because writeMap and writeValue recurse into each other: a map holds values, and
// a value can itself be a map.
void writeValue(Writer& w, const engine::Value& value);

// Keys in sorted order, so two records that hold the same compare equal as text.
void writeMap(Writer& w, const engine::ValueMap& map) {
    // Pointers to the map's own keys spare a copy of each string. They stay good because the map
    // is not changed while they are in use.
    std::vector<const std::string*> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(&entry.first);
    // The comparison looks through the pointers; a plain sort would order by address and differ
    // from run to run. The order is that of text, so "10" comes before "2".
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    w.StartObject();
    for (const std::string* key : keys) {
        w.Key(key->c_str(), static_cast<rapidjson::SizeType>(key->size()));
        writeValue(w, map.at(*key));
    }
    w.EndObject();
}

// Each case writes exactly one JSON value, so a call can follow a key or stand inside an array.
// Lists and maps recurse, as deep as the data is nested.
void writeValue(Writer& w, const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
        case Type::NONE:
            w.Null();
            break;
        case Type::BYTE:
        case Type::INTEGER:
            w.Int(value.asInt());
            break;
        case Type::UNSIGNED:
            w.Uint(value.asUnsignedInt());
            break;
        case Type::FLOAT:
        case Type::DOUBLE:
            // JSON has no infinities or NaN; a file can still put them in a float.
            if (std::isfinite(value.asDouble())) {
                w.Double(value.asDouble());
            } else {
                w.Null();
            }
            break;
        case Type::BOOLEAN:
            w.Bool(value.asBool());
            break;
        case Type::STRING: {
            const std::string text = value.asString();
            w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
            break;
        }
        case Type::VECTOR:
            w.StartArray();
            for (const engine::Value& item : value.asValueVector()) writeValue(w, item);
            w.EndArray();
            break;
        case Type::MAP:
            writeMap(w, value.asValueMap());
            break;
        // JSON keys must be strings, so the numbers become text and the items are copied into a
        // plain map for writeMap to sort. Different numbers give different text, so no entry is
        // lost.
        case Type::INT_KEY_MAP: {
            engine::ValueMap byText;
            for (const auto& [key, item] : value.asIntKeyMap()) byText.emplace(std::to_string(key), item);
            writeMap(w, byText);
            break;
        }
    }
}

// Record fields are floats and are widened to double here, so whole numbers carry a decimal point:
// 32 is written as 32.0. An infinity or NaN becomes null, which keeps the output valid JSON.
void writeNumber(Writer& w, float number) {
    if (std::isfinite(number)) {
        w.Double(number);
    } else {
        w.Null();
    }
}
// Writes a key with a two-element array, so a map of 40 by 30 gives "mapSize": [40.0, 30.0].
void writePair(Writer& w, const char* key, float a, float b) {
    w.Key(key);
    w.StartArray();
    writeNumber(w, a);
    writeNumber(w, b);
    w.EndArray();
}
void writeString(Writer& w, const char* key, const std::string& text) {
    w.Key(key);
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// A number outside the four known ones still yields a word, so an odd map can be dumped and the
// oddity seen.
const char* orientationName(int orientation) {
    switch (orientation) {
        case TiledMapInfo::ORTHOGONAL:
            return "orthogonal";
        case TiledMapInfo::HEXAGONAL:
            return "hexagonal";
        case TiledMapInfo::ISOMETRIC:
            return "isometric";
        case TiledMapInfo::STAGGERED:
            return "staggered";
        default:
            return "unknown";
    }
}

void writeTileset(Writer& w, const TilesetInfo& tileset) {
    w.StartObject();
    writeString(w, "name", tileset.name);
    w.Key("firstGid");
    w.Int(tileset.firstGid);
    writePair(w, "tileSize", tileset.tileSize.width, tileset.tileSize.height);
    w.Key("tileCount");
    w.Int(tileset.tileCount);
    w.Key("columns");
    w.Int(tileset.columns);
    w.Key("spacing");
    w.Int(tileset.spacing);
    w.Key("margin");
    w.Int(tileset.margin);
    // Sources and sizes go out as two separate arrays, each at its own length, so nothing here
    // relies on the two lists matching.
    w.Key("imageSources");
    w.StartArray();
    for (const std::string& source : tileset.imageSources) w.String(source.c_str());
    w.EndArray();
    w.Key("imageSizes");
    w.StartArray();
    for (const engine::Size& size : tileset.imageSizes) {
        w.StartArray();
        writeNumber(w, size.width);
        writeNumber(w, size.height);
        w.EndArray();
    }
    w.EndArray();
    w.EndObject();
}

void writeLayer(Writer& w, const TiledLayerInfo& layer) {
    w.StartObject();
    writeString(w, "name", layer.name);
    writePair(w, "layerSize", layer.layerSize.width, layer.layerSize.height);
    writePair(w, "offset", layer.offset.x, layer.offset.y);
    w.Key("opacity");
    w.Int(layer.opacity);
    w.Key("visible");
    w.Bool(layer.visible);
    w.Key("properties");
    writeMap(w, layer.properties);
    // null: the layer has no usable tile data (see the log).
    w.Key("tiles");
    if (layer.tiles.empty()) {
        w.Null();
    } else {
        w.StartArray();
        // Ids are unsigned 32-bit numbers in one flat list, in stored order. Int would turn an id
        // with its top bit set, such as 2147483649, negative.
        for (uint32_t id : layer.tiles) w.Uint(id);
        w.EndArray();
    }
    w.EndObject();
}

void writeGroup(Writer& w, const TiledObjectGroup& group) {
    w.StartObject();
    writeString(w, "name", group.name);
    // The offset is reported beside the objects and is not added to their coordinates.
    writePair(w, "positionOffset", group.positionOffset.x, group.positionOffset.y);
    w.Key("properties");
    writeMap(w, group.properties);
    w.Key("objects");
    w.StartArray();
    for (const engine::Value& object : group.objects) writeValue(w, object);
    w.EndArray();
    w.EndObject();
}

// Tilesets, layers and object groups keep the order they have in the record; only property maps
// are sorted. The list entries are dereferenced directly, so none may be null.
void writeRecord(Writer& w, const TiledMapInfo& map) {
    w.StartObject();
    writePair(w, "mapSize", map.mapSize.width, map.mapSize.height);
    writePair(w, "tileSize", map.tileSize.width, map.tileSize.height);
    w.Key("orientation");
    w.String(orientationName(map.orientation));
    w.Key("staggerAxis");
    // Only 0 is told apart here and for staggerIndex: any other number reads as "y" and "even".
    w.String(map.staggerAxis == 0 ? "x" : "y");
    w.Key("staggerIndex");
    w.String(map.staggerIndex == 0 ? "odd" : "even");
    w.Key("hexSideLength");
    w.Int(map.hexSideLength);
    w.Key("properties");
    writeMap(w, map.properties);
    w.Key("tilesets");
    w.StartArray();
    for (const TilesetInfo* tileset : map.tilesets) writeTileset(w, *tileset);
    w.EndArray();
    w.Key("tileProperties");
    w.StartObject();
    for (const auto& [gid, value] : map.tileProperties) {
        const std::string key = std::to_string(gid);
        w.Key(key.c_str());
        writeValue(w, value);
    }
    w.EndObject();
    w.Key("layers");
    w.StartArray();
    for (const TiledLayerInfo* layer : map.layers) writeLayer(w, *layer);
    w.EndArray();
    w.Key("objectGroups");
    w.StartArray();
    for (const TiledObjectGroup* group : map.objectGroups) writeGroup(w, *group);
    w.EndArray();
    w.EndObject();
}

}  // namespace

int runDumpMap(const std::string& path, std::ostream& out, std::ostream& err) {
    std::error_code error;
    std::string file = path;
    // The error_code forms do not throw. A path that cannot be checked counts as not being a
    // regular file and is passed on as given.
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
        // An absolute path keeps a file found in the working folder from being looked up
        // elsewhere. From /work, "maps/../1.tmx" becomes "/work/1.tmx".
        file = std::filesystem::absolute(path, error).lexically_normal().string();
    }
    // The reader's log lines are taken in, so a map that does not load gives exactly one line
    // saying why, and one that loads with problems lists them on the error stream.
    std::vector<std::string> problems;
    engine::log::Sink previous = engine::log::setSink(
        [&problems](engine::log::Level level, std::string_view tag, std::string_view line) {
            // Levels below Warn are dropped. The views are copied into a string because the text
            // behind them may not outlive the call.
            if (level >= engine::log::Level::Warn)
                problems.push_back(std::string(tag) + ": " + std::string(line));
        });
    TiledMapInfo* map = path.empty() ? nullptr : TiledMapInfo::create(file);
    // The sink holds a reference to the local list, so the previous one must be back in place
    // before any return.
    engine::log::setSink(previous);
    if (map == nullptr) {
        err << "dump-map: " << (path.empty() ? "(no file)" : path) << " does not load as a stage map";
        if (!problems.empty()) err << " (" << problems.front() << ")";
        err << "\n";
        return 1;
    }
    // Warnings about a map that did load go to the error stream and leave the result at 0, so
    // standard output stays pure JSON.
    for (const std::string& problem : problems) err << "dump-map: " << problem << "\n";
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.SetIndent(' ', 2);
    // Keeps each array of plain numbers, such as a layer's tiles, on one line instead of one
    // number a line.
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    writeRecord(writer, *map);
    out << buffer.GetString() << '\n';
    return 0;
}
