// A JSON save slot that does not read says which slot it is, both when the text does not parse and
// when it parses to the wrong shape, so a support engineer knows where to look.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MetaFixture.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/ShopManager.h"
#include "game/meta/SkillManager.h"
#include "game/stage/LevelManager.h"

namespace {

using SavedJsonWarningsTest = MetaFixture;

// Each case pairs a slot and a damaged text with the call that reads that slot. The loop plants
// the text, clears the log, runs the reader and requires at least one line, with the slot's name
// in every line it logged.
TEST_F(SavedJsonWarningsTest, EveryWarningNamesItsSlot) {
    useRealAssets();
    struct Case {
        SaveKey key;
        const char* text;
        std::function<void()> read;
    };
    const auto equipment = [] { EquipmentManager::getInstance()->init(); };
    const auto inventory = [] { InventoryManager::getInstance()->init(); };
    const auto skills = [] { SkillManager::getInstance()->init(); };
    // The list of death stages is read by asking about a stage, here 5, where the other cases use
    // init.
    const auto deaths = [] { LevelManager::getInstance()->checkFirstDie(5); };
    const auto shop = [] { ShopManager::getInstance()->init(); };
    const Case cases[] = {
        {SaveKey::OWNED_EQUIPMENT, "[{\"bow_01\":", equipment},
        {SaveKey::OWNED_EQUIPMENT, "7", equipment},
        {SaveKey::SUPPORT_ITEMS, "{\"item_heal1\" 2}", inventory},
        {SaveKey::SUPPORT_ITEMS, "[1]", inventory},
        {SaveKey::CHESTS, "{", inventory},
        {SaveKey::CHESTS, "\"chest\"", inventory},
        {SaveKey::SKILL_LEVELS, "[0,-1,", skills},
        {SaveKey::SKILL_LEVELS, "{}", skills},
        {SaveKey::FIRST_DEATH_STAGES, "[1,2", deaths},
        {SaveKey::BOUGHT_PROMOS, "{\"promo_1\": tru", shop},
        {SaveKey::BOUGHT_PROMOS, "[\"promo_1\"]", shop},
    };
    for (const Case& c : cases) {
        const std::string slot = SaveManager::slotName(c.key);
        SCOPED_TRACE(slot + " holding " + c.text);
        // The inventory's init reads both slots, so damage left by an earlier case would add a
        // warning that names the wrong slot. Both are mended first, and the case's own text goes
        // in afterwards.
        save().setString(SaveKey::SUPPORT_ITEMS, "{}");
        save().setString(SaveKey::CHESTS, "{}");
        save().setString(c.key, c.text);
        // Clearing comes last before the read, so only the reader's lines are judged.
        logLines.clear();
        c.read();
        // Without this check a reader that logs nothing would pass, since the loop below would
        // have no line to look at.
        ASSERT_FALSE(logLines.empty());
        for (const std::string& line : logLines) EXPECT_NE(line.find(slot), std::string::npos) << line;
    }
}

}  // namespace
