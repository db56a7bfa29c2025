// A textured quad placed in its bone's space: the picture of a body part, a bow, a hat.
#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/skeleton/AtlasRegion.h"
#include "platform/skeleton/Attachment.h"

namespace skeleton {

class RegionAttachment : public Attachment {
public:
    // Where the quad sits in the bone's space: its centre (points), turn (degrees clockwise),
    // scale and size (points).
    struct Placement {
        float x = 0.0f, y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f, scaleY = 1.0f;
        float width = 0.0f, height = 0.0f;
    };

    // `region` may be null (no atlas): the quad then draws in plain colour.
    RegionAttachment(std::string name, const Placement& placement, const AtlasRegion* region,
                     engine::Color4B color);

    const Placement& getPlacement() const { return _placement; }
    const AtlasRegion* getRegion() const { return _region; }
    const engine::Texture2D* getTexture() const { return _region ? _region->texture : nullptr; }
    engine::Color4B getColor() const { return _color; }
    // Texture coordinates of the four corners, in the order of getLocalVertices().
    const engine::Vec2* getTexCoords() const { return _texCoords; }

private:
    Placement _placement;
    const AtlasRegion* _region;
    engine::Color4B _color;
    engine::Vec2 _texCoords[4];
};

}  // namespace skeleton
