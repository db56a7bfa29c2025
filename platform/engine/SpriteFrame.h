// One picture inside a texture: its rectangle (pixels, origin top left), whether the sheet stores it
// turned, and where its trimmed pixels sit in the untrimmed picture (offset and original size).
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // The whole texture. Autoreleased; null without a texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    // `rectPixels`: the frame's pixels in the texture, origin top left, size as the picture is
    // seen (when `rotated`, the sheet holds it turned 90 degrees clockwise, so the block in the
    // texture is rect.height wide and rect.width high). `offset`: points from the centre of the
    // original picture to the centre of the trimmed one (y up). `originalSize`: points.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectPixels, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rectPixels) { _rect = rectPixels; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

private:
    SpriteFrame() = default;

    Texture2D* _texture = nullptr;  // retained
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
