// A named point with a direction in its bone's space, for things that spawn from a hand or a muzzle.
#pragma once

#include <string>

#include "platform/skeleton/Attachment.h"

namespace skeleton {

class PointAttachment : public Attachment {
public:
    // Position in points and direction in degrees clockwise, both in the bone's space.
    PointAttachment(std::string name, engine::Vec2 position, float rotation)
        : Attachment(Kind::POINT, std::move(name)), _rotation(rotation) {
        _vertices.push_back(position);
    }
    engine::Vec2 getPosition() const { return _vertices[0]; }
    float getRotation() const { return _rotation; }

private:
    float _rotation;  // degrees clockwise
};

}  // namespace skeleton
