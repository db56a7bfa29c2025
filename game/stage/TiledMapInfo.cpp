#include "game/stage/TiledMapInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include "game/stage/TileData.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace {

using engine::SAXAttributes;

// Tile data's decoded and inflated bytes, reused from layer to layer and map to map on the thread
// reading them.
thread_local std::vector<uint8_t> decodedBytes, inflatedBytes;

std::string_view attr(const SAXAttributes& attributes, const char* name) {
    return engine::SAXParser::attribute(attributes, name);
}
// Tells an absent attribute from an empty one, so that a layer without "visible" or "opacity"
// keeps its defaults.
bool hasAttr(const SAXAttributes& attributes, const char* name) {
    for (const auto& entry : attributes) {
        if (entry.first == name) return true;
    }
    return false;
}
// The attribute as a NUL-terminated text for the C number readers, without allocating for the
// short numbers maps are made of.
class AttrText {
public:
    // Texts of up to 63 characters fit the inner buffer with their terminator. _text then points
    // into the object itself, so a copy would point at the buffer of the original; the readers
    // below use it only as a temporary within one expression.
    explicit AttrText(std::string_view text) {
        if (text.size() < sizeof(_small)) {
            text.copy(_small, text.size());
            _small[text.size()] = '\0';
            _text = _small;
        } else {
            _large.assign(text);
            _text = _large.c_str();
        }
    }
    const char* c_str() const { return _text; }

private:
    char _small[64];
    std::string _large;
    const char* _text;
};

// The leading decimal integer of a text as the C library's strtoll reads it (spaces first, then
// a sign, then digits; 0 when there are none), clamped to an int: what the engine value gives for
// a text. Read here without copying the text or consulting the locale.
int leadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Past 2^32 the value is clamped anyway: stop growing it there.
    constexpr uint64_t kBeyond = uint64_t{1} << 32;
    uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(kBeyond, value * 10 + static_cast<uint64_t>(text[i] - '0'));
    const long long signedValue = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
    return static_cast<int>(
        std::clamp<long long>(signedValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Numbers are read the engine value's way: the leading decimal number (an integer's fraction cut
// off, out-of-range values clamped), 0 when absent or not a number.
int attrInt(const SAXAttributes& attributes, const char* name) {
    return leadingInt(attr(attributes, name));
}
unsigned int attrUnsigned(const SAXAttributes& attributes, const char* name) {
    const unsigned long value = std::strtoul(AttrText(attr(attributes, name)).c_str(), nullptr, 10);
    return static_cast<unsigned int>(
        std::min<unsigned long>(value, std::numeric_limits<unsigned int>::max()));
}
float attrFloat(const SAXAttributes& attributes, const char* name) {
    return std::strtof(AttrText(attr(attributes, name)).c_str(), nullptr);
}

// A float cut to an int the way a cast would, but defined for every value a file can hold.
int truncToInt(double value) {
    // NaN fails every comparison, so it has to be caught before the range checks or it would reach
    // the cast.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
// For sums of two ints made in long long: they cannot overflow there and are cut back to the int
// range here.
int clampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Keeps the slash, so a file name can be appended directly: "maps/a.tmx" gives "maps/". A path
// without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The last object of a group, or null when there is no group or it has no object yet.
engine::ValueMap* lastObject(const RefList<TiledObjectGroup>& groups) {
    TiledObjectGroup* group = groups.back();
    if (group == nullptr || group->objects.empty()) return nullptr;
    // Points into the group's own list, so writes change the stored object; adding another object
    // to the group may invalidate the pointer.
    return &group->objects.back().asValueMap();
}

}  // namespace

TiledMapInfo* TiledMapInfo::create(const std::string& path) {
    auto* map = new TiledMapInfo();
    return engine::createInitialised(map, [&](TiledMapInfo& made) { return made.initWithXMLFile(path); });
}

TiledMapInfo* TiledMapInfo::createWithXML(const std::string& xml, const std::string& nameForLog) {
    auto* map = new TiledMapInfo();
    return engine::createInitialised(
        map, [&](TiledMapInfo& made) { return made.initWithXMLString(xml, nameForLog); });
}

// Resets only what steers the parse. Layers, tilesets and properties already in the record are not
// emptied, so this is meant for a newly made map.
void TiledMapInfo::resetParseState() {
    layerAttribs = ENCODING_XML;
    parentElement = PARENT_NONE;
    currentFirstGid = -1;
    // A tileset reads its own firstgid unless a reference to an external file has just supplied
    // one.
    recordFirstGid = true;
    storingCharacters = false;
    currentString.clear();
    objectGroups.reserve(4);
}

bool TiledMapInfo::initWithXMLFile(const std::string& path) {
    resetParseState();
    return parseXMLFile(path);
}

// No file is opened for the map itself, but the folder part of `nameForLog` still matters:
// external tilesets named in the text are looked for there when the search paths do not have them.
bool TiledMapInfo::initWithXMLString(const std::string& xml, const std::string& nameForLog) {
    resetParseState();
    _folder = folderOf(nameForLog);
    _nameForLog = nameForLog;
    engine::SAXParser parser;
    parser.setDelegator(this);
    // _nesting counts the parses now open, the outermost included; startTileset compares it with
    // kMaxNestedFiles, which ends a chain of tileset files that name each other.
    ++_nesting;
    const bool ok = parser.parse(xml, nameForLog.c_str());
    --_nesting;
    return ok;
}

// Runs once for the map and again, from inside startTileset, for each external tileset. Each parse
// reports to this same object, so a nested file adds to the same lists.
bool TiledMapInfo::parseXMLFile(const std::string& path) {
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    // Saved and restored so a nested tileset's folder does not leak into the rest of the map.
    const std::string outerFolder = _folder;
    const std::string outerName = _nameForLog;
    // An unresolved path leaves the folder as it was, and the parser is then given the path as
    // written.
    if (!fullPath.empty()) _folder = folderOf(fullPath);
    _nameForLog = path;
    engine::SAXParser parser;  // one per file: a nested parse must not disturb the outer one
    parser.setDelegator(this);
    ++_nesting;
    const bool ok = parser.parseFile(fullPath.empty() ? path : fullPath);
    --_nesting;
    _folder = outerFolder;
    _nameForLog = outerName;
    return ok;
}

std::string TiledMapInfo::contentReference(std::string_view name) const {
    auto* files = engine::FileUtils::getInstance();
    const std::string written(name);
    if (files->isInsideContent(written)) return written;
    // A map's editor writes "../tilesets/x.tsx" beside the map: fine while it stays in the assets.
    if (!_folder.empty() && !files->isAbsolutePath(written) && files->isInsideContent(_folder + written))
        return _folder + written;
    return {};
}

// Elements not named here are passed over, but their children still arrive: a "properties" wrapper
// does nothing itself, while each "property" inside it is handled.
void TiledMapInfo::startElement(std::string_view name, const SAXAttributes& attributes) {
    if (name == "map") {
        startMap(attributes);
    } else if (name == "tileset") {
        startTileset(attributes);
    } else if (name == "tile") {
        startTile(attributes);
    } else if (name == "layer") {
        startLayer(attributes);
    } else if (name == "objectgroup") {
        startObjectGroup(attributes);
    } else if (name == "image") {
        startImage(attributes);
    } else if (name == "data") {
        startData(attributes);
    } else if (name == "object") {
        startObject(attributes);
    } else if (name == "property") {
        startProperty(attributes);
    } else if (name == "polygon") {
        startPointList(attributes, "points");
    } else if (name == "polyline") {
        // Both shapes carry their coordinates in a "points" attribute; the separate key lets the
        // game tell an open line from a closed polygon.
        startPointList(attributes, "polylinePoints");
    }
}

// Has to run before any object group or object, since their positions are worked out from tileSize
// and mapSize. The root element's start guarantees that order. An orientation, stagger axis or
// stagger index that is not recognised leaves its field unchanged.
void TiledMapInfo::startMap(const SAXAttributes& attributes) {
    const std::string_view kind = attr(attributes, "orientation");
    if (kind == "orthogonal") {
        orientation = ORTHOGONAL;
    } else if (kind == "isometric") {
        orientation = ISOMETRIC;
    } else if (kind == "hexagonal") {
        orientation = HEXAGONAL;
    } else if (kind == "staggered") {
        orientation = STAGGERED;
    }
    const std::string_view axis = attr(attributes, "staggeraxis");
    if (axis == "x") staggerAxis = 0;
    if (axis == "y") staggerAxis = 1;
    const std::string_view index = attr(attributes, "staggerindex");
    if (index == "odd") staggerIndex = 0;
    if (index == "even") staggerIndex = 1;
    hexSideLength = truncToInt(attrFloat(attributes, "hexsidelength"));
    mapSize = engine::Size(attrFloat(attributes, "width"), attrFloat(attributes, "height"));
    tileSize = engine::Size(attrFloat(attributes, "tilewidth"), attrFloat(attributes, "tileheight"));
    parentElement = PARENT_MAP;
}

void TiledMapInfo::startTileset(const SAXAttributes& attributes) {
    const std::string_view source = attr(attributes, "source");
    if (!source.empty()) {
        currentFirstGid = std::max(0, attrInt(attributes, "firstgid"));
        recordFirstGid = false;
        if (_nesting >= kMaxNestedFiles) {
            LOG_WARN("TMX", "%s: tileset '%.*s' nests too deep; skipped", _nameForLog.c_str(),
                     static_cast<int>(source.size()), source.data());
            return;
        }
        // The name as written first (through the search paths), then beside the file naming it; a
        // name that leaves the assets is never opened.
        std::string file = contentReference(source);
        if (file.empty()) {
            LOG_WARN("TMX", "%s: tileset '%.*s' lies outside the assets folder; refused", _nameForLog.c_str(),
                     static_cast<int>(source.size()), source.data());
            return;
        }
        auto* files = engine::FileUtils::getInstance();
        if (files->fullPathForFilename(file).empty() && !_folder.empty() && !files->isAbsolutePath(file)) {
            file = _folder + file;
        }
        // Only a plain file: a name like a device's would never end.
        const std::string fullPath = files->fullPathForFilename(file);
        std::error_code error;
        if (!fullPath.empty() && !std::filesystem::is_regular_file(fullPath, error)) {
            LOG_WARN("TMX", "%s: tileset '%s' is not a file; skipped", _nameForLog.c_str(), file.c_str());
            return;
        }
        // A tileset that does not load leaves its ids without images; the reader logs it.
        parseXMLFile(file);
        return;
    }
    auto* tileset = TilesetInfo::create();
    if (recordFirstGid) {
        tileset->firstGid = std::max(0, attrInt(attributes, "firstgid"));
    } else {
        tileset->firstGid = currentFirstGid;
        currentFirstGid = 0;
    }
    tileset->name = std::string(attr(attributes, "name"));
    tileset->spacing = attrInt(attributes, "spacing");
    tileset->margin = attrInt(attributes, "margin");
    tileset->tileCount = attrInt(attributes, "tilecount");
    tileset->columns = attrInt(attributes, "columns");
    tileset->tileSize = engine::Size(attrFloat(attributes, "tilewidth"), attrFloat(attributes, "tileheight"));
    tilesets.pushBack(tileset);
}

// The same element name means two things: inside a layer it is one cell of plain-XML data,
// elsewhere it describes a tile of the latest tileset.
void TiledMapInfo::startTile(const SAXAttributes& attributes) {
    if (parentElement == PARENT_LAYER) {
        // Plain-XML tile data: one element per tile; those past the layer's size are ignored.
        TiledLayerInfo* layer = layers.back();
        // tiles is empty when the layer size was unusable, so the bounds check also drops every
        // cell of such a layer.
        if (layer != nullptr && xmlTileIndex >= 0 &&
            static_cast<size_t>(xmlTileIndex) < layer->tiles.size()) {
            layer->tiles[static_cast<size_t>(xmlTileIndex)] = attrUnsigned(attributes, "gid");
            ++xmlTileIndex;
        }
        return;
    }
    const TilesetInfo* tileset = tilesets.back();
    // Tile ids in a tileset count from 0; adding firstGid makes them unique across the map. With
    // firstGid 101, id 5 is stored under 106.
    const long long base = tileset != nullptr ? tileset->firstGid : 0;
    parentGid = clampToInt(base + attrInt(attributes, "id"));
    // Creates the empty map that startProperty writes into, replacing an earlier entry for the
    // same id. A tile without properties gets an entry too.
    tileProperties[parentGid] = engine::Value(engine::ValueMap());
    parentElement = PARENT_TILE;
}

void TiledMapInfo::startLayer(const SAXAttributes& attributes) {
    auto* layer = TiledLayerInfo::create();
    layer->name = std::string(attr(attributes, "name"));
    layer->layerSize = engine::Size(attrFloat(attributes, "width"), attrFloat(attributes, "height"));
    layer->offset = engine::Vec2(attrFloat(attributes, "x"), attrFloat(attributes, "y"));
    if (hasAttr(attributes, "visible")) {
        const std::string_view visible = attr(attributes, "visible");
        layer->visible = !(visible == "0" || visible == "false");
    }
    if (hasAttr(attributes, "opacity")) {
        // The cast drops the fraction: an opacity of 0.5 gives 127.5 and is stored as 127.
        const float scaled = attrFloat(attributes, "opacity") * 255.0f;
        // Out-of-range opacities are clamped: converting them to a byte directly is undefined.
        layer->opacity =
            std::isnan(scaled) ? 255 : static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, scaled)));
    }
    layers.pushBack(layer);
    // Properties and cells that follow now go to this layer, until its closing tag.
    parentElement = PARENT_LAYER;
}

void TiledMapInfo::startObjectGroup(const SAXAttributes& attributes) {
    auto* group = TiledObjectGroup::create();
    group->name = std::string(attr(attributes, "name"));
    // The group's position is given in tiles and stored in pixels: x = 2 with tiles 32 wide gives
    // 64. startObject and startPointList add it to their own pixel coordinates.
    group->positionOffset = engine::Vec2(attrFloat(attributes, "x") * tileSize.width,
                                         attrFloat(attributes, "y") * tileSize.height);
    objectGroups.pushBack(group);
    parentElement = PARENT_OBJECT_GROUP;
}

void TiledMapInfo::startImage(const SAXAttributes& attributes) {
    TilesetInfo* tileset = tilesets.back();
    if (tileset == nullptr) return;  // an image layer's image: not read
    const std::string source(attr(attributes, "source"));
    if (!source.empty() && contentReference(source).empty()) {
        LOG_WARN("TMX", "%s: tileset image '%s' lies outside the assets folder; refused", _nameForLog.c_str(),
                 source.c_str());
        return;
    }
    tileset->imageSources.push_back(source);
    if (tileset->columns >= 1) {
        tileset->imageSizes.emplace_back(attrFloat(attributes, "width"), attrFloat(attributes, "height"));
    }
}

// Leaves layerAttribs for endData to choose its decoder by, and turns on text gathering only for
// Base64 and CSV.
void TiledMapInfo::startData(const SAXAttributes& attributes) {
    // Each layer's data is read by its own encoding (the format allows layers to differ).
    const std::string_view encoding = attr(attributes, "encoding");
    const std::string_view compression = attr(attributes, "compression");
    TiledLayerInfo* layer = layers.back();
    if (encoding.empty()) {
        layerAttribs = ENCODING_XML;
        if (layer == nullptr) return;
        const int count = layer->tileCountForSize();
        if (count < 0) {
            LOG_WARN("TMX", "%s: layer '%s' has an unusable size %gx%g; no tiles", _nameForLog.c_str(),
                     layer->name.c_str(), layer->layerSize.width, layer->layerSize.height);
            return;
        }
        // Sized in advance because startTile writes by index; cells the file leaves out stay 0.
        layer->tiles.assign(static_cast<size_t>(count), 0u);
    } else if (encoding == "base64") {
        layerAttribs = ENCODING_BASE64;
        if (compression == "gzip") {
            // Added to the Base64 bit, not put in its place: endData tests both.
            layerAttribs |= COMPRESSION_GZIP;
        } else if (compression == "zlib") {
            layerAttribs |= COMPRESSION_ZLIB;
        } else if (!compression.empty()) {
            LOG_WARN("TMX", "%s: layer '%s' uses compression '%.*s', which is not read; no tiles",
                     _nameForLog.c_str(), layer != nullptr ? layer->name.c_str() : "",
                     static_cast<int>(compression.size()), compression.data());
            // With no encoding bit set and no text gathered, endData takes its early return and
            // the layer keeps no tiles.
            layerAttribs = 0;
            return;
        }
        storingCharacters = true;
    } else if (encoding == "csv") {
        layerAttribs = ENCODING_CSV;
        storingCharacters = true;
    } else {
        LOG_WARN("TMX", "%s: layer '%s' uses encoding '%.*s', which is not read; no tiles",
                 _nameForLog.c_str(), layer != nullptr ? layer->name.c_str() : "",
                 static_cast<int>(encoding.size()), encoding.data());
        layerAttribs = 0;
    }
    // Drops any text left from an earlier layer before textHandler starts appending.
    currentString.clear();
}

void TiledMapInfo::startObject(const SAXAttributes& attributes) {
    parentElement = PARENT_OBJECT;
    TiledObjectGroup* group = objectGroups.back();
    if (group == nullptr) return;  // an object outside any group has nowhere to go

    // The attributes as texts, but for the four the game reads as numbers, made once below.
    engine::ValueMap object;
    object.reserve(attributes.size() + 4);
    int x = 0, y = 0, width = 0, height = 0;
    for (const auto& [key, value] : attributes) {
        if (key == "x") {
            x = leadingInt(value);
        } else if (key == "y") {
            y = leadingInt(value);
        } else if (key == "width") {
            width = leadingInt(value);
        } else if (key == "height") {
            height = leadingInt(value);
        } else {
            object.emplace(std::string(key), engine::Value(std::string(value)));
        }
    }
    const float s = kContentScaleFactor;
    // The editor measures y down from the top to the object's top edge; the game wants the bottom
    // edge measured up from the bottom of the map.
    const double fieldHeight = static_cast<double>(mapSize.height) * tileSize.height;
    object.emplace("x",
                   engine::Value(static_cast<float>((group->positionOffset.x + static_cast<double>(x)) / s)));
    object.emplace("y", engine::Value(static_cast<float>(
                            (fieldHeight - y - group->positionOffset.y - static_cast<double>(height)) / s)));
    object.emplace("width", engine::Value(static_cast<float>(width / s)));
    object.emplace("height", engine::Value(static_cast<float>(height / s)));
    group->objects.emplace_back(std::move(object));
}

// Files the property under whatever parentElement names. Closing an object sets that to
// PARENT_NONE, not back to its group, so a group's own properties have to come before its first
// object.
void TiledMapInfo::startProperty(const SAXAttributes& attributes) {
    const std::string key(attr(attributes, "name"));
    engine::Value value;
    // Without a "value" attribute the key is still stored, with a default-constructed Value.
    if (hasAttr(attributes, "value")) value = engine::Value(std::string(attr(attributes, "value")));
    switch (parentElement) {
        case PARENT_MAP:
            properties.emplace(key, std::move(value));  // the first one of a name wins
            break;
        case PARENT_LAYER:
            if (TiledLayerInfo* layer = layers.back()) layer->properties.emplace(key, std::move(value));
            break;
        case PARENT_OBJECT_GROUP:
            if (TiledObjectGroup* group = objectGroups.back())
                group->properties.emplace(key, std::move(value));
            break;
        case PARENT_OBJECT:
            // The last one wins, over the object's attributes too.
            if (engine::ValueMap* object = lastObject(objectGroups)) (*object)[key] = std::move(value);
            break;
        case PARENT_TILE:
            // startTile has already put a map under parentGid, so there is one to write into.
            tileProperties[parentGid].asValueMap()[key] = std::move(value);
            break;
        default:
            break;
    }
}

void TiledMapInfo::startPointList(const SAXAttributes& attributes, const char* key) {
    engine::ValueMap* object = lastObject(objectGroups);
    const std::string_view points = attr(attributes, "points");
    if (object == nullptr || points.empty()) return;
    const TiledObjectGroup* group = objectGroups.back();
    const long long offsetX = truncToInt(group->positionOffset.x);
    const long long offsetY = truncToInt(group->positionOffset.y);

    engine::ValueVector list;
    list.reserve(static_cast<size_t>(std::count(points.begin(), points.end(), ' ')) + 1);
    size_t start = 0;
    while (start <= points.size()) {
        size_t end = points.find(' ', start);
        if (end == std::string_view::npos) end = points.size();
        const std::string_view pair = points.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;  // doubled spaces
        engine::ValueMap point;
        point.reserve(2);
        const size_t comma = pair.find(',');
        // Each number read as the engine value reads a text: its leading integer.
        point.emplace("x", engine::Value(clampToInt(offsetX + leadingInt(pair.substr(0, comma)))));
        if (comma != std::string_view::npos)
            point.emplace("y", engine::Value(clampToInt(offsetY + leadingInt(pair.substr(comma + 1)))));
        list.emplace_back(std::move(point));
    }
    (*object)[key] = engine::Value(std::move(list));
}

void TiledMapInfo::endElement(std::string_view name) {
    if (name == "data") {
        endData();
    } else if (name == "map" || name == "layer" || name == "objectgroup" || name == "object") {
        parentElement = PARENT_NONE;
    } else if (name == "tileset") {
        // Also reached after an external reference that was skipped or failed to load, so the next
        // inline tileset reads its own firstgid again.
        recordFirstGid = true;
    }
}

void TiledMapInfo::endData() {
    const bool base64 = (layerAttribs & ENCODING_BASE64) != 0;
    const bool csv = (layerAttribs & ENCODING_CSV) != 0;
    if (!base64 && !csv) {
        xmlTileIndex = 0;
        return;
    }
    storingCharacters = false;
    if (TiledLayerInfo* layer = layers.back()) readTileData(*layer, currentString);
    currentString.clear();  // its room stays for the next layer
    // A huge map's bytes are not kept for good.
    constexpr size_t kKeptBytes = 256 * 1024;
    for (std::vector<uint8_t>* buffer : {&decodedBytes, &inflatedBytes})
        if (buffer->capacity() > kKeptBytes) std::vector<uint8_t>().swap(*buffer);
}

void TiledMapInfo::readTileData(TiledLayerInfo& layer, const std::string& text) {
    layer.tiles.clear();
    const int count = layer.tileCountForSize();
    if (count < 0) {
        LOG_WARN("TMX", "%s: layer '%s' has an unusable size %gx%g; no tiles", _nameForLog.c_str(),
                 layer.name.c_str(), layer.layerSize.width, layer.layerSize.height);
        return;
    }
    const size_t expected = static_cast<size_t>(count);
    std::vector<uint32_t> ids;
    const char* problem = nullptr;
    if ((layerAttribs & ENCODING_BASE64) != 0) {
        std::vector<uint8_t>* bytes = &decodedBytes;
        if (!TileData::decodeBase64(text, *bytes)) {
            problem = "is not Base64";
        } else if ((layerAttribs & (COMPRESSION_GZIP | COMPRESSION_ZLIB)) != 0) {
            const auto kind = (layerAttribs & COMPRESSION_GZIP) != 0 ? TileData::Compression::GZIP
                                                                     : TileData::Compression::ZLIB;
            if (!TileData::inflate(*bytes, kind, expected * 4, inflatedBytes)) {
                problem = "does not inflate to its tile count";
            } else {
                bytes = &inflatedBytes;
            }
        }
        if (problem == nullptr && !TileData::idsFromBytes(*bytes, expected, ids)) {
            problem = "does not hold its tile count";
        }
    } else {
        TileData::parseCsv(text, expected, ids);
        if (ids.size() != expected) problem = "does not hold its tile count";
    }
    if (problem != nullptr) {
        // Shorter or longer data would leave tiles undefined or out of the layer: keep none.
        LOG_WARN("TMX", "%s: tile data of layer '%s' %s (%d tiles); no tiles", _nameForLog.c_str(),
                 layer.name.c_str(), problem, count);
        return;
    }
    layer.tiles = std::move(ids);
}

// A parser may deliver one run of text in several pieces, so they are appended. Text outside
// encoded data, such as the indentation between elements, is dropped.
void TiledMapInfo::textHandler(const char* text, int length) {
    if (storingCharacters && length > 0) currentString.append(text, static_cast<size_t>(length));
}
