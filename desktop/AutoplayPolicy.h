// The autoplay's item and shop sense: which support item a careful player clicks now (heal when
// low, shields, attack boosts and the hawk against a boss, the long guide line when the shots keep
// missing), and what it answers the revive and refill offer (a revive for gems, arrows for gold,
// else for a gem).
#pragma once

#include "game/meta/SupportItem.h"

class DieOutPopup;
class GameLayer;

class AutoplayPolicy {
public:
    // Hit points (percent of the maximum) below which the player heals, and the big heal: while
    // one more hit of a late stage (up to half the bar) still leaves the player standing.
    static constexpr float kHealBelow = 60.0f;
    static constexpr float kBigHealBelow = 40.0f;
    // Hit points below which a shield goes up whatever the wave.
    static constexpr float kShieldBelow = 70.0f;
    // Gold kept back for arrows: bought items never dip below it.
    static constexpr int kGoldReserve = 60;
    // An attack boost or a guide line is bought in battle only with this many times its price in
    // the wallet (a heal or a shield whenever it is needed).
    static constexpr int kWalletPerBoost = 4;
    // Of the last shots this many missing makes the guide line worth its price.
    static constexpr int kMissesForGuide = 5;

    // A frame of a battle: clicks at most one item that is ready and wanted now. `recentMisses`:
    // misses among the player's last shots. Returns the item clicked, if any.
    static bool useItems(GameLayer& battle, int recentMisses, SupportItem& used);
    // The revive and refill offer: revive with gems when they are there, else decline; out of
    // arrows, buy them with gold, else with a gem, else decline.
    static void answer(DieOutPopup& popup);

    // Held or affordable now, the button shown and not cooling down.
    static bool isReady(const GameLayer& battle, SupportItem item);
};
