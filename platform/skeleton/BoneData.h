// The setup pose of one bone of a skeleton as the file describes it: its parent and its transform
// relative to the parent (points, degrees clockwise, scale factors).
#pragma once

#include <string>

namespace skeleton {

struct BoneData {
    std::string name;
    int index = 0;
    // Index of the parent bone, always below `index`; -1 for a root bone.
    int parent = -1;
    // Position in the parent's space, points (y up).
    float x = 0.0f;
    float y = 0.0f;
    // Rotation relative to the parent, degrees clockwise (as the engine's nodes turn).
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Length along the bone's x axis, points; an authoring aid, nothing is drawn from it.
    float length = 0.0f;
};

}  // namespace skeleton
