// Typed reads and writes of the save store, the slot defaults and the quirks of missing slots.
#include <clocale>
#include <cstring>
#include <limits>
#include <locale>

#include "SaveStoreFixture.h"

namespace {

// The two literals join into one string with no break between them. The test compares it with the
// stored text character by character, so the order of the items and fields and the lack of spaces
// all count.
const char* const kStartingEquipment =
    R"([{"bow_01":{"duplicate":0,"grade":0,"level":0}},{"hat_01":{"duplicate":0,"grade":0,"level":0}},)"
    R"({"armor_01":{"duplicate":0,"grade":0,"level":0}},{"arrow_01":{"duplicate":0,"grade":0,"level":0}}])";

// Turns a key into a plain int, which selects the overloads that take a bare slot number. For text
// and bytes these follow other rules than the keyed ones: getString by number never fills in the
// slot's default.
int slot(SaveKey key) {
    return static_cast<int>(key);
}

}  // namespace

using SaveManagerTest = SaveStoreFixture;

TEST_F(SaveManagerTest, FirstRunWritesTheSlotDefaults) {
    save().init();
    EXPECT_FALSE(save().databaseExistedBefore());
    EXPECT_TRUE(std::filesystem::exists(path("data.db")));

    EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 5000);
    EXPECT_EQ(save().getInt(SaveKey::GEM, 0), 50);
    const std::pair<SaveKey, int> numbers[] = {{SaveKey::DAILY_REWARD_DAY, 0},
                                               {SaveKey::LATEST_STAGE, 0},
                                               {SaveKey::PLAYER_EXP, 0},
                                               {SaveKey::PLAYER_LEVEL, 1},
                                               {SaveKey::SKILL_POINTS, 1}};
    // -7 is none of the expected values, so a counter whose row was never written would show up as
    // -7 on this first read.
    for (const auto& [key, expected] : numbers) {
        EXPECT_EQ(save().getInt(key, -7), expected) << slot(key);
    }
    const std::pair<SaveKey, const char*> texts[] = {{SaveKey::EQUIPPED_BOW, "bow_01"},
                                                     {SaveKey::EQUIPPED_HAT, "hat_01"},
                                                     {SaveKey::EQUIPPED_ARMOR, "armor_01"},
                                                     {SaveKey::EQUIPPED_ARROW, "arrow_01"},
                                                     {SaveKey::OWNED_EQUIPMENT, kStartingEquipment},
                                                     {SaveKey::SKILL_LEVELS, "[0,-1,-1,0,-1,-1,0,-1,-1,-1]"}};
    for (const auto& [key, expected] : texts) {
        // Read with the plain slot form, so the stored row is seen, not a default filled in on read.
        EXPECT_EQ(save().getString(slot(key), ""), expected) << slot(key);
    }
    // Slots without a default have no row, and reading them does not create one.
    for (SaveKey key : {SaveKey::SUPPORT_ITEMS, SaveKey::LAST_DAILY_REWARD_TIME, SaveKey::CHESTS,
                        SaveKey::PLAY_COUNT, SaveKey::TUTORIAL_STEP}) {
        EXPECT_FALSE(hasRow(slot(key))) << slot(key);
    }
    // The caller's 0 comes back because the slot has no default of its own; the row check that
    // follows proves the read left nothing behind.
    EXPECT_EQ(save().getInt(SaveKey::TUTORIAL_STEP, 0), 0);
    EXPECT_FALSE(hasRow(slot(SaveKey::TUTORIAL_STEP)));

    // The second init finds the file the first one made, so the flag turns true and the balance
    // comes from the stored row.
    save().close();
    save().init();
    EXPECT_TRUE(save().databaseExistedBefore());
    EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 5000);
}

TEST_F(SaveManagerTest, ValuesRoundTripAndSurviveReopening) {
    save().init();
    // Each line holds single and double quotes, a semicolon, a two-byte UTF-8 character and a
    // newline, which would break a value pasted into SQL text. The 600 lines come to 12490 bytes:
    // 600 times 18 fixed bytes plus 1690 digits.
    const std::string longText = [] {
        std::string text;
        for (int i = 0; i < 600; ++i) text += "it's \"item\" #" + std::to_string(i) + " \xC3\xA9;\n";
        return text;
    }();
    ASSERT_GT(longText.size(), 8000u);
    // Zero bytes at the start, in the middle and at the end show that the length is kept; code
    // that stops at a terminator would lose data. 39 is the single quote in ASCII.
    const std::vector<uint8_t> bytes = {0, 1, 0, 255, 39, 0};
    // The repeated 3 and the two int limits check that a list keeps its order, its duplicates and
    // the full range.
    const std::vector<int> list = {3, -2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                   3};

    save().setInt(SaveKey::GOLD, 1234);
    // Doubles are kept to two decimals, so 1.239 reads back as 1.24, and as 1 through getInt.
    save().setDouble(SaveKey::PLAYER_EXP, 1.239);
    save().setDouble(SaveKey::LATEST_STAGE, -7.5);
    save().setBool(SaveKey::RESERVED_20, true);
    save().setString(SaveKey::SUPPORT_ITEMS, "{\"owner\":\"Quinn's\"}");
    save().setString(SaveKey::NOTIFICATION_REWARDS, longText);
    // An empty text is a stored value, not a missing one: the later read must give "" and not its
    // "<missing>" fallback.
    save().setString(40, "");
    save().setData(SaveKey::RESERVED_26, bytes);
    save().setIntVec(SaveKey::FIRST_DEATH_STAGES, list);
    // -2 is already in the list, and addInt still appends it. The list grows from five entries to
    // six, while getIntSet folds the repeats of 3 and -2 and gives four.
    save().addInt(SaveKey::FIRST_DEATH_STAGES, -2);

    // The close at the end of the first pass makes the second one read from disk. No init comes in
    // between, so the getters must open the store again by themselves.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same connection" : "after reopening");
        EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 1234);
        EXPECT_DOUBLE_EQ(save().getDouble(SaveKey::PLAYER_EXP, 0), 1.24);
        EXPECT_EQ(save().getInt(SaveKey::PLAYER_EXP, 0), 1);
        EXPECT_EQ(save().getInt(SaveKey::LATEST_STAGE, 0), -7);  // towards zero
        EXPECT_TRUE(save().getBool(SaveKey::RESERVED_20, false));
        EXPECT_EQ(save().getString(SaveKey::SUPPORT_ITEMS, ""), "{\"owner\":\"Quinn's\"}");
        EXPECT_EQ(save().getString(SaveKey::NOTIFICATION_REWARDS, ""), longText);
        EXPECT_EQ(save().getString(40, "<missing>"), "");
        EXPECT_EQ(save().getData(SaveKey::RESERVED_26), bytes);
        std::vector<int> expected = list;
        expected.push_back(-2);
        EXPECT_EQ(save().getIntVec(SaveKey::FIRST_DEATH_STAGES), expected);
        EXPECT_EQ(save().getIntSet(SaveKey::FIRST_DEATH_STAGES),
                  (std::set<int>{std::numeric_limits<int>::min(), -2, 3, std::numeric_limits<int>::max()}));
        save().close();
    }
}

TEST_F(SaveManagerTest, IntegerListsAreLittleEndianWords) {
    save().init();
    // Pins the stored layout: four bytes for each number, lowest byte first, negatives in two's
    // complement. With another byte order, lists already saved would read as other numbers; the
    // bytes 1, 0, 0, 0 would become 16777216.
    save().setIntVec(SaveKey::FIRST_DEATH_STAGES, {1, -2, 0x01020304});
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1};
    EXPECT_EQ(save().getData(slot(SaveKey::FIRST_DEATH_STAGES)), expected);
}

TEST_F(SaveManagerTest, DeletedRowsFollowTheDefaultRules) {
    save().init();
    // A counter: the first read gives the caller's default and writes the slot's own.
    ASSERT_TRUE(save().execSql("DELETE FROM DATA WHERE KEY=12;"));
    // The same call gives two results, so the order matters: the first read finds no row, returns
    // the caller's 0 and stores the default 1, which the second read then finds.
    EXPECT_EQ(save().getInt(SaveKey::PLAYER_LEVEL, 0), 0);
    EXPECT_EQ(save().getInt(SaveKey::PLAYER_LEVEL, 0), 1);

    // A balance: reads as its default at once, and is stored.
    ASSERT_TRUE(save().execSql("DELETE FROM DATA WHERE KEY=0;"));
    EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 5000);
    EXPECT_TRUE(hasRow(0));

    // A text with a default returns it; one without returns the caller's and stays missing.
    ASSERT_TRUE(save().execSql("DELETE FROM DATA WHERE KEY=3;"));
    EXPECT_EQ(save().getString(SaveKey::EQUIPPED_BOW, ""), "bow_01");
    EXPECT_TRUE(hasRow(3));
    EXPECT_EQ(save().getString(SaveKey::CHESTS, "{}"), "{}");
    EXPECT_FALSE(hasRow(slot(SaveKey::CHESTS)));

    // The plain slot form skips defaults.
    ASSERT_TRUE(save().execSql("DELETE FROM DATA WHERE KEY=4;"));
    EXPECT_EQ(save().getString(4, "none"), "none");
    EXPECT_FALSE(hasRow(4));

    // Bytes: the keyed form gives empty data and writes nothing; the plain form stores an empty blob.
    EXPECT_TRUE(save().getData(SaveKey::RESERVED_26).empty());
    // This check has to come before the plain read below, which creates the row.
    EXPECT_FALSE(hasRow(26));
    EXPECT_TRUE(save().getData(26).empty());
    EXPECT_TRUE(hasRow(26));
    EXPECT_TRUE(save().getIntVec(SaveKey::FIRST_DEATH_STAGES).empty());
}

TEST_F(SaveManagerTest, BlobsAboveTheBufferReadAsEmptyAndAreKept) {
    save().init();
    struct Case {
        size_t size;
        bool readable;
    };
    // The limit itself is still readable: 131072 bytes come back whole, 131073 come back as empty.
    for (const Case& c :
         {Case{SaveManager::kBlobBufferSize, true}, Case{SaveManager::kBlobBufferSize + 1, false}}) {
        std::vector<uint8_t> bytes(c.size);
        // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, so
        // shifted or cut data would not compare equal.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
        save().setData(SaveKey::RESERVED_20, bytes);
        EXPECT_EQ(save().getData(SaveKey::RESERVED_20), c.readable ? bytes : std::vector<uint8_t>())
            << c.size;
    }
    // An over-long list likewise reads as empty rather than a truncated list.
    save().setIntVec(SaveKey::FIRST_DEATH_STAGES, std::vector<int>(SaveManager::kBlobBufferSize / 4 + 1, 9));
    // The list has 32769 numbers, or 131076 bytes, just one number over the limit.
    EXPECT_TRUE(save().getIntVec(SaveKey::FIRST_DEATH_STAGES).empty());

    // Reads never write: the plain slot form, the keyed form of a slot with a default and the list
    // read all leave an over-long value as it was.
    const std::string big(SaveManager::kBlobBufferSize + 10, 'q');
    save().setData(30, std::vector<uint8_t>(big.begin(), big.end()));
    save().setString(SaveKey::OWNED_EQUIPMENT, big);
    // The order of these first over-long reads is also the order of the log lines expected at the
    // end: slots 20, 21, 30, then 9.
    EXPECT_TRUE(save().getData(30).empty());
    EXPECT_TRUE(save().getData(SaveKey::OWNED_EQUIPMENT).empty());
    EXPECT_TRUE(save().getIntVec(SaveKey::OWNED_EQUIPMENT).empty());
    save().close();
    // getString is not bound by the blob limit, so it can show that all 131082 bytes are still
    // stored.
    EXPECT_EQ(save().getString(30, "").size(), big.size());
    // Read by slot number, so that the slot's default cannot stand in for a lost value.
    EXPECT_EQ(save().getString(slot(SaveKey::OWNED_EQUIPMENT), ""), big);
    EXPECT_EQ(save().getString(slot(SaveKey::RESERVED_20), "").size(), SaveManager::kBlobBufferSize + 1);
    // Each slot is named once in the log, however often it is read.
    EXPECT_EQ(logLines,
              (std::vector<std::string>{
                  "SAVE: slot 20 (RESERVED_20) holds 131073 bytes, more than a read takes (131072); "
                  "it reads as empty and is kept",
                  "SAVE: slot 21 (FIRST_DEATH_STAGES) holds 131076 bytes, more than a read takes "
                  "(131072); it reads as empty and is kept",
                  "SAVE: slot 30 holds 131082 bytes, more than a read takes (131072); it reads as "
                  "empty and is kept",
                  "SAVE: slot 9 (OWNED_EQUIPMENT) holds 131082 bytes, more than a read takes "
                  "(131072); it reads as empty and is kept"}));
}

TEST_F(SaveManagerTest, ResetSaveRestoresDefaultsAndKeepsProgressWithout) {
    save().init();
    // Every value set here differs from the slot's default or from the fallback used below, so a
    // restored slot and a kept one can be told apart.
    save().setInt(SaveKey::GOLD, 12);
    save().setInt(SaveKey::PLAYER_LEVEL, 9);
    save().setString(SaveKey::EQUIPPED_BOW, "bow_07");
    save().setInt(SaveKey::TUTORIAL_STEP, 5);
    save().setString(SaveKey::CHESTS, "{\"chest_gold\":2}");
    save().setInt(SaveKey::PLAY_COUNT, 33);

    save().ResetSave();

    EXPECT_EQ(save().getInt(SaveKey::GOLD, 0), 5000);
    EXPECT_EQ(save().getInt(SaveKey::PLAYER_LEVEL, 0), 1);
    EXPECT_EQ(save().getString(SaveKey::EQUIPPED_BOW, ""), "bow_01");
    // The reset leaves alone the slots that have no default: the tutorial step, the chests and the
    // play count keep what was set above.
    EXPECT_EQ(save().getInt(SaveKey::TUTORIAL_STEP, 0), 5);
    EXPECT_EQ(save().getString(SaveKey::CHESTS, ""), "{\"chest_gold\":2}");
    EXPECT_EQ(save().getInt(SaveKey::PLAY_COUNT, 0), 33);
}

TEST_F(SaveManagerTest, GetBoolIsTrueOnlyForOne) {
    save().init();
    // The stored number is rounded to two decimals before it is compared with 1, so 1.004 becomes
    // 1.00 and counts as true, while 2 and -1 are false.
    const std::pair<double, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {1.004, true}};
    for (const auto& [stored, expected] : cases) {
        save().setDouble(SaveKey::RESERVED_20, stored);
        // The fallback is the opposite of the expected result, so a read that missed the row would
        // fail the check.
        EXPECT_EQ(save().getBool(SaveKey::RESERVED_20, !expected), expected) << stored;
    }
    // A missing slot gives the caller's default.
    EXPECT_TRUE(save().getBool(SaveKey::TUTORIAL_STEP, true));
    EXPECT_FALSE(save().getBool(SaveKey::TUTORIAL_STEP, false));
}

// Under such a locale the C library's number functions write 1234.57 as "1234,57" and stop parsing
// "1234.57" at the point, giving 1234. The stored numbers must not depend on that.
TEST_F(SaveManagerTest, DecimalCommaLocaleDoesNotChangeNumbers) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string restore = previous != nullptr ? previous : "C";
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "vi_VN.UTF-8", "vi_VN.utf8", "fr_FR.UTF-8"}) {
        // A name that is not installed gives null and leaves the locale as it was, so the loop
        // stops at the first one that took effect, and the skip below has nothing to restore.
        if ((found = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
    }
    if (found == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    // Runs after the switch, so the defaults too are written under the decimal comma.
    save().init();
    save().setDouble(SaveKey::PLAYER_EXP, 1234.567);
    save().setInt(SaveKey::GOLD, 4321);
    // Both values are read while the comma locale is still active; only then is the old locale put
    // back, ahead of the checks.
    const double exp = save().getDouble(SaveKey::PLAYER_EXP, 0);
    const int gold = save().getInt(SaveKey::GOLD, 0);
    std::setlocale(LC_NUMERIC, restore.c_str());
    EXPECT_DOUBLE_EQ(exp, 1234.57);
    EXPECT_EQ(gold, 4321);
}
