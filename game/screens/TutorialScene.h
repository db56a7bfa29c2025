// A guide screen of the first-run tutorial: a full-screen layer over the menu, the armory or the
// skill tree that draws its own copy of the one control to press next, highlighted and animated. A
// tap on it tells the screen below, through a typed event, to act as if its own control had been
// pressed; the skip button ends the whole tutorial (after its question) and the screens below leave
// their tutorial mode.
#pragma once

#include <string>

#include "game/app/BaseLayer.h"
#include "game/app/EventHandler.h"

namespace engine {
class Button;
}
namespace ui {
class UIObject;
}

class TutorialScene : public BaseLayer, public EventHandler {
public:
    // The guides, by kind: 1 armory, 2 skill tree, 3 next stage (pushed by the menu); 4 upgrade,
    // 5 select an item, 6 equip, 9 leave (by the armory); 7 select a skill, 8 level it up (by the
    // skill tree).
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 9;
    // Seconds between a tap on the control and its event, and before the guide's animation starts.
    static constexpr float kActionDelay = 0.1f;
    static constexpr float kAnimationDelay = 0.1f;
    // A new guide screen (null when the layer cannot be made); push it with
    // LayerManager::pushLayer(screen, true). A kind outside 1 to 9 shows only the skip button.
    static TutorialScene* create(int kind);
    ~TutorialScene() override;

    std::string getSceneName() const override { return "TutorialScene"; }
    bool isBannerEnabled() const override { return false; }
    // The back key does nothing here, and is left to the layers below.
    bool onBackPressed() override { return false; }
    // The tutorial was skipped: the screens below are told, and the guide goes.
    void handleEvent(kel::Event* event) override;
    // Back on top after the skip question: the guide leaves if the tutorial was skipped.
    void onEnter() override;

    int getKind() const { return _kind; }
    // The control the guide draws; null for a kind outside 1 to 9 or a package without it.
    ui::UIObject* getControl() const { return _control; }
    engine::Button* getSkipButton() const { return _skip; }
    // What a tap on the control does: after kActionDelay, the kind's event, and (all but the
    // armory's leave guide) the guide goes. A second tap before then adds nothing.
    void onControl();
    // The upgrade guide's price, gold: what the armory charges for the selected item's next upgrade.
    // Other guides have no price and ignore it.
    void showUpgradePrice(int gold);

protected:
    TutorialScene() = default;
    bool initWithKind(int kind);

private:
    // The kind's page, its animation, its texts and skeletons; the control found.
    void dress();
    void addSkeleton(ui::UIObject* on, const char* name, const char* animation);
    // Pops this guide once it is the top layer (now, or when the layer above it has gone).
    void leave();

    int _kind = 0;
    ui::UIObject* _control = nullptr;
    engine::Button* _skip = nullptr;
    bool _acted = false;    // the control's action ran (or is on its way)
    bool _leaving = false;  // the guide goes as soon as it is on top
    bool _skipped = false;  // the tutorial's end was passed on
};
