// One tileset of a stage map: its name, tile size (pixels), first global id and images.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

class TilesetInfo : public engine::Ref {
public:
    // A new empty tileset, autoreleased.
    static TilesetInfo* create();

    std::string name;
    engine::Size tileSize;  // pixels
    int firstGid = 0;       // never below 0
    int tileCount = 0;
    int columns = 0;
    int spacing = 0;  // pixels
    int margin = 0;   // pixels
    std::vector<std::string> imageSources;
    std::vector<engine::Size> imageSizes;  // pixels; only images read while columns >= 1
};
