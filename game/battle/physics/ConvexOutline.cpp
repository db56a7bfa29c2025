#include "game/battle/physics/ConvexOutline.h"

#include <cmath>

namespace {

// Points closer than this (metres) are one point. Box2D merges at half this distance; merging here
// first, farther, leaves it no pair to decide on.
constexpr float kMergeDistance = b2_linearSlop;
// A corner closer than this (metres) to the line through its neighbours is a point on an edge.
constexpr float kEdgeDistance = 0.5f * b2_linearSlop;

// Box2D wraps the hull itself, asking on which side of a line each point lies. A point within a
// rounding step of that line gets contradicting answers from a build that fuses a*b+c (as Debian's
// arm64 library does), and the wrap circles until it overruns its vertex array. Three points of a
// bounding box's straight side are exactly such a case: the outline keeps only clear corners.
float cross(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    const b2Vec2 ab = b - a;
    const b2Vec2 ac = c - a;
    return ab.x * ac.y - ab.y * ac.x;
}

bool isOnEdge(const b2Vec2& before, const b2Vec2& corner, const b2Vec2& after) {
    const b2Vec2 chord = after - before;
    const float length = chord.Length();
    if (length <= kMergeDistance) return true;
    return std::fabs(cross(before, after, corner)) / length < kEdgeDistance;
}

}  // namespace

int convexOutline(const b2Vec2* points, int count, b2Vec2* outline) {
    if (points == nullptr || count < 3 || count > b2_maxPolygonVertices) return 0;
    b2Vec2 merged[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        bool close = false;
        for (int j = 0; j < n && !close; ++j) {
            close = b2DistanceSquared(points[i], merged[j]) <= kMergeDistance * kMergeDistance;
        }
        if (!close) merged[n++] = points[i];
    }
    if (n < 3) return 0;

    // Gift wrapping from the rightmost point (the lowest of a tie), counter-clockwise: the next corner
    // is the point with every other on its left; of points on one line, the farthest.
    int first = 0;
    for (int i = 1; i < n; ++i) {
        const b2Vec2& p = merged[i];
        const b2Vec2& best = merged[first];
        if (p.x > best.x || (p.x == best.x && p.y < best.y)) first = i;
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    int current = first;
    do {
        hull[m++] = current;
        int next = current == 0 ? 1 : 0;
        for (int j = 0; j < n; ++j) {
            if (j == current || j == next) continue;
            const float side = cross(merged[current], merged[next], merged[j]);
            const bool farther = b2DistanceSquared(merged[current], merged[j]) >
                                 b2DistanceSquared(merged[current], merged[next]);
            if (side < 0.0f || (side == 0.0f && farther)) next = j;
        }
        current = next;
    } while (current != first && m < n);
    if (current != first) return 0;  // not closed: no consistent hull (cannot happen unfused)

    // Drop corners that lie on the edge their neighbours make, until every one is a clear corner.
    bool dropped = true;
    while (dropped && m >= 3) {
        dropped = false;
        for (int i = 0; i < m; ++i) {
            const b2Vec2& before = merged[hull[(i + m - 1) % m]];
            const b2Vec2& after = merged[hull[(i + 1) % m]];
            if (isOnEdge(before, merged[hull[i]], after)) {
                for (int k = i; k + 1 < m; ++k) hull[k] = hull[k + 1];
                --m;
                dropped = true;
                break;
            }
        }
    }
    if (m < 3) return 0;
    for (int i = 0; i < m; ++i) outline[i] = merged[hull[i]];
    return m;
}

bool setConvexOutline(b2PolygonShape& shape, const b2Vec2* points, int count) {
    b2Vec2 outline[b2_maxPolygonVertices];
    const int corners = convexOutline(points, count, outline);
    if (corners < 3) return false;
    shape.Set(outline, corners);
    return true;
}
