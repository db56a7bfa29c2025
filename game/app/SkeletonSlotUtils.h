// The Utils helpers that turn a skeleton slot's attachment into boxes and physics polygons: hit
// boxes are bounding-box attachments posed by the animation.
#pragma once

#include <box2d/box2d.h>

#include "platform/engine/Geometry.h"
#include "platform/engine/Value.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Slot.h"

namespace Utils {

// Sets `rect` to the axis-aligned box (points, skeleton space) around the first four vertices of
// the slot's attachment as posed now; leaves it unchanged for a null slot or an empty slot.
void getBoxForSlot(skeleton::Slot* slot, engine::Rect& rect);

// One Box2D vector (metres) per vertex of `attachment` posed on the slot's bone:
// ((offset.x + x * scaleX) / 32, (y + offset.y) / 32), with offset in points and scaleX the
// skeleton node's x scale (-1 when it faces left). A new array the caller frees with delete[];
// null when slot or attachment is null or the attachment has no vertices.
b2Vec2* getPolygonBodyPoint(skeleton::Slot* slot, const skeleton::Attachment* attachment,
                            const engine::Vec2& offset, float scaleX);

// The same vertices in points, as a list of [x, y] lists: (offset.x + x * scaleX, offset.y + y).
// Empty when slot or attachment is null.
engine::ValueVector getPolygonBody(skeleton::Slot* slot, const skeleton::Attachment* attachment,
                                   const engine::Vec2& offset, float scaleX);

}  // namespace Utils
