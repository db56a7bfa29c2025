// What a purchase gave: a chest opens on screen and shows the equipment item it held, or a granted
// item is shown at once. With `openNext` set, closing it opens the next chest the inventory holds, so
// a bundle of chests opens one after another.
#pragma once

#include <string>

#include "game/app/BaseLayer.h"
#include "platform/engine/Value.h"

namespace skeleton {
class SkeletonNode;
}
namespace ui {
class UIObject;
}

class ShopPopup : public BaseLayer {
public:
    // `reward` holds "name" (the item id or support item name shown) and, for a chest, "key" (the
    // chest's name, also the chest skeleton's skin); `count` is shown after the name.
    static ShopPopup* create(const engine::ValueMap& reward, int count, bool openNext, bool showAtOnce);

    std::string getSceneName() const override { return "ShopPopUp"; }
    bool isBannerEnabled() const override { return false; }
    // Ignored while the chest opens; otherwise closes on the next frame. Consumed.
    bool onBackPressed() override;

    void onOk();
    // True while the chest is still opening.
    bool isBusy() const { return _busy; }
    // The chest skeleton on "n8"; null once OK took it away (or when it could not be made).
    skeleton::SkeletonNode* getChestSkeleton() const { return _chest; }

protected:
    ShopPopup() = default;
    bool initWithReward(const engine::ValueMap& reward, int count, bool openNext, bool showAtOnce);

private:
    // Plays the chest's opening once; false when the skeleton cannot play it.
    bool openChest(const std::string& skin);
    // The reward's picture, name and count, the OK button; the skeleton glows on in its default skin.
    void showDetails();
    // Pops the popup and, with `openNext`, opens the next held chest.
    void close();

    bool _busy = false;
    bool _openNext = false;
    bool _closing = false;
    int _count = 0;
    std::string _name;                         // the item shown; empty when the reward names none
    skeleton::SkeletonNode* _chest = nullptr;  // a child of "n8"'s node while it shows
    ui::UIObject* _okButton = nullptr;
    ui::UIObject* _label = nullptr;
    ui::UIObject* _image = nullptr;
    ui::UIObject* _itemName = nullptr;
};
