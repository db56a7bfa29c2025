/*
 * Draws one textured quad. Every way of giving the sprite a picture ends in setFrameParts() or
 * setTextureRect(), which store the rectangle, rotation, offset and original size, set the content
 * size and call updateQuad() to rebuild the quad in _local. draw() only transforms and tints that
 * stored quad, so any new setter that changes a value used by updateQuad() must call it as well.
 */
#include "platform/engine/Sprite.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {
// Two triangles sharing the edge from bottom right (1) to top left (2), both wound
// counterclockwise with y up.
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
}

Sprite* Sprite::create() {
    return createInitialised(new Sprite());
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(name);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (frame) {
        sprite->setSpriteFrame(frame);
    } else {
        LOG_WARN("SPRITE", "sprite made with no frame; it stays empty");
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectPixels) {
    Sprite* sprite = create();
    // With a null texture the new sprite is left as create() made it, empty.
    if (texture) sprite->setFrameParts(texture, rectPixels, false, Vec2::ZERO, rectPixels.size);
    return sprite;
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    updateQuad();
    return true;
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        LOG_WARN("SPRITE", "no sprite frame '%s'; the sprite is empty", name.c_str());
        setFrameParts(nullptr, Rect::ZERO, false, Vec2::ZERO, Size::ZERO);
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        setFrameParts(nullptr, Rect::ZERO, false, Vec2::ZERO, Size::ZERO);
        return;
    }
    setFrameParts(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
                  frame->getOriginalSize());
}

void Sprite::setTexture(Texture2D* texture) {
    Rect whole = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    setFrameParts(texture, whole, false, Vec2::ZERO, whole.size);
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);  // logs a missing file
    setTexture(texture);
}

// Keeps the texture but forgets the trimming and rotation of an earlier frame, so the rectangle is
// read as an upright, untrimmed picture.
void Sprite::setTextureRect(const Rect& rectPixels) {
    _rect = rectPixels;
    _rotated = false;
    _offset = Vec2::ZERO;
    _originalSize = rectPixels.size;
    setContentSize(_originalSize);
    updateQuad();
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // Null while the sprite has no texture, because SpriteFrame::create() refuses one; callers
    // must check.
    return SpriteFrame::create(_texture, _rect, _rotated, _offset, _originalSize);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares the contents rather than the frame pointer, so a separately made frame of the same
    // pixels matches as well.
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect &&
           frame->isRotated() == _rotated && frame->getOffset() == _offset;
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuad();
}

// The content size comes from the untrimmed picture, not from the rectangle, so animation frames
// trimmed by different amounts keep the node the same size.
void Sprite::setFrameParts(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                           const Size& originalSize) {
    assignRetained(_texture, texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    setContentSize(originalSize);
    updateQuad();
}

void Sprite::updateQuad() {
    // Trimmed pixels sit centred in the original picture, moved by the offset.
    float w = _rect.size.width, h = _rect.size.height;
    // A picture 100 wide trimmed to 60 with offset 5 leaves (100 - 60) / 2 = 20 on the left, moved
    // to 25, so the quad spans 25 to 85.
    float left = (_originalSize.width - w) * 0.5f + _offset.x;
    float bottom = (_originalSize.height - h) * 0.5f + _offset.y;
    _local[0].position = Vec2(left, bottom);
    _local[1].position = Vec2(left + w, bottom);
    _local[2].position = Vec2(left, bottom + h);
    _local[3].position = Vec2(left + w, bottom + h);

    // Without a texture the size counts as 1, which keeps the division at the end from being by
    // zero.
    float texW = _texture ? static_cast<float>(_texture->getPixelsWide()) : 1.0f;
    float texH = _texture ? static_cast<float>(_texture->getPixelsHigh()) : 1.0f;
    float x = _rect.origin.x, y = _rect.origin.y;
    // Texture coordinates of the picture's corners as seen: bottom left, bottom right, top left, top right.
    Vec2 corner[4];
    if (!_rotated) {
        // Texture y grows downwards while node y grows upwards, so the bottom of the picture is at
        // y + h.
        corner[0] = Vec2(x, y + h);
        corner[1] = Vec2(x + w, y + h);
        corner[2] = Vec2(x, y);
        corner[3] = Vec2(x + w, y);
    } else {
        // Stored turned 90 degrees clockwise: the block is h wide and w high.
        corner[0] = Vec2(x, y);
        // A picture 40 wide and 20 high stored at (10, 10) fills x 10 to 30 and y 10 to 50: its
        // bottom edge runs down the left side of the block, from (10, 10) to (10, 50), and its top
        // edge down the right side.
        corner[1] = Vec2(x, y + w);
        corner[2] = Vec2(x + h, y);
        corner[3] = Vec2(x + h, y + w);
    }
    // The corners are already in the order seen on screen, so the same swaps mirror rotated and
    // upright frames alike. Both flips together amount to a half turn.
    if (_flippedX) {
        std::swap(corner[0], corner[1]);
        std::swap(corner[2], corner[3]);
    }
    if (_flippedY) {
        std::swap(corner[0], corner[2]);
        std::swap(corner[1], corner[3]);
    }
    for (int i = 0; i < 4; ++i) _local[i].texCoord = Vec2(corner[i].x / texW, corner[i].y / texH);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f) return;
    const Color3B& color = getDisplayedColor();
    Color4B tint(color.r, color.g, color.b, getDisplayedOpacity());
    if (tint.a == 0) return;
    // Position and colour are applied afresh on each draw, so moving, fading or tinting the node
    // needs no updateQuad().
    for (int i = 0; i < 4; ++i) {
        _world[i].position = nodeToWorld.apply(_local[i].position);
        _world[i].texCoord = _local[i].texCoord;
        _world[i].color = tint;
    }
    renderer.drawTriangles(_texture, _world, 4, kQuadIndices, 6, _blend);
}

}  // namespace engine
