#include "platform/skeleton/RegionAttachment.h"

#include <cmath>

namespace skeleton {

RegionAttachment::RegionAttachment(std::string name, const Placement& placement, const AtlasRegion* region,
                                   engine::Color4B color)
    : Attachment(Kind::REGION, std::move(name)), _placement(placement), _region(region), _color(color) {
    // The corners are fixed in the bone's space, so they are worked out once here, not per frame.
    const float halfW = placement.width * placement.scaleX * 0.5f;
    const float halfH = placement.height * placement.scaleY * 0.5f;
    const float radians = placement.rotation * 3.14159265358979f / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const engine::Vec2 corners[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    for (const engine::Vec2& corner : corners) {
        // Clockwise turn with y up: +x turns towards -y.
        _vertices.emplace_back(placement.x + corner.x * cosine + corner.y * sine,
                               placement.y - corner.x * sine + corner.y * cosine);
    }
    const float u0 = region ? region->u0 : 0.0f, v0 = region ? region->v0 : 0.0f;
    const float u1 = region ? region->u1 : 1.0f, v1 = region ? region->v1 : 1.0f;
    // Texture rows run downwards, so the bottom corners take the larger v.
    _texCoords[0] = {u0, v1};
    _texCoords[1] = {u1, v1};
    _texCoords[2] = {u1, v0};
    _texCoords[3] = {u0, v0};
}

}  // namespace skeleton
