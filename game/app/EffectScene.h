// The coin or gem reward effect: a popup where a coin (kind 1) or gem (kind 2) skeleton plays, flies
// to the wallet's button, then refreshes the wallet's display and closes.
#pragma once

#include "game/app/BaseLayer.h"

class EffectScene : public BaseLayer {
public:
    static constexpr int kGold = 1;
    static constexpr int kGems = 2;

    static EffectScene* create(int kind);

    std::string getSceneName() const override { return "EffectScene"; }
    bool isPopup() const override { return true; }
    void update(float dt) override;

protected:
    EffectScene() = default;
    bool initWithKind(int kind);

private:
    bool _done = false;
};
