/*
 * Makes autoreleased frames that hold a reference to their texture until they are destroyed. Both
 * factories return null for a null texture, so callers must check the result.
 */
#include "platform/engine/SpriteFrame.h"

#include "platform/engine/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    return create(texture, Rect(Vec2::ZERO, size), false, Vec2::ZERO, size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectPixels, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    // Goes through setTexture() so that the frame takes the reference its destructor gives back; a
    // plain assignment would release one it never held.
    frame->setTexture(texture);
    frame->_rect = rectPixels;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

void SpriteFrame::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
}

}  // namespace engine
