#include "desktop/AutoplayPolicy.h"

#include "game/app/Commons.h"
#include "game/battle/Character.h"
#include "game/battle/GameLayer.h"
#include "game/battle/player/PlayerConfig.h"
#include "game/battle/player/PlayerState.h"
#include "game/enemies/EnemyConfig.h"
#include "game/screens/DieOutPopup.h"
#include "platform/ui/UIProgressBar.h"

namespace {

// The last wave is on and holds a boss still standing.
bool bossIsUp(const GameLayer& battle) {
    for (Character* enemy : battle.getAliveEnemies()) {
        auto* config = enemy != nullptr ? enemy->getComponent<EnemyConfig>() : nullptr;
        auto* state = enemy != nullptr ? enemy->getComponent<PlayerState>() : nullptr;
        // A boss without a PlayerState counts as standing; only a state that reports death rules
        // it out.
        if (config != nullptr && config->isBoss() && (state == nullptr || !state->isDead())) return true;
    }
    return false;
}

bool heldOrBought(const GameLayer& battle, SupportItem item) {
    if (battle.getItemCount(item) > 0) return true;
    const int price = battle.getItemPrice(item);
    const int gold = Commons::getCurrentGold();
    if (price <= 0 || gold - price < AutoplayPolicy::kGoldReserve) return false;
    // What keeps the player alive is bought whenever it can be; what only speeds the battle up is
    // bought when the wallet holds several times its price.
    const bool lifeSaver = item == SupportItem::HEAL || item == SupportItem::BLOCK;
    return lifeSaver || price * AutoplayPolicy::kWalletPerBoost <= gold;
}

}  // namespace

bool AutoplayPolicy::isReady(const GameLayer& battle, SupportItem item) {
    ui::UIProgressBar* button = battle.getSkillButton(item);
    // A button value above zero counts as still cooling down, so even a held item has to wait.
    if (button == nullptr || !button->isVisible() || !button->isTouchable() || button->getValue() > 0.0) {
        return false;
    }
    return heldOrBought(battle, item);
}

bool AutoplayPolicy::useItems(GameLayer& battle, int recentMisses, SupportItem& used) {
    Character* player = battle.getPlayer();
    auto* config = player != nullptr ? player->getComponent<PlayerConfig>() : nullptr;
    auto* state = player != nullptr ? player->getComponent<PlayerState>() : nullptr;
    if (config == nullptr || state == nullptr || state->isDead() || battle.isGameOver()) return false;
    if (battle.getAliveEnemies().empty()) return false;
    const float hp = config->getHpPercent();
    const bool boss = bossIsUp(battle);
    // In order of need: staying alive, then getting the boss down, then aiming.
    const struct {
        SupportItem item;
        bool wanted;
    } wishes[] = {
        {SupportItem::HOLY_WATER, hp < kBigHealBelow},
        {SupportItem::HEAL, hp < kHealBelow},
        {SupportItem::BARRIER, boss || hp < kShieldBelow},
        {SupportItem::BLOCK, hp < kShieldBelow},
        {SupportItem::HOLY_ATTACK, boss},
        {SupportItem::ATTACK, boss},
        {SupportItem::HAWK, boss || recentMisses >= kMissesForGuide},
        {SupportItem::GUIDE, recentMisses >= kMissesForGuide},
    };
    // Order decides between wishes: at 28 percent both heals and both shields are wanted, and
    // HOLY_WATER goes first if ready, otherwise HEAL is tried. When nothing is clicked, `used`
    // keeps the caller's value.
    for (const auto& wish : wishes) {
        if (!wish.wanted || !isReady(battle, wish.item)) continue;
        battle.clickSkill(wish.item);
        used = wish.item;
        return true;
    }
    return false;
}

void AutoplayPolicy::answer(DieOutPopup& popup) {
    const int gems = Commons::getCurrentGem();
    const int gold = Commons::getCurrentGold();
    if (popup.getKind() == DieOutType::DIE) {
        if (gems >= DieOutPopup::kReviveGemPrice) {
            popup.onPurchase();
        } else {
            popup.onNo();
        }
        return;
    }
    // Gems buy revives and grade-ups: arrows are bought with gold while it lasts, then with a gem.
    if (gold >= DieOutPopup::kArrowsGoldPrice) {
        popup.onGold();
    } else if (gems >= DieOutPopup::kFullQuiverGemPrice) {
        popup.onFull();
    } else {
        popup.onNo();
    }
}
