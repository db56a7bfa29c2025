/*
 * Creates blank tilesets owned by the autorelease pool until someone retains them.
 */
#include "game/stage/TilesetInfo.h"

TilesetInfo* TilesetInfo::create() {
    auto* tileset = new TilesetInfo();
    tileset->autorelease();
    return tileset;
}
