// The base of what a slot can show or carry: a textured region, a bounding-box polygon or a point.
// Every kind exposes its vertices in the bone's space, so hit boxes and quads share one path.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace skeleton {

class Attachment {
public:
    enum class Kind { REGION, BOUNDING_BOX, POINT };

    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    Kind getKind() const { return _kind; }
    // The name the attachment has in its skin (the key slots and timelines use).
    const std::string& getName() const { return _name; }
    // Vertices in the bone's space, points: a region's four corners (bottom left, bottom right, top
    // right, top left), a bounding box's polygon in file order, a point's single position.
    const std::vector<engine::Vec2>& getLocalVertices() const { return _vertices; }
    size_t getVertexCount() const { return _vertices.size(); }

protected:
    Attachment(Kind kind, std::string name) : _kind(kind), _name(std::move(name)) {}
    std::vector<engine::Vec2> _vertices;

private:
    Kind _kind;
    std::string _name;
};

}  // namespace skeleton
