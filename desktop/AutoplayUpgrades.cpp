/*
 * Turns gold, gems and skill points into upgrades, one purchase at a time. spend first runs the
 * equipment loop, then the skill loop; both append to the same text, which becomes the log note.
 * Each loop asks the managers for the current state again before every choice, because a purchase
 * changes both the levels and what is left to spend. Only equipment purchases reach the ledger.
 */
#include "desktop/AutoplayUpgrades.h"

#include <limits>

#include "desktop/AutoplayLedger.h"
#include "game/app/Commons.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"

namespace {

// How much a level of each kind is worth to a player who wins by damage: the bow and the arrows
// carry the attack, armour the hit points. A dearer level of a worthier kind can still come first.
constexpr float kKindWorth[kEquipmentTypeCount] = {1.3f, 1.0f, 1.1f, 1.2f};

// How much a point in each skill is worth, in SkillTreeType order.
constexpr float kSkillWorth[kSkillTreeTypeCount] = {
    2.0f,   // BONUS_EXP
    3.0f,   // BONUS_GOLD
    4.0f,   // BONUS_ARROW
    10.0f,  // BONUS_ATK
    6.0f,   // BONUS_CRIT
    5.0f,   // BONUS_CRIT_DAMAGE
    8.0f,   // BONUS_HP
    5.0f,   // BONUS_DEF
    3.0f,   // BONUS_BLOCK
    5.0f,   // BONUS_PENETRATE
};
// Levels per skill on the skill screen.
constexpr int kSkillTop = 20;

void note(std::string& bought, const std::string& what) {
    if (!bought.empty()) bought += ", ";
    bought += what;
}

// A level of -1 stands for a skill still locked, 0 for one that is open but not yet raised.
int levelOf(SkillTreeType skill) {
    return SkillManager::getInstance()->getCurrentLevelOfSkill(skill);
}

}  // namespace

std::string AutoplayUpgrades::spend(AutoplayLedger* ledger) {
    std::string bought;
    upgradeEquipment(bought, ledger);
    spendSkillPoints(bought);
    return bought;
}

// Each pass compares all equipment kinds afresh and buys only the best one. The loop ends when
// nothing qualifies, when a purchase is refused or at kMostUpgrades.
int AutoplayUpgrades::upgradeEquipment(std::string& bought, AutoplayLedger* ledger, int holdAbove) {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    int made = 0;
    for (; made < kMostUpgrades; ++made) {
        int bestKind = -1;
        bool bestIsLevel = true;
        float bestCost = std::numeric_limits<float>::max();
        for (int kind = 0; kind < kEquipmentTypeCount; ++kind) {
            const auto type = static_cast<EquipmentType>(kind);
            const std::string id = equipment->getCurrentEquipItem(type);
            if (id.empty() || !equipment->canUpgradeEquipment(id, type)) continue;
            const EquipmentUpgradeInfo info = equipment->getEquipmentUpgradeInfo(id, type);
            const engine::ValueMap state = equipment->getEquipmentSaveData(id, type);
            const auto grade = state.find("grade");
            // The limit itself still passes: with holdAbove 2, a grade 2 item is upgraded and a
            // grade 3 item waits. A negative value turns the check off.
            if (holdAbove >= 0 && grade != state.end() && grade->second.asInt() > holdAbove) continue;
            const auto level = state.find("level");
            // Levels come first; only at kMaxLevel is the grade price used. An item with no saved
            // level counts as below the top.
            const bool levelUp = level == state.end() || level->second.asInt() < EquipmentManager::kMaxLevel;
            const int price = levelUp ? info.levelPrice : info.gradePrice;
            if (info.currency == 0) {
                // Tests what would remain, not what is there: with 1000 gold a price of 700 leaves
                // the 300 to keep and passes, 701 does not.
                if (Commons::getCurrentGold() - price < kGoldKept) continue;
            } else if (Commons::getCurrentGem() - price < kGemsKept) {
                continue;
            }
            // A gem is worth about a hundred gold to this player.
            const float cost =
                static_cast<float>(info.currency == 0 ? price : price * 100) / kKindWorth[kind];
            if (cost < bestCost) {
                bestCost = cost;
                bestKind = kind;
                bestIsLevel = levelUp;
            }
        }
        if (bestKind < 0) break;
        const auto type = static_cast<EquipmentType>(bestKind);
        const std::string id = equipment->getCurrentEquipItem(type);
        // The mark has to come before the purchase and the record after it, so that the two
        // enclose just this one upgrade.
        if (ledger != nullptr) ledger->mark();
        // Ends the loop rather than trying again, since a refused item would be the likely choice
        // of the next pass too.
        if (equipment->upgradeEquipment(id, type) != "success") break;
        if (ledger != nullptr) ledger->record(bestIsLevel ? AutoplaySpend::LEVELS : AutoplaySpend::GRADES);
        // Read again after the purchase, so the note names the new grade and level.
        const engine::ValueMap state = equipment->getEquipmentSaveData(id, type);
        auto grade = state.find("grade");
        auto level = state.find("level");
        note(bought, id + " to grade " + std::to_string(grade != state.end() ? grade->second.asInt() : 0) +
                         " level " + std::to_string(level != state.end() ? level->second.asInt() : 0));
    }
    return made;
}

// Writes `skill` only when it returns true. The weight is divided by level + 1, which spreads the
// points: BONUS_ATK is worth 10 at level 0 but 5 at level 1, so BONUS_HP with 8 then goes ahead of
// it. On a tie the earlier skill wins.
bool AutoplayUpgrades::nextSkill(SkillTreeType& skill) {
    float best = 0.0f;
    bool found = false;
    for (int i = 0; i < kSkillTreeTypeCount; ++i) {
        const auto type = static_cast<SkillTreeType>(i);
        const int level = levelOf(type);
        if (level < 0 || level >= kSkillTop) continue;
        const float worth = kSkillWorth[i] / static_cast<float>(level + 1);
        if (worth > best) {
            best = worth;
            skill = type;
            found = true;
        }
    }
    return found;
}

int AutoplayUpgrades::spendSkillPoints(std::string& bought) {
    SaveManager* save = SaveManager::_singleton;
    SkillManager* skills = SkillManager::getInstance();
    int points = save->getInt(SaveKey::SKILL_POINTS, 0);
    int spent = 0;
    SkillTreeType skill = SkillTreeType::BONUS_ATK;
    while (points >= 1 && nextSkill(skill)) {
        // As the skill screen levels a skill: the first raise opens the next skill of the branch.
        const int next = static_cast<int>(skill) + 1;
        // Runs before the skill itself is raised, while its level still reads 0. BONUS_BLOCK is
        // left out because BONUS_PENETRATE has its own condition further down.
        if (levelOf(skill) == 0 && skill != SkillTreeType::BONUS_BLOCK && next < kSkillTreeTypeCount &&
            levelOf(static_cast<SkillTreeType>(next)) == -1) {
            skills->upgradeSkill(static_cast<SkillTreeType>(next));
        }
        // A refused raise leaves the loop before a point is taken off.
        if (!skills->upgradeSkill(skill)) break;
        // BONUS_PENETRATE opens once all three of these skills have been raised. Like the
        // unlocking above, this takes no point: each pass costs one, however many skills it
        // touches.
        if (levelOf(SkillTreeType::BONUS_BLOCK) > 0 && levelOf(SkillTreeType::BONUS_ARROW) > 0 &&
            levelOf(SkillTreeType::BONUS_CRIT_DAMAGE) > 0 && levelOf(SkillTreeType::BONUS_PENETRATE) == -1) {
            skills->upgradeSkill(SkillTreeType::BONUS_PENETRATE);
        }
        --points;
        ++spent;
        // Stored after every raise, so the saved points keep step with the skill levels.
        save->setInt(SaveKey::SKILL_POINTS, points);
        note(bought, enum_to_string(skill) + " to " + std::to_string(levelOf(skill)));
    }
    return spent;
}
