// The typed game events, 0 to 27, carried by EventManager; and the hash that lets an enum class key
// an unordered map.
#pragma once

#include <cstddef>
#include <type_traits>

enum class EventId {
    ACTOR_DIED = 0,      // payload: the dead actor's node
    DEBUG_NUMBER = 1,    // payload: int*
    ARROWS_CHANGED = 2,  // payload: null (show current), or int* n (-1 refills, other n adds)
    PLAYER_REVIVE = 3,   // payload: null
    GOLD_GAINED = 4,     // payload: int* amount in battle, null from shop and daily reward
    GEMS_GAINED = 5,     // payload: as GOLD_GAINED
    EXP_GAINED = 6,      // payload: int* amount
    PACK_PURCHASED = 7,  // payload: null
    WALLET_REFRESH = 8,  // payload: null
    DAILY_RESET = 9,     // payload: null
    RESERVED_10 = 10,
    MENU_EVENT_11 = 11,
    RESERVED_12 = 12,
    TUTORIAL_MENU_STEP = 13,  // payload: null
    TUTORIAL_SKIPPED = 14,    // payload: null
    TUTORIAL_OPEN_ARMORY = 15,
    TUTORIAL_OPEN_SKILLS = 16,
    TUTORIAL_PLAY_NEXT = 17,
    TUTORIAL_SELECT_ITEM = 18,
    TUTORIAL_UPGRADE_ITEM = 19,
    TUTORIAL_EQUIP_ITEM = 20,
    TUTORIAL_EXIT_ARMORY = 21,
    TUTORIAL_SELECT_SKILL = 22,
    TUTORIAL_UPGRADE_SKILL = 23,
    TUTORIAL_CLOSED = 24,
    SHOW_WIN_POPUP = 25,        // payload: null; the win popup may show an interstitial
    SHOW_WIN_POPUP_RATED = 26,  // payload: null; pop the rating popup first, no interstitial
    NO_EVENT = 27,              // payload: null; nobody listens
};

// Hashes any enum class by its underlying integer.
struct EnumClassHash {
    template <class E>
    std::size_t operator()(E e) const {
        return static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(e));
    }
};
