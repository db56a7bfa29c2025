// The autoplay's account book: gold and gems earned in battle and received from packs, what they
// went on (levels, grade-ups, chests, support items, packs, and in battle arrows, revives and
// items), the chests bought, and the report line `--economy` prints at the stages that close a band.
#pragma once

#include <string>

// What a change of the wallet was for.
enum class AutoplaySpend { LEVELS, GRADES, CHESTS, ITEMS, PACKS, BATTLE };
constexpr int kAutoplaySpendCount = 6;

class AutoplayLedger {
public:
    // The stages that close a band of the report.
    static constexpr int kReportStages[] = {20, 50, 100, 150, 200};

    struct Currency {
        long long earned = 0;     // picked up in battles (drops and the win's gem)
        long long fromPacks = 0;  // received from packs bought in the shop
        long long spent[kAutoplaySpendCount] = {};
        long long totalSpent() const;
    };

    // The wallet as it stands now is the reference for the next record.
    void mark();
    // The wallet's change since the last mark (or record) goes to `what`: a loss is spent on it, a
    // gain (a pack's contents) is received from packs. The wallet now becomes the reference.
    void record(AutoplaySpend what);
    // A battle's pick-up, as the battle counted it; what else the wallet lost meanwhile is battle
    // spending (arrows, revives, items bought in battle). Marks the wallet.
    void recordBattle(int goldEarned, int gemsEarned);
    // A chest bought (its band: 0 bronze, 1 silver, 2 gold), or a held one (from a pack) opened.
    void countChest(int band);
    void countHeldChestOpened() { ++_heldChestsOpened; }
    // A popup the shopping opened, and one it closed.
    void countPopupOpened() { ++_popupsOpened; }
    void countPopupClosed() { ++_popupsClosed; }

    const Currency& gold() const { return _gold; }
    const Currency& gems() const { return _gems; }
    int chestsBought(int band) const;
    int heldChestsOpened() const { return _heldChestsOpened; }
    int popupsOpened() const { return _popupsOpened; }
    int popupsClosed() const { return _popupsClosed; }

    // "economy at stage 20: gold +1886 battles +0 packs -4210 levels -500 grades -1200 chests
    // -0 items -0 packs -310 battle = 676 held; gems ...; chests 2/0/0 bought, 0 held opened;
    // 6 items; wearing bow_01 1/4 hat_01 0/10 armor_01 0/10 arrow_01 1/0; top grades 1 0 0 1;
    // popups 0 opened 0 closed": the account since the run began, the items owned, the equipped
    // items' grade/level and each kind's best grade as they stand.
    std::string line(int stage) const;
    static bool isReportStage(int stage);

private:
    static std::string currencyText(const char* name, const Currency& c, int held);

    Currency _gold;
    Currency _gems;
    int _markGold = 0;
    int _markGems = 0;
    int _chests[3] = {};
    int _heldChestsOpened = 0;
    int _popupsOpened = 0;
    int _popupsClosed = 0;
};
