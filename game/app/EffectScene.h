// The coin or gem reward effect: a popup where a coin (kind 1) or gem (kind 2) skeleton plays, flies
// to the wallet's button, then refreshes the wallet's display and closes.
#pragma once

#include "game/app/BaseLayer.h"

namespace skeleton {
class SkeletonNode;
}
namespace ui {
class UIObject;
}

class EffectScene : public BaseLayer {
public:
    static constexpr int kGold = 1;
    static constexpr int kGems = 2;

    static EffectScene* create(int kind);

    std::string getSceneName() const override { return "EffectScene"; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return false; }
    void update(float dt) override;

    // Seconds the reward takes to fly to its wallet button.
    static constexpr float kFlySeconds = 0.3f;
    // Seconds between the end of the flight and the wallet refresh and close.
    static constexpr float kCloseDelaySeconds = 0.1f;

protected:
    EffectScene() = default;
    bool initWithKind(int kind);

private:
    // Flies the reward to the button's centre while "animation2" plays; then the effect is done.
    void flyTo(skeleton::SkeletonNode* reward, ui::UIObject* button);
    void close();

    bool _done = false;
};
