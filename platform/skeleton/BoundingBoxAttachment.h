// A polygon in its bone's space (points) that follows the animation: actors use these as hit boxes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/skeleton/Attachment.h"

namespace skeleton {

class BoundingBoxAttachment : public Attachment {
public:
    BoundingBoxAttachment(std::string name, std::vector<engine::Vec2> polygon)
        : Attachment(Kind::BOUNDING_BOX, std::move(name)) {
        _vertices = std::move(polygon);
    }
};

}  // namespace skeleton
