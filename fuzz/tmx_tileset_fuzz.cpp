// Fuzzes what an external tileset file holds: a fixed, well-formed map names the fuzzed file twice
// (two first ids) and the map is read through the engine's file lookup as at a battle's start. The
// map always reads; its tilesets, tile properties and layers stay consistent whatever the file says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/stage/TiledMapInfo.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Ref.h"

namespace {

std::string gTileset;

const char* const kMap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"32\" tileheight=\"32\">\n"
    " <tileset firstgid=\"1\" source=\"ext.tsx\"/>\n"
    " <tileset firstgid=\"100\" source=\"ext.tsx\"/>\n"
    " <layer name=\"ground\" width=\"2\" height=\"2\"><data encoding=\"csv\">1,2,\n100,0</data></layer>\n"
    " <objectgroup name=\"stage\"><object name=\"player\" x=\"10\" y=\"20\"/></objectgroup>\n"
    "</map>\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    const std::string& folder = fuzzsupport::scratchFolder();
    fuzzsupport::writeFile(folder + "map.tmx", reinterpret_cast<const uint8_t*>(kMap),
                           std::char_traits<char>::length(kMap));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(folder);
    files->setSearchPaths({});
    gTileset = folder + "ext.tsx";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeFile(gTileset, data, size);
    TiledMapInfo* map = TiledMapInfo::create("map.tmx");
    if (map == nullptr) std::abort();  // the map itself is sound: a bad tileset must not spoil it
    // The tileset may bring elements of its own (the reader takes them as the map's), but the map's
    // own layer and group, read after it, are exactly what the map says.
    const TiledLayerInfo* ground = map->layers.back();
    if (ground == nullptr || ground->name != "ground" ||
        ground->tiles != std::vector<uint32_t>{1u, 2u, 100u, 0u})
        std::abort();
    const TiledObjectGroup* stage = map->objectGroups.back();
    if (stage == nullptr || stage->name != "stage" || stage->objects.size() != 1) std::abort();
    for (const TilesetInfo* tileset : map->tilesets) {
        if (tileset->firstGid < 0) std::abort();
    }
    for (const auto& [gid, properties] : map->tileProperties) {
        if (properties.getType() != engine::Value::Type::MAP) std::abort();
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
