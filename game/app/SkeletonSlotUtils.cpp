/*
 * Turns the posed vertices of a slot's attachment into plain geometry: a bounding rectangle, a
 * Box2D point array or a list of point pairs. Each function asks the slot for world vertices and
 * converts them on the spot, keeping no state. The two polygon functions place vertices alike and
 * differ only in unit and container.
 */
#include "game/app/SkeletonSlotUtils.h"

#include <algorithm>
#include <vector>

namespace Utils {

namespace {
constexpr float kPointsPerMetre = 32.0f;
}

void getBoxForSlot(skeleton::Slot* slot, engine::Rect& rect) {
    if (!slot) return;
    const std::vector<engine::Vec2>& vertices = slot->computeWorldVertices();
    if (vertices.empty()) return;
    // A region's four corners, or the first four points of a box: the game's boxes have four.
    const size_t count = std::min<size_t>(vertices.size(), 4);
    // Starting from the first vertex instead of zero keeps boxes right that lie wholly on one side
    // of the origin. Corners (2,1), (6,1), (6,4), (2,4) give x 2, y 1, width 4, height 3.
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    rect = engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

b2Vec2* getPolygonBodyPoint(skeleton::Slot* slot, const skeleton::Attachment* attachment,
                            const engine::Vec2& offset, float scaleX) {
    if (!slot || !attachment || attachment->getVertexCount() == 0) return nullptr;
    const std::vector<engine::Vec2>& vertices = slot->computeWorldVertices(*attachment);
    // The array carries no length, so the caller has to take the count from the attachment. With
    // offset (100, 40), scaleX -1 and vertex (28, 24), the point is (72 / 32, 64 / 32) = (2.25,
    // 2).
    auto* points = new b2Vec2[vertices.size()];
    for (size_t i = 0; i < vertices.size(); ++i) {
        points[i].Set((offset.x + vertices[i].x * scaleX) / kPointsPerMetre,
                      (vertices[i].y + offset.y) / kPointsPerMetre);
    }
    return points;
}

engine::ValueVector getPolygonBody(skeleton::Slot* slot, const skeleton::Attachment* attachment,
                                   const engine::Vec2& offset, float scaleX) {
    engine::ValueVector polygon;
    if (!slot || !attachment) return polygon;
    const std::vector<engine::Vec2>& vertices = slot->computeWorldVertices(*attachment);
    polygon.reserve(vertices.size());
    for (const engine::Vec2& v : vertices) {
        polygon.emplace_back(
            engine::ValueVector{engine::Value(offset.x + v.x * scaleX), engine::Value(offset.y + v.y)});
    }
    return polygon;
}

}  // namespace Utils
