// The record of one stage map read from the editor's XML map format (TMX): sizes, orientation,
// properties, tilesets, tile layers and object groups. It reads itself through the engine's XML
// reader as that reader's delegate; a map that does not load gives no record and one log line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/stage/RefList.h"
#include "game/stage/TiledLayerInfo.h"
#include "game/stage/TiledObjectGroup.h"
#include "game/stage/TilesetInfo.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SAXParser.h"
#include "platform/engine/Value.h"

class TiledMapInfo : public engine::Ref, public engine::SAXDelegator {
public:
    enum Orientation { ORTHOGONAL = 0, HEXAGONAL = 1, ISOMETRIC = 2, STAGGERED = 3 };
    // Bits of layerAttribs: how the tile data being read is written.
    enum DataEncoding {
        ENCODING_XML = 1,
        ENCODING_BASE64 = 2,
        COMPRESSION_GZIP = 4,
        COMPRESSION_ZLIB = 8,
        ENCODING_CSV = 16
    };
    // What a `property` element belongs to.
    enum ParentElement {
        PARENT_NONE = 0,
        PARENT_MAP = 1,
        PARENT_LAYER = 2,
        PARENT_OBJECT_GROUP = 3,
        PARENT_OBJECT = 4,
        PARENT_TILE = 5
    };

    // Reads the map file found through the engine's search paths (or at an absolute path).
    // Autoreleased record, or null (one log line) when the file is missing or not a well-formed map.
    static TiledMapInfo* create(const std::string& path);
    // The same from the text of a map; `nameForLog` names it in log lines and resolves external
    // tilesets relative to its folder.
    static TiledMapInfo* createWithXML(const std::string& xml, const std::string& nameForLog);

    bool initWithXMLFile(const std::string& path);
    bool initWithXMLString(const std::string& xml, const std::string& nameForLog);
    // Parses one file into this record; also serves an external tileset's nested parse.
    bool parseXMLFile(const std::string& path);

    // The reader's callbacks.
    void startElement(std::string_view name, const engine::SAXAttributes& attributes) override;
    void endElement(std::string_view name) override;
    void textHandler(const char* text, int length) override;

    // The content scale factor the stored object coordinates are divided by. The desktop and the
    // headless engine draw one point per pixel.
    static constexpr float kContentScaleFactor = 1.0f;
    // External tilesets may nest this deep (a tileset naming itself must not recurse for ever).
    static constexpr int kMaxNestedFiles = 4;

    // The record.
    engine::Size mapSize;   // tiles
    engine::Size tileSize;  // pixels
    int orientation = ORTHOGONAL;
    int staggerAxis = 1;   // 0 "x", 1 "y"
    int staggerIndex = 1;  // 0 "odd", 1 "even"
    int hexSideLength = 0;
    std::map<int, engine::Value> tileProperties;  // global tile id -> that tile's value map
    engine::ValueMap properties;
    RefList<TilesetInfo> tilesets;
    RefList<TiledLayerInfo> layers;
    RefList<TiledObjectGroup> objectGroups;

    // Parse state, meaningful only while the record is being read.
    int parentElement = PARENT_NONE;
    int parentGid = 0;
    int layerAttribs = ENCODING_XML;
    int xmlTileIndex = 0;
    int currentFirstGid = -1;
    bool recordFirstGid = true;
    bool storingCharacters = false;
    std::string currentString;

private:
    TiledMapInfo() = default;
    void resetParseState();

    void startMap(const engine::SAXAttributes& attributes);
    void startTileset(const engine::SAXAttributes& attributes);
    void startTile(const engine::SAXAttributes& attributes);
    void startLayer(const engine::SAXAttributes& attributes);
    void startObjectGroup(const engine::SAXAttributes& attributes);
    void startImage(const engine::SAXAttributes& attributes);
    void startData(const engine::SAXAttributes& attributes);
    void startObject(const engine::SAXAttributes& attributes);
    void startProperty(const engine::SAXAttributes& attributes);
    void startPointList(const engine::SAXAttributes& attributes, const char* key);
    void endData();
    // The tile ids of `layer` from its data's text, by the layer's encoding; none (one log line)
    // when the text does not hold exactly the layer's tile count.
    void readTileData(TiledLayerInfo& layer, const std::string& text);
    // The name to open for a file this one names: as written when it stays in the assets, else the
    // name beside this file when that does; empty (refused) otherwise.
    std::string contentReference(std::string_view name) const;

    std::string _folder;      // folder of the file being read, for external tilesets
    std::string _nameForLog;  // the file being read
    int _nesting = 0;         // files being read at once (the map and its external tilesets)
};
