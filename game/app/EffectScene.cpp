#include "game/app/EffectScene.h"

#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SpineManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/ui/UIComponent.h"

EffectScene* EffectScene::create(int kind) {
    return engine::createInitialised(new EffectScene(),
                                     [kind](EffectScene& scene) { return scene.initWithKind(kind); });
}

bool EffectScene::initWithKind(int kind) {
    if (!BaseLayer::init()) return false;
    scheduleUpdate();
    _done = false;

    ui::UIComponent* view = getUIComponent();
    ui::UIObject* anim = view ? view->getChild("anim") : nullptr;
    ui::UIObject* goldButton = view ? view->getChild("goldBtn") : nullptr;
    ui::UIObject* gemButton = view ? view->getChild("gemBtn") : nullptr;
    if (anim) anim->getDisplayNode()->removeAllChildren();

    if (kind != kGold && kind != kGems) return true;
    skeleton::SkeletonNode* reward =
        anim ? SpineManager::_singleton->newAnim(kind == kGold ? "coin" : "gems", 1.0f) : nullptr;
    skeleton::TrackEntry* entry = nullptr;
    if (reward) {
        engine::Node* holder = anim->getDisplayNode();
        reward->setPosition(holder->getContentSize().width * 0.5f, holder->getContentSize().height * 0.5f);
        holder->addChild(reward);
        entry = reward->setAnimation(0, "animation", false);
    }
    if (!entry) {
        // Without its art the effect still pays out: the wallet refreshes and the popup closes,
        // rather than a dimmed screen that never goes away.
        LOG_WARN("EFFECT", "no reward animation for kind %d; the effect closes at once", kind);
        _done = true;
        return true;
    }
    ui::UIObject* button = kind == kGold ? goldButton : gemButton;
    entry->setCompleteListener([this, reward, button](skeleton::TrackEntry&) { flyTo(reward, button); });
    return true;
}

void EffectScene::flyTo(skeleton::SkeletonNode* reward, ui::UIObject* button) {
    engine::Node* holder = reward->getParent();
    if (button && holder) {
        // The button's centre, in the holder's space: the holder need not sit at the component's
        // origin, and a reward landing on the button's corner looks off.
        engine::Node* buttonNode = button->getDisplayNode();
        const engine::Vec2 centre(button->getWidth() * 0.5f, button->getHeight() * 0.5f);
        const engine::Vec2 target = holder->convertToNodeSpace(buttonNode->convertToWorldSpace(centre));
        reward->runAction(engine::MoveTo::create(kFlySeconds, target));
    } else {
        LOG_WARN("EFFECT", "no wallet button to fly to; the reward shrinks where it is");
    }
    skeleton::TrackEntry* shrink = reward->setAnimation(0, "animation2", false);
    if (!shrink) {
        _done = true;
        return;
    }
    shrink->setCompleteListener([this](skeleton::TrackEntry&) { _done = true; });
}

void EffectScene::update(float dt) {
    BaseLayer::update(dt);
    if (!_done) return;
    _done = false;
    scheduleOnce([this](float) { close(); }, kCloseDelaySeconds, "remove");
}

void EffectScene::close() {
    EventManager::_singleton->sendEvent(EventId::WALLET_REFRESH, nullptr);
    LayerManager* layers = LayerManager::getInstance();
    // Only this popup goes: a layer pushed above it meanwhile is not the effect's to close.
    if (layers->getTopLayer() == this) {
        layers->popLayer();
    } else {
        LOG_WARN("EFFECT", "the reward effect is not the top layer; it stays until it is closed");
    }
}
