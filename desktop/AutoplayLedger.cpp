/*
 * Books every movement of the wallet by comparing the gold and gems of now with a reference kept
 * from the previous look. mark only sets that reference; record and recordBattle book the
 * difference and then move it on, so a change is counted once. This works only when a record
 * follows each purchase before the next one starts, otherwise two purchases fall under one
 * heading. line reads the totals, the live wallet and the equipment's saved state, and changes
 * nothing.
 */
#include "desktop/AutoplayLedger.h"

#include <algorithm>

#include "game/app/Commons.h"
#include "game/meta/EquipmentManager.h"

namespace {

// Indexed by the value of AutoplaySpend, so the order must follow the enum. A new kind of spending
// needs a name here and a higher kAutoplaySpendCount, or currencyText reads a null name.
constexpr const char* kSpendNames[kAutoplaySpendCount] = {"levels", "grades", "chests",
                                                          "items",  "packs",  "battle"};

int stateOf(const engine::ValueMap& state, const char* key) {
    const auto it = state.find(key);
    return it != state.end() ? it->second.asInt() : 0;
}

}  // namespace

long long AutoplayLedger::Currency::totalSpent() const {
    long long total = 0;
    for (long long s : spent) total += s;
    return total;
}

void AutoplayLedger::mark() {
    _markGold = Commons::getCurrentGold();
    _markGems = Commons::getCurrentGem();
}

void AutoplayLedger::record(AutoplaySpend what) {
    const int gold = Commons::getCurrentGold();
    const int gems = Commons::getCurrentGem();
    const auto book = [what](Currency& c, long long change) {
        // The change is negative here, so subtracting it adds: 500 gold at the mark and 380 now
        // gives -120, and spent grows by 120. Only the net change is seen.
        if (change < 0) c.spent[static_cast<int>(what)] -= change;
        if (change > 0) c.fromPacks += change;
    };
    book(_gold, static_cast<long long>(gold) - _markGold);
    book(_gems, static_cast<long long>(gems) - _markGems);
    _markGold = gold;
    _markGems = gems;
}

void AutoplayLedger::recordBattle(int goldEarned, int gemsEarned) {
    const int gold = Commons::getCurrentGold();
    const int gems = Commons::getCurrentGem();
    _gold.earned += goldEarned;
    _gems.earned += gemsEarned;
    // Whatever left the wallet beyond the pick-up went on arrows, revives and items in battle.
    const auto battle = static_cast<int>(AutoplaySpend::BATTLE);
    // With 200 at the mark, 120 earned and 270 held now, 200 + 120 - 270 = 50 went in battle. A
    // wallet holding more than mark plus pick-up books 0, never negative spending.
    _gold.spent[battle] += std::max(0LL, static_cast<long long>(_markGold) + goldEarned - gold);
    _gems.spent[battle] += std::max(0LL, static_cast<long long>(_markGems) + gemsEarned - gems);
    _markGold = gold;
    _markGems = gems;
}

void AutoplayLedger::countChest(int band) {
    if (band >= 0 && band < 3) ++_chests[band];
}

int AutoplayLedger::chestsBought(int band) const {
    return band >= 0 && band < 3 ? _chests[band] : 0;
}

bool AutoplayLedger::isReportStage(int stage) {
    return std::find(std::begin(kReportStages), std::end(kReportStages), stage) != std::end(kReportStages);
}

std::string AutoplayLedger::currencyText(const char* name, const Currency& c, int held) {
    std::string text = std::string(name) + " +" + std::to_string(c.earned) + " battles +" +
                       std::to_string(c.fromPacks) + " packs";
    for (int i = 0; i < kAutoplaySpendCount; ++i) {
        text += " -" + std::to_string(c.spent[i]) + " " + kSpendNames[i];
    }
    // The held amount is the live wallet, not the sum of the entries before it: what the wallet
    // held at the first mark is in none of them.
    return text + " = " + std::to_string(held) + " held";
}

std::string AutoplayLedger::line(int stage) const {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    std::string text = "economy at stage " + std::to_string(stage) + ": " +
                       currencyText("gold", _gold, Commons::getCurrentGold()) + "; " +
                       currencyText("gems", _gems, Commons::getCurrentGem()) + "; chests " +
                       std::to_string(_chests[0]) + "/" + std::to_string(_chests[1]) + "/" +
                       std::to_string(_chests[2]) + " bought, " + std::to_string(_heldChestsOpened) +
                       " held opened; ";
    int owned = 0;
    std::string wearing;
    std::string tops;
    for (int kind = 0; kind < kEquipmentTypeCount; ++kind) {
        const auto type = static_cast<EquipmentType>(kind);
        int top = 0;
        for (const auto& entry : equipment->getListItem(type)) {
            const engine::ValueMap state = equipment->getEquipmentSaveData(entry.first, type);
            // An empty saved state means the item is not owned, so it counts neither as an item
            // nor towards the top grade.
            if (state.empty()) continue;
            ++owned;
            top = std::max(top, stateOf(state, "grade"));
        }
        const std::string id = equipment->getCurrentEquipItem(type);
        const engine::ValueMap state = equipment->getEquipmentSaveData(id, type);
        wearing += " " + id + " " + std::to_string(stateOf(state, "grade")) + "/" +
                   std::to_string(stateOf(state, "level"));
        tops += " " + std::to_string(top);
    }
    return text + std::to_string(owned) + " items; wearing" + wearing + "; top grades" + tops + "; popups " +
           std::to_string(_popupsOpened) + " opened " + std::to_string(_popupsClosed) + " closed";
}
