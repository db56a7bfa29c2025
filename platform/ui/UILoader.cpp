/*
 * Shows either an image through its own sprite or a built component whose node hangs under the
 * loader's node. Setting a URL drops the old component, resolves the package item and swaps the
 * content, then the look hook applies graying and refits. The component is retained here and is
 * not added as a UI child, so size and graying are handed to it directly.
 */
#include "platform/ui/UILoader.h"

#include <algorithm>

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/PackageItem.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIPackage.h"

namespace ui {

UILoader* UILoader::create() {
    auto* loader = new UILoader();
    loader->autorelease();
    return loader;
}

UILoader::UILoader() : _sprite(engine::Sprite::create()) {
    _sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    getDisplayNode()->addChild(_sprite);
}

UILoader::~UILoader() {
    clearContent();
    if (_texture) _texture->release();
}

void UILoader::clearContent() {
    if (!_content) return;
    // The node is detached while the component is still held, before the reference taken in setUrl
    // is given back.
    _content->getDisplayNode()->removeFromParentAndCleanup(true);
    _content->release();
    _content = nullptr;
}

void UILoader::setUrl(const std::string& url) {
    if (url == _url) return;
    _url = url;
    _filePath.clear();
    clearContent();
    engine::Texture2D* texture = nullptr;
    if (!url.empty()) {
        const PackageItem* item = UIPackage::getItemByURL(url);
        if (item && item->type == PackageItemType::Component) {
            if (UIObject* made = UIPackage::createObjectFromURL(url)) {
                _content = made->as<UIComponent>();
                if (_content) {
                    _content->retain();
                    getDisplayNode()->addChild(_content->getDisplayNode());
                }
            }
        } else if (item) {
            _filePath = item->file;
            texture = engine::TextureCache::getInstance()->addImage(_filePath);
        }
    }
    // The texture is still null for an empty URL, an unknown item or a component, which drops the
    // previous image.
    engine::assignRetained(_texture, texture);
    onLookChanged();
}

void UILoader::onSizeChanged() {
    fit();
}

void UILoader::onLookChanged() {
    engine::Texture2D* shown = _texture && isGrayedEffective() ? _texture->getGrayscale() : _texture;
    if (_sprite->getTexture() != shown) _sprite->setTexture(shown);
    // The content has no UI parent to climb to, so it cannot find the loader's grayed state by
    // itself.
    if (_content) _content->setGrayed(isGrayedEffective());
    fit();
}

void UILoader::fit() {
    // A component shown here hangs in the loader's node and fills its box.
    if (_content) _content->setSize(getWidth(), getHeight());
    if (!_texture) return;
    auto w = static_cast<float>(_texture->getPixelsWide()), h = static_cast<float>(_texture->getPixelsHigh());
    if (w <= 0.0f || h <= 0.0f) return;
    // The smaller ratio keeps the whole picture inside: 200 by 100 in a box 100 by 100 scales by
    // 0.5 to 100 by 50, centred.
    float scale = std::min(getWidth() / w, getHeight() / h);
    _sprite->setScale(scale);
    _sprite->setPosition(getWidth() / 2.0f, getHeight() / 2.0f);
}

}  // namespace ui
