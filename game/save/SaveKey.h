// The slots of the save store: every piece of the player's progress lives under one of these numbers
// in the save database. The numbers are stored in players' files, so never renumber a slot.
#pragma once

enum class SaveKey : int {
    GOLD = 0,                    // number, default 5000: gold balance
    GEM = 1,                     // number, default 50: gem balance
    SUPPORT_ITEMS = 2,           // text, JSON object of held support items
    EQUIPPED_BOW = 3,            // text, default "bow_01"
    EQUIPPED_HAT = 4,            // text, default "hat_01"
    EQUIPPED_ARMOR = 5,          // text, default "armor_01"
    EQUIPPED_ARROW = 6,          // text, default "arrow_01"
    LAST_DAILY_REWARD_TIME = 7,  // text, seconds since the epoch in decimal
    DAILY_REWARD_DAY = 8,        // number, default 0: daily rewards claimed in the current cycle
    OWNED_EQUIPMENT = 9,         // text, JSON: owned items per kind (starting equipment by default)
    LATEST_STAGE = 10,           // number, default 0: furthest unlocked stage index
    PLAYER_EXP = 11,             // number, default 0: experience towards the next level
    PLAYER_LEVEL = 12,           // number, default 1
    SKILL_LEVELS = 13,           // text, JSON array of the ten skill levels, -1 locked
    SKILL_POINTS = 14,           // number, default 1: unspent skill points
    FREE_GEMS_TODAY = 15,        // number: free gems claimed today
    FREE_GEMS_DAY_TIME = 16,     // text: time of the first free-gem claim of the day
    CHESTS = 17,                 // text, JSON object of held chests
    BOUGHT_PROMOS = 18,          // text, JSON object of bought promo packs
    DAILY_PROMO_TIME = 19,       // text: time of the last daily promo purchase
    RESERVED_20 = 20,            // not used
    FIRST_DEATH_STAGES = 21,     // text, JSON array of stages whose first death was reported
    BUY_ARROW_LEVEL = 22,        // number: highest level noted by the buy-arrow analytics event
    FIRST_DIE_LEVEL = 23,        // number: highest level noted by the first-death analytics event
    PLAY_COUNT = 24,             // number: battles started
    NOTIFICATION_REWARDS = 25,   // text, JSON notification reward schedule
    RESERVED_26 = 26,            // not used
    TUTORIAL_STEP = 27,          // number: 0 not started, 1 to 16 steps, 17 finished
};

// Slots run from 0 to kSaveKeyCount - 1 without gaps.
constexpr int kSaveKeyCount = 28;
