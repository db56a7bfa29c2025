/*
 * Poses one bone: the setup values are copied into the current pose, then turned into a local
 * matrix and chained onto the parent's finished world matrix.
 */
#include "platform/skeleton/Bone.h"

#include <cmath>

#include "platform/engine/StableMath.h"

namespace skeleton {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}

Bone::Bone(const BoneData& data, Bone* parent) : _data(&data), _parent(parent) {
    setToSetupPose();
}

void Bone::setToSetupPose() {
    x = _data->x;
    y = _data->y;
    rotation = _data->rotation;
    scaleX = _data->scaleX;
    scaleY = _data->scaleY;
}

void Bone::updateWorldTransform() {
    // The same convention as the engine's nodes: clockwise turns, +x turning towards -y.
    const float radians = rotation * kDegreesToRadians;
    // Unturned bones take exact 1 and 0 and skip the trigonometry.
    const float cosine = rotation == 0.0f ? 1.0f : std::cos(radians);
    const float sine = rotation == 0.0f ? 0.0f : std::sin(radians);
    const engine::AffineTransform local(cosine * scaleX, -sine * scaleX, sine * scaleY, cosine * scaleY, x,
                                        y);
    _world = _parent ? _parent->_world * local : local;
}

float Bone::getWorldRotation() const {
    // A root turned 90 has a = 0 and b = -1: an angle of -90, negated to 90.
    return -engine::stableAtan2(_world.b, _world.a) / kDegreesToRadians;
}

}  // namespace skeleton
