// Content that breaks a stage, one case a row: a map that does not load or holds no battle, an
// unknown enemy, a skeleton that is not there, a broken battle screen, wrong types and absurd
// numbers in the configs. The start-up check names the file and field of the first fault; a battle
// that cannot be built says so (a line naming the file, a message on screen) and goes back to the
// menu with nothing lost; a fault in content the battle does not use leaves it playable.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/app/ConfigCheck.h"
#include "game/app/JSONParser.h"
#include "game/app/LanguageManager.h"
#include "game/app/Loading.h"
#include "game/enemies/EnemyManager.h"
#include "game/screens/Toast.h"
#include "game/stage/LevelManager.h"
#include "platform/engine/support/ScratchFolder.h"
#include "platform/ui/UIPackage.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace battle_layer {
namespace {

// A stage map like the game's first: the player and the ground, then one wave of one recruit.
std::string stageMap(
    const std::string& mapAttributes = "width=\"80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"",
    const std::string& stageObjects = "<object name=\"player\" x=\"260\" y=\"540\"><point/></object>",
    const std::string& waves =
        "<objectgroup name=\"wave 1\"><object name=\"goblin_recruit\" "
        "x=\"760\" y=\"540\"><point/></object></objectgroup>",
    const std::string& properties = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map orientation=\"orthogonal\" " + mapAttributes +
           ">" + properties + "<objectgroup name=\"stage\">" + stageObjects +
           "<object name=\"ground\" x=\"0\" y=\"680\" width=\"1280\" height=\"40\"><properties>"
           "<property name=\"size\" value=\"[1280, 40]\"/></properties></object></objectgroup>" +
           waves + "</map>\n";
}

// The game's own configuration file with one member set to `text` (JSON, written as it stands, so
// numbers past what JSON reads, such as 1e400, stay in the file).
std::string patched(const std::string& file, const std::vector<std::string>& path, const std::string& text) {
    engine::Value root = JSONParser::valueFromFile(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/" + file);
    engine::Value* at = &root;
    for (const std::string& key : path) at = &at->asValueMap()[key];
    *at = engine::Value("@@here@@");
    std::string written = JSONParser::toString(root);
    const std::string marker = "\"@@here@@\"";
    written.replace(written.find(marker), marker.size(), text);
    return written;
}

struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // written over the game's own
    const char* named;   // what the warning says: file first, then the field or the fault
    bool atStartUp;      // the start-up check names it
    bool battleBuilds;   // a fault the battle does not meet leaves it playable
    bool noMap = false;  // the stage's map does not load at all
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"the map does not load",
         {},
         "configs/stage/1.tmx: does not load as a stage map",
         false,
         false,
         true},
        {"the map is not XML",
         {{"configs/stage/1.tmx", "<map width=\"80\""}},
         "configs/stage/1.tmx: does not load as a stage map",
         false,
         false},
        {"the map has no object group",
         {{"configs/stage/1.tmx", "<map width=\"80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"/>"}},
         "configs/stage/1.tmx: has no object group",
         false,
         false},
        {"the map has no player",
         {{"configs/stage/1.tmx",
           stageMap("width=\"80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"", "")}},
         "configs/stage/1.tmx: has no player in its first object group 'stage'",
         false,
         false},
        {"the map has two players",
         {{"configs/stage/1.tmx", stageMap("width=\"80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"",
                                           "<object name=\"player\" x=\"260\" y=\"540\"/><object "
                                           "name=\"player\" x=\"300\" y=\"540\"/>")}},
         "configs/stage/1.tmx: has 2 players",
         false,
         false},
        {"a negative map size",
         {{"configs/stage/1.tmx",
           stageMap("width=\"-80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"")}},
         "configs/stage/1.tmx: has a size of -80x45 tiles",
         false,
         false},
        {"no tile size",
         {{"configs/stage/1.tmx", stageMap("width=\"80\" height=\"45\"")}},
         "configs/stage/1.tmx: has a size of 80x45 tiles of 0x0 pixels",
         false,
         false},
        {"a map of 1e30 tiles",
         {{"configs/stage/1.tmx",
           stageMap("width=\"1e30\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"")}},
         "configs/stage/1.tmx: has a size of 1e+30x45 tiles",
         false,
         false},
        {"the player at x = 1e400",
         {{"configs/stage/1.tmx", stageMap("width=\"80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"",
                                           "<object name=\"player\" x=\"260\" "
                                           "y=\"540\"><properties><property name=\"x\" value=\"1e400\"/>"
                                           "</properties></object>")}},
         "configs/stage/1.tmx: object 'player' of group 'stage' stands at (inf, 180)",
         false,
         false},
        {"an enemy far off the field",
         {{"configs/stage/1.tmx", stageMap("width=\"80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"",
                                           "<object name=\"player\" x=\"260\" y=\"540\"/>",
                                           "<objectgroup name=\"wave 1\"><object name=\"goblin_recruit\" "
                                           "x=\"99999999\" y=\"540\"/></objectgroup>")}},
         "configs/stage/1.tmx: object 'goblin_recruit' of group 'wave 1' stands at (1e+08, 180)",
         false,
         false},
        // The map's own count of its waves is a note for its makers: the battle plays the groups it has.
        {"a map that says it has 2^31 - 1 waves",
         {{"configs/stage/1.tmx",
           stageMap("width=\"80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"",
                    "<object name=\"player\" x=\"260\" y=\"540\"/>",
                    "<objectgroup name=\"wave 1\"><object name=\"goblin_recruit\" x=\"760\" "
                    "y=\"540\"/></objectgroup>",
                    "<properties><property name=\"waves\" value=\"2147483647\"/></properties>")}},
         "",
         false,
         true},
        {"an unknown enemy",
         {{"configs/stage/1.tmx", stageMap("width=\"80\" height=\"45\" tilewidth=\"16\" tileheight=\"16\"",
                                           "<object name=\"player\" x=\"260\" y=\"540\"/>",
                                           "<objectgroup name=\"wave 1\"><object name=\"dragon_king\" "
                                           "x=\"760\" y=\"540\"/></objectgroup>")}},
         "configs/stage/1.tmx: wave 1 names the enemy 'dragon_king', which configs/enemies.json does not "
         "hold",
         false,
         false},
        {"an enemy whose skeleton is missing",
         {{"configs/enemies.json",
           patched("configs/enemies.json", {"goblin_recruit", "animation", "name"}, "\"ghost\"")}},
         "configs/enemies.json: goblin_recruit.animation.name names the skeleton 'ghost', which is not in "
         "anims/",
         true,
         false},
        {"an enemy's hit points as a text",
         {{"configs/enemies.json", patched("configs/enemies.json", {"goblin_recruit", "hp"}, "\"ten\"")}},
         "configs/enemies.json: goblin_recruit.hp must be a number from 0 to 1e+06, not \"ten\"",
         true,
         false},
        {"an enemy's hit points of 1e400",
         {{"configs/enemies.json", patched("configs/enemies.json", {"goblin_recruit", "hp"}, "1e400")}},
         "configs/enemies.json: goblin_recruit.hp must be a number from 0 to 1e+06, not null",
         true,
         false},
        {"the player's skeleton is missing",
         {{"configs/character.json",
           patched("configs/character.json", {"default", "animation", "name"}, "\"nobody\"")}},
         "configs/character.json: default.animation.name names the skeleton 'nobody'",
         true,
         false},
        {"a broken battle screen",
         {{"UI/IngameScreen/package.json", "{\"name\": \"IngameScreen\", \"items\": "}},
         "UI/IngameScreen: the package holds no battle screen \"InGame\"",
         false,
         false},
        {"the worn bow's attack as a text",
         {{"configs/bows.json", patched("configs/bows.json", {"config", "bow_01", "atk"}, "\"ten\"")}},
         "configs/bows.json: config.bow_01.atk must be a number from 0 to 1e+06, not \"ten\"",
         true,
         false},
        {"the worn bow shoots 2^31 - 1 arrows at once",
         {{"configs/bows.json",
           patched("configs/bows.json", {"config", "bow_01", "multiple_shot"}, "2147483647")}},
         "configs/bows.json: config.bow_01.multiple_shot must be a whole number from 1 to 16, not 2147483647",
         true,
         false},
        {"the worn arrow's shape as a text",
         {{"configs/arrows.json",
           patched("configs/arrows.json", {"config", "arrow_01", "bullet_shape"}, "\"long\"")}},
         "configs/arrows.json: config.arrow_01.bullet_shape must be a list of at least 3 [x, y] points",
         true,
         false},
        {"the ground's size of no size",
         {{"configs/stage_objects.json",
           patched("configs/stage_objects.json", {"ground", "size"}, "[0, -5]")}},
         "configs/stage_objects.json: ground.size[0] must be a number from 0.001 to 100000, not 0",
         true,
         false},
        // Faults the first battle does not meet: named at start-up, and the battle plays.
        {"a bow nobody wears",
         {{"configs/bows.json", patched("configs/bows.json", {"config", "bow_09", "atk"}, "\"x\"")}},
         "configs/bows.json: config.bow_09.atk must be a number",
         true,
         true},
        {"the experience table is not a list",
         {{"configs/level.json", patched("configs/level.json", {"exp"}, "{\"1\": 49}")}},
         "configs/level.json: exp must be a list, not {\"1\":49}",
         true,
         true},
        {"a preload list of the wrong type",
         {{"configs/resources.json", patched("configs/resources.json", {"game", "images"}, "\"x\"")}},
         "configs/resources.json: game.images must be a list, not \"x\"",
         true,
         true},
    };
    return all;
}

// The game's assets with the case's files in front of them.
class BrokenContent : public BattleLayerScene, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        fixtures = false;  // the game's own screen, skeletons and stage maps
        BattleLayerScene::SetUp();
        LanguageManager::_singleton->load();
        useContentOf(GetParam());
    }
    void TearDown() override {
        BattleLayerScene::TearDown();
        ConfigCheck::reset();
        Loading::resetResourcesForTesting();
        EnemyManager::getInstance()->clearEnemyData();
        ui::UIPackage::removeAllPackages();
    }

    // The case's files go in front of the game's own, and everything that read them reads again.
    void useContentOf(const Case& c) {
        for (const auto& [file, text] : c.files) overlay.put(file, text);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(overlay.path(), true);
        files->purgeCachedEntries();
        ConfigCheck::reset();
        Loading::resetResourcesForTesting();
        EnemyManager::getInstance()->clearEnemyData();
        ObjectManager::getInstance()->clearObjectData();
        spines().clear();
        spines().load();
        EquipmentManager::getInstance()->init();
        PlayerManager::getInstance()->init();
        LevelManager::getInstance()->init();
        ui::UIPackage::removeAllPackages();
        layers()->addFUIPackage("UI/IngameScreen");
        StageManager* stages = StageManager::_singleton;
        if (stages->mapInfo != nullptr) stages->mapInfo->release();
        stages->mapInfo = nullptr;
        stages->currentStage = stages->latestStage = 0;
        // A map that does not load leaves no record and its path noted, so it is not read again.
        stages->mapFile = c.noMap ? StageManager::stageFilePath(0) : std::string();
    }

    // What the player has, which a battle that never starts must leave as it was.
    static std::vector<int> progress() {
        SaveManager* save = SaveManager::_singleton;
        std::vector<int> values;
        for (SaveKey key : {SaveKey::GOLD, SaveKey::GEM, SaveKey::LATEST_STAGE, SaveKey::PLAYER_EXP,
                            SaveKey::PLAYER_LEVEL, SaveKey::PLAY_COUNT})
            values.push_back(save->getInt(key, -1));
        return values;
    }

    ScratchFolder overlay;
};

TEST_P(BrokenContent, IsNamedAndABattleThatCannotBeBuiltGoesBackToTheMenuWithNothingLost) {
    const Case& c = GetParam();
    LogCapture log(engine::log::Level::Warn);
    const std::vector<ConfigCheck::Fault> faults = ConfigCheck::checkAll();
    std::string named;
    for (const ConfigCheck::Fault& fault : faults) named += fault.describe() + "\n";
    if (c.atStartUp) {
        EXPECT_NE(named.find(c.named), std::string::npos) << named;
    } else {
        EXPECT_TRUE(faults.empty()) << named;
    }

    const std::vector<int> before = progress();
    layers()->setLayer(GameLayer::create());
    frames(3);
    std::string lines;
    for (const std::string& line : log.lines) lines += line + "\n";
    if (c.battleBuilds) {
        EXPECT_EQ(top(), "InGame") << lines;
        EXPECT_EQ(lines.find("cannot be played"), std::string::npos) << lines;
        return;
    }
    EXPECT_EQ(top(), "LoadScene") << "on the way to the menu\n" << lines;
    EXPECT_NE(lines.find("battle: stage 1 cannot be played: " + std::string(c.named)), std::string::npos)
        << lines;
    EXPECT_EQ(Toast::currentText(), LanguageManager::_singleton->getString("stage_unavailable"));
    EXPECT_EQ(progress(), before) << "nothing counted, nothing lost";
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.what; *p != '\0'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        if (*p == ' ' && !name.empty()) name += '_';
    }
    return std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(cases()), caseName);

using TheGamesContent = BattleLayerScene;

// The game's own configuration files hold no fault.
TEST_F(TheGamesContent, PassesTheStartUpCheck) {
    ConfigCheck::reset();
    for (const std::string& file : ConfigCheck::files()) {
        EXPECT_EQ(ConfigCheck::firstFault(file).describe(), "") << file;
    }
    EXPECT_TRUE(ConfigCheck::checkAll().empty());
    ConfigCheck::reset();
}

}  // namespace
}  // namespace battle_layer
