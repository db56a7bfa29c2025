// A node that draws one textured quad: a sprite frame (or a texture and a rectangle of it), tinted
// by the node's displayed colour and opacity, flippable, with a blend mode. A missing picture logs
// one line and leaves an empty sprite that draws nothing.
#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // Without a picture: draws nothing until given one.
    static Sprite* create();
    // An image file through the texture cache; a missing file gives an empty sprite.
    static Sprite* create(const std::string& file);
    // A frame of the sprite-frame cache; a missing name gives an empty sprite.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    // `rectPixels`: a part of the texture, pixels, origin top left.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectPixels);
    ~Sprite() override;
    bool init() override;

    // The content size becomes the frame's original size. A missing name logs one line and
    // empties the sprite.
    void setSpriteFrame(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    // The whole texture (null empties the sprite).
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture; }
    // The part of the texture drawn, pixels (origin top left); the content size follows it.
    void setTextureRect(const Rect& rectPixels);
    const Rect& getTextureRect() const { return _rect; }
    // The frame currently shown, made on the fly for a texture and rectangle. Autoreleased.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The quad in the sprite's own space (points), bottom left, bottom right, top left, top right,
    // with their texture coordinates: what draw() transforms. For tests and batching tools.
    const Vertex* getLocalQuad() const { return _local; }

protected:
    Sprite() = default;

private:
    // Places the quad from the rectangle, rotation flag, offset and original size.
    void updateQuad();
    void setFrameParts(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize);

    Texture2D* _texture = nullptr;  // retained
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blend = BlendMode::ALPHA;
    Vertex _local[4];
    Vertex _world[4];
};

}  // namespace engine
