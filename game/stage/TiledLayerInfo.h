// One tile layer of a stage map: its size in tiles, offset, opacity, properties and global tile ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"

class TiledLayerInfo : public engine::Ref {
public:
    // A new empty layer, autoreleased.
    static TiledLayerInfo* create();

    // The number of tiles the layer's size calls for, or -1 when the size is not a usable tile
    // count (negative, not finite, or above kMaxTiles): no tile array is ever made from it.
    int tileCountForSize() const;

    // The largest layer the reader accepts: 4M tiles (16 MiB of ids), far above any stage.
    static constexpr int kMaxTiles = 1 << 22;

    std::string name;
    engine::Size layerSize;  // tiles
    engine::Vec2 offset;     // pixels
    uint8_t opacity = 255;
    bool visible = true;
    engine::ValueMap properties;
    // layerSize.width x layerSize.height global ids, row by row from the top row, each row from left
    // to right, keeping the editor's flag bits. Empty when the layer has no usable tile data.
    std::vector<uint32_t> tiles;
};
