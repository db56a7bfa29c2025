/*
 * Draws one texture through a child sprite, stretched to the object's box. A new source is
 * resolved to a file path and loaded through the texture cache, then the look hook picks the plain
 * or grayscale texture and refits the sprite. Size and reveal changes go straight to the same
 * fitting step.
 */
#include "platform/ui/UIImage.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/UIPackage.h"

namespace ui {

UIImage* UIImage::create() {
    auto* image = new UIImage();
    image->autorelease();
    return image;
}

UIImage::UIImage() : _sprite(engine::Sprite::create()) {
    _sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    getDisplayNode()->addChild(_sprite);
}

UIImage::~UIImage() {
    if (_texture) _texture->release();
}

void UIImage::setSource(const std::string& urlOrPath) {
    // An unchanged source is skipped once its texture is loaded or when it is empty, so one that
    // failed to load is tried again.
    if (urlOrPath == _source && (_texture || urlOrPath.empty())) return;
    _source = urlOrPath;
    _filePath = UIPackage::isURL(urlOrPath) ? UIPackage::getFilePathForURL(urlOrPath) : urlOrPath;
    engine::Texture2D* texture =
        _filePath.empty() ? nullptr : engine::TextureCache::getInstance()->addImage(_filePath);
    engine::assignRetained(_texture, texture);
    onLookChanged();
}

void UIImage::setColor(const engine::Color3B& tint) {
    _tint = tint;
    _sprite->setColor(tint);
}

void UIImage::setRevealFraction(float fraction) {
    _reveal = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
    fit();
}

void UIImage::onSizeChanged() {
    fit();
}

void UIImage::onLookChanged() {
    engine::Texture2D* shown = _texture && isGrayedEffective() ? _texture->getGrayscale() : _texture;
    if (_sprite->getTexture() != shown) _sprite->setTexture(shown);
    fit();
}

void UIImage::fit() {
    if (!_texture) return;
    auto w = static_cast<float>(_texture->getPixelsWide()), h = static_cast<float>(_texture->getPixelsHigh());
    if (w <= 0.0f || h <= 0.0f) return;
    // Only the top fraction of the picture shows, in the top part of the box.
    _sprite->setTextureRect(engine::Rect(0.0f, 0.0f, w, h * _reveal));
    // The scale uses the full picture height, so revealing crops and does not squash: in a box 100
    // high, a reveal of 0.25 gives a strip 25 high whose bottom edge is at y 75.
    _sprite->setScale(getWidth() / w, getHeight() / h);
    _sprite->setPosition(0.0f, getHeight() * (1.0f - _reveal));
}

}  // namespace ui
