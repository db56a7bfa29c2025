// Fuzzes the stage-map reader: any bytes give a record or none, never a fault, and a record's
// layers hold exactly their size in tiles or no tiles. External tilesets are looked up in a scratch
// folder holding one real tileset, so the nested read is reached without touching other files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/stage/TiledMapInfo.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Ref.h"

namespace {

std::string mapName;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    const std::string& folder = fuzzsupport::scratchFolder();
    const std::string tileset =
        "<tileset name=\"t\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"4\" columns=\"2\">"
        "<image source=\"t.png\" width=\"64\" height=\"64\"/><tile id=\"1\"><properties>"
        "<property name=\"p\" value=\"1\"/></properties></tile></tileset>";
    fuzzsupport::writeFile(folder + "t.tsx", reinterpret_cast<const uint8_t*>(tileset.data()),
                           tileset.size());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(folder);
    files->setSearchPaths({});
    mapName = folder + "fuzz.tmx";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    TiledMapInfo* map = TiledMapInfo::createWithXML(xml, mapName);
    if (map != nullptr) {
        for (const TiledLayerInfo* layer : map->layers) {
            const int count = layer->tileCountForSize();
            if (!layer->tiles.empty() && (count < 0 || layer->tiles.size() != static_cast<size_t>(count)))
                std::abort();
        }
        for (const TiledObjectGroup* group : map->objectGroups) {
            for (const engine::Value& object : group->objects) {
                if (object.getType() != engine::Value::Type::MAP) std::abort();
            }
        }
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
