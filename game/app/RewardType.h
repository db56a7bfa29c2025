// What a reward pays: the wallet pays gold and gems; support items and chests go elsewhere.
#pragma once

enum class RewardType { GOLD = 0, GEM = 1, SUPPORT_ITEM = 2, CHEST = 3 };
