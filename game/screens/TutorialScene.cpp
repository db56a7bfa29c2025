#include "game/screens/TutorialScene.h"

#include <cstdio>

#include "game/app/Event.h"
#include "game/app/EventManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SpineManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/ShopWidgets.h"
#include "game/screens/SkipTutorialButton.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIProgressBar.h"

namespace {

constexpr const char* kScene = "TutorialScene";
constexpr const char* kAnimationKey = "delay_anim";
constexpr const char* kLeaveKey = "leave";

// Where the skip button's title stands over each screen below, points from the window's left and
// top edges: in a gap of that screen's own controls, so it covers none of them. The menu's top left
// holds the level star and the armory's its first tab; the skill tree's top left is free.
struct SkipPlace {
    float left;
    float fromTop;
};
constexpr SkipPlace kOverMenu{468.0f, 45.0f};
constexpr SkipPlace kOverArmory{88.0f, 684.0f};
constexpr SkipPlace kOverSkills{95.0f, 43.0f};

// One guide: its page and transition, the control it draws, the key its action waits under, the
// event it sends, whether it goes once it has, and where its skip button stands.
struct Guide {
    const char* page;
    const char* control;
    const char* actionKey;
    EventId event;
    bool closes;
    SkipPlace skip;
};

constexpr Guide kGuides[TutorialScene::kLastKind] = {
    {"armory", "amoryButton", "tutorial_armory", EventId::TUTORIAL_OPEN_ARMORY, true, kOverMenu},
    {"skill", "skillButton", "tutorial_skill", EventId::TUTORIAL_OPEN_SKILLS, true, kOverMenu},
    {"next", "nextButton", "tutorial_next", EventId::TUTORIAL_PLAY_NEXT, true, kOverMenu},
    {"powerup", "coinUpgrade", "tutorial_power", EventId::TUTORIAL_UPGRADE_ITEM, true, kOverArmory},
    {"selectItem", "itemButton", "tutorial_item", EventId::TUTORIAL_SELECT_ITEM, true, kOverArmory},
    {"equip", "equipButton", "tutorial_equip", EventId::TUTORIAL_EQUIP_ITEM, true, kOverArmory},
    {"selectSkill", "skillAtk", "tutorial_skill", EventId::TUTORIAL_SELECT_SKILL, true, kOverSkills},
    {"levelup", "lvlupButton", "tutorial_level", EventId::TUTORIAL_UPGRADE_SKILL, true, kOverSkills},
    // The armory's leave replaces every layer, this guide too.
    {"exit", "exitButton", "tutorial_exit", EventId::TUTORIAL_EXIT_ARMORY, false, kOverArmory},
};

const Guide* guideOf(int kind) {
    return kind >= TutorialScene::kFirstKind && kind <= TutorialScene::kLastKind ? &kGuides[kind - 1]
                                                                                 : nullptr;
}

ui::UIObject* part(ui::UIObject* object, const char* name) {
    auto* component = object ? object->as<ui::UIComponent>() : nullptr;
    return component ? component->getChild(name) : nullptr;
}

}  // namespace

TutorialScene* TutorialScene::create(int kind) {
    return engine::createInitialised(new TutorialScene(),
                                     [kind](TutorialScene& guide) { return guide.initWithKind(kind); });
}

TutorialScene::~TutorialScene() {
    detachEvent(EventId::TUTORIAL_SKIPPED, *this);
}

bool TutorialScene::initWithKind(int kind) {
    if (!BaseLayer::init()) return false;
    _kind = kind;
    ui::UIComponent* view = getUIComponent();
    if (!view) LOG_WARN("TUTORIAL", "the UI component \"%s\" is missing; the guide shows nothing", kScene);
    _skip = SkipTutorialButton::create();
    if (_skip) {
        if (const Guide* guide = guideOf(kind)) {
            const float height = engine::Director::getInstance()->getVisibleSize().height;
            _skip->setPosition(guide->skip.left, height - guide->skip.fromTop);
        }
        // On the guide's own screen, which lies at the window's place and size; it stays shown.
        if (view) {
            view->getDisplayNode()->addChild(_skip);
        } else {
            addChild(_skip);
        }
    }
    if (view && guideOf(kind)) dress();
    attachEvent(EventId::TUTORIAL_SKIPPED, *this);
    return true;
}

void TutorialScene::dress() {
    const Guide& guide = *guideOf(_kind);
    ui::UIComponent* view = getUIComponent();
    if (ui::Controller* state = view->getController("state")) {
        state->setSelectedPage(guide.page);
    } else {
        LOG_WARN("TUTORIAL", "\"%s\" has no controller \"state\"", kScene);
    }
    if (ui::Transition* pulse = view->getTransition(guide.page)) {
        scheduleOnce([pulse](float) { pulse->play(ui::Transition::kForever, 0.0f); }, kAnimationDelay,
                     kAnimationKey);
    }
    _control = view->getChild(guide.control);
    if (!_control) {
        LOG_WARN("TUTORIAL", "\"%s\" has no control \"%s\"; the guide cannot be tapped", kScene,
                 guide.control);
        return;
    }
    char text[16];
    switch (_kind) {
        case 1:
            ShopWidgets::setText(view->getChild("armoryTitle"), ShopWidgets::language("armory"));
            break;
        case 2:
            ShopWidgets::setText(view->getChild("skillTitle"), ShopWidgets::language("skill"));
            std::snprintf(text, sizeof text, "%d", SaveManager::_singleton->getInt(SaveKey::SKILL_POINTS, 0));
            ShopWidgets::setText(part(_control, "skillPoint"), text);
            break;
        case 3:
            ShopWidgets::setText(view->getChild("nextTitle"), ShopWidgets::language("next"));
            addSkeleton(_control, "button_next", "idle");
            break;
        case 4:
            ShopWidgets::setText(view->getChild("powerText"), ShopWidgets::language("power_up"));
            addSkeleton(part(_control, "anim"), "button_armory", "active");
            break;
        case 5:
            _control->setIcon("ui://MainScreen/bow_11");
            ShopWidgets::show(part(_control, "lockPanel"), false);
            if (auto* collect = dynamic_cast<ui::UIProgressBar*>(part(_control, "collectBar")))
                collect->setMax(3);
            break;
        case 7:
            if (auto* node = _control->as<ui::UIComponent>()) {
                if (ui::Controller* state = node->getController("state")) state->setSelectedPage("unlock");
            }
            std::snprintf(text, sizeof text, "%2d", 0);
            ShopWidgets::setText(part(_control, "level"), text);
            break;
        case 8:
            ShopWidgets::setText(view->getChild("buttonLabel"), ShopWidgets::language("level_up"));
            addSkeleton(_control, "button_skill", "animation");
            break;
        default:
            break;
    }
    // The guide's control is silent: the screen below plays its own button's sound when it acts.
    ShopWidgets::muteToolkitSound(_control);
    _control->onClick([this](ui::UITouchEvent&) { onControl(); });
}

void TutorialScene::showUpgradePrice(int gold) {
    ui::UIComponent* view = getUIComponent();
    if (_kind != 4 || !view) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", gold);
    ShopWidgets::setText(view->getChild("priceText"), text);
}

void TutorialScene::addSkeleton(ui::UIObject* on, const char* name, const char* animation) {
    if (!on) return;
    skeleton::SkeletonNode* node = Singleton<SpineManager>::_singleton->newAnim(name);
    if (!node) {
        LOG_WARN("TUTORIAL", "no skeleton \"%s\"; the guide shows without it", name);
        return;
    }
    node->setPosition(on->getWidth() / 2.0f, on->getHeight() / 2.0f);
    node->setAnimation(0, animation, true);
    on->getDisplayNode()->addChild(node);
}

void TutorialScene::onControl() {
    const Guide* guide = guideOf(_kind);
    if (!guide || _leaving || isScheduled(guide->actionKey)) return;
    // The guides that go act once; the armory's leave guide stays until the armory replaces it.
    if (guide->closes && _acted) return;
    _acted = true;
    scheduleOnce(
        [this, guide](float) {
            // Kept alive through the event: the screen below may take every layer away at once.
            retain();
            sendEvent(guide->event, nullptr);
            if (guide->closes) leave();
            release();
        },
        kActionDelay, guide->actionKey);
}

void TutorialScene::handleEvent(kel::Event* event) {
    if (event->getId() != EventId::TUTORIAL_SKIPPED || _skipped) return;
    _skipped = true;
    retain();
    // The skip question has already ended the tutorial in the save; the screens below leave their
    // tutorial mode.
    sendEvent(EventId::TUTORIAL_CLOSED, nullptr);
    leave();
    release();
}

void TutorialScene::leave() {
    LayerManager* layers = LayerManager::getInstance();
    if (!layers->isLayerInStack(this)) return;
    _leaving = true;
    // Only ever this guide: when the tutorial is skipped the question still stands above it, and it
    // goes by itself first.
    if (layers->getTopLayer() == this) layers->popLayer();
}

void TutorialScene::onEnter() {
    BaseLayer::onEnter();
    // On top again in the middle of the layer above going away: the guide goes on the next frame.
    if (_leaving) scheduleOnce([this](float) { leave(); }, 0.0f, kLeaveKey);
}
