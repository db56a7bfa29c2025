#include "game/stage/TiledLayerInfo.h"

#include <cmath>

TiledLayerInfo* TiledLayerInfo::create() {
    auto* layer = new TiledLayerInfo();
    layer->autorelease();
    return layer;
}

int TiledLayerInfo::tileCountForSize() const {
    const double width = layerSize.width;
    const double height = layerSize.height;
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0.0 || height < 0.0) return -1;
    // In double the product of two floats is exact enough to compare; truncated like the file's own
    // numbers are read.
    const double product = width * height;
    if (product > static_cast<double>(kMaxTiles)) return -1;
    return static_cast<int>(product);
}
