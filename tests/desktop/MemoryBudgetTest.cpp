// The game on a phone's memory: the textures resident at any moment of a run that meets all twenty
// bosses and opens every screen stay within 64 MB (the game itself, in this process, headless),
// and the real `quiverline --autoplay` keeps its resident memory flat from band to band, under
// 120 MB at its most.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/AutoplayMemory.h"
#include "desktop/AutoplayRun.h"
#include "desktop/RunCommand.h"
#include "game/app/AppDelegate.h"
#include "game/app/BaseLayer.h"
#include "game/app/LayerManager.h"
#include "game/app/SpineManager.h"
#include "game/battle/GameLayer.h"
#include "game/screens/ArmoryScene.h"
#include "game/screens/BattleSummary.h"
#include "game/screens/ConfirmPopup.h"
#include "game/screens/DailyRewardLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/PausePopup.h"
#include "game/screens/PopupPromo.h"
#include "game/screens/QuitPopup.h"
#include "game/screens/RatePopup1.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/SettingScreen.h"
#include "game/screens/ShopLayer.h"
#include "game/screens/SkillPopup.h"
#include "game/screens/SkipPopup.h"
#include "game/stage/StageManager.h"
#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/View.h"
#include "tests/game/app/TempSettingsFolder.h"

namespace {

constexpr size_t kTextureBudget = 64u * 1000u * 1000u;    // bytes resident at any moment
constexpr size_t kResidentBudget = 120u * 1000u * 1000u;  // the process's peak
constexpr double kMostGrowth = 0.05;                      // from the first band's end to the last's

std::string breakdownText() {
    std::string text;
    for (const std::string& line : MemoryBreakdown::collect().lines()) text += line + "\n";
    return text;
}

class MemoryBudget : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/");
        files->purgeCachedEntries();
        engine::AsyncTaskPool::getInstance()->setSynchronous(true);
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::create("Quiverline", engine::Size(1280, 720)));
        // What earlier tests of this process left is not the run's: the budget counts from here.
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        _before = engine::Texture2D::getLiveBytes();
        engine::Texture2D::resetPeakBytes();
    }
    void TearDown() override {
        LayerManager::getInstance()->setScene(nullptr);
        while (engine::MainThreadQueue::getInstance().drain() > 0) {
        }
        engine::AutoreleasePool::getInstance().clear();
        engine::Director::getInstance()->reset();
        SpineManager::_singleton->clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AsyncTaskPool::getInstance()->setSynchronous(false);
    }

    static LayerManager* layers() { return LayerManager::getInstance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }
    // Runs frames until the top layer is a `Screen` (at most ten seconds of game time).
    template <class Screen>
    static Screen* until() {
        for (int i = 0; i < 600; ++i) {
            if (auto* screen = dynamic_cast<Screen*>(layers()->getTopLayer())) return screen;
            frames(1);
        }
        return nullptr;
    }
    // Shows `popup` over the top layer for a second, then closes it.
    static void show(BaseLayer* popup, const char* what) {
        ASSERT_NE(popup, nullptr) << what;
        layers()->pushLayer(popup);
        frames(60);
        ASSERT_EQ(layers()->getTopLayer(), popup) << what << " closed by itself";
        layers()->popLayer();
        frames(2);
    }
    size_t peakOfTheRun() const { return engine::Texture2D::getPeakBytes() - _before; }

    TempSettingsFolder _folder;  // the save and settings; the assets are the game's own
    size_t _before = 0;
};

TEST_F(MemoryBudget, EveryScreenAndAllTwentyBossesStayWithinSixtyFourMegabytesOfTexture) {
    engine::FileUtils::getInstance()->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/");
    AppDelegate app;
    app.initContextAttributes();
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    // Stages 1 to 21 meet the twenty bosses (stage n + 1 has boss n), with the tutorial's screens,
    // the result popups, the shop's chests, the armory and the skill tree the bot visits between.
    std::ostringstream results;
    AutoplayRun bot(1, 21, 1, results);
    bot.prepareSave();
    EXPECT_EQ(bot.run(), 0) << results.str();
    EXPECT_EQ(bot.getWon(), 21) << results.str();
    EXPECT_LE(peakOfTheRun(), kTextureBudget) << "in the bot's stages\n" << breakdownText();

    // The menu and each of its popups.
    ScreenFlow::toMenu();
    ASSERT_NE(until<MainLayer>(), nullptr);
    frames(60);
    show(SettingScreen::create(), "settings");
    show(DailyRewardLayer::create(), "daily rewards");
    show(SkillPopup::create(), "skill tree");
    show(RatePopup1::create(0), "rate question");
    show(QuitPopup::create("quit_game"), "quit question");
    for (const char* pack : {"starter_pack", "daily_pack", "hero_pack", "legend_pack", "supply_pack"})
        show(PopupPromo::create(pack), pack);

    // The shop on every tab, with the purchase question over it.
    ScreenFlow::toShop(nullptr);
    ShopLayer* shop = until<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    for (ShopTab tab :
         {ShopTab::GOLD_TAB, ShopTab::GEM_TAB, ShopTab::CHEST_TAB, ShopTab::ITEM_TAB, ShopTab::PROMO_TAB}) {
        shop->openTab(tab);
        frames(30);
    }
    show(ConfirmPopup::create("?"), "purchase question");

    // The armory on every kind of equipment.
    ScreenFlow::toArmory();
    ArmoryScene* armory = until<ArmoryScene>();
    ASSERT_NE(armory, nullptr);
    for (EquipmentType kind :
         {EquipmentType::BOW, EquipmentType::HEAD_ARMOR, EquipmentType::BODY_ARMOR, EquipmentType::ARROW}) {
        armory->onTabSelected(kind);
        frames(30);
    }
    EXPECT_LE(peakOfTheRun(), kTextureBudget) << "up to the armory\n" << breakdownText();

    // A battle again, paused and with the skip question.
    StageManager::_singleton->setCurrentStageIndex(20);
    ScreenFlow::toBattle();
    ASSERT_NE(until<GameLayer>(), nullptr);
    frames(120);
    show(PausePopup::create(BattleSummary{}), "pause");
    show(SkipPopup::create(), "skip question");

    EXPECT_LE(peakOfTheRun(), kTextureBudget) << breakdownText();
    // What the run ends with is far below its peak: nothing piled up on the way.
    EXPECT_LE(engine::Texture2D::getLiveBytes() - _before, kTextureBudget);
}

struct Mark {
    int stage;
    double residentMegabytes, textureMegabytes, skeletonMegabytes;
};

// The "after stage N" lines of the autoplay's memory log.
std::vector<Mark> marksOf(const std::string& log) {
    static const std::regex line(
        R"(I/memory: after stage (\d+): resident ([0-9.]+) MB, textures ([0-9.]+) MB, skeleton data ([0-9.]+) MB)");
    std::vector<Mark> marks;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
        marks.push_back({std::stoi((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    }
    return marks;
}

// Sanitizers keep freed memory aside and an emulator counts its own: their resident figures say
// nothing of the game's, and only the game's own counters are compared there.
bool residentMemoryTellsTheGamesOwn() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#else
    return std::string(QUIVERLINE_BINARY).find("emulated") == std::string::npos;
#endif
}

// Stages 1 to 100 pass every background and every boss five times: what a stage loads and does not
// give back would show between the end of the first band (stage 20) and the end of the run.
TEST(MemoryBudgetRun, ResidentMemoryAfterTheLastStageIsWithinFivePercentOfThatAfterStageTwenty) {
    const CommandResult run =
        runCommand("( " + std::string(QUIVERLINE_BINARY) + " --autoplay --assets " + QUIVERLINE_SOURCE_DIR +
                   "/assets --stages 1-100 --seed 1 2>&1 >/dev/null )");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Mark> marks = marksOf(run.output);
    ASSERT_EQ(marks.size(), 3u) << run.output;  // stages 20, 50 and 100
    const Mark& first = marks.front();
    const Mark& last = marks.back();
    EXPECT_EQ(first.stage, 20);
    EXPECT_EQ(last.stage, 100);
    // The same screens are up at both marks: the game's own counters agree within a boss's atlas.
    EXPECT_NEAR(last.textureMegabytes, first.textureMegabytes, 2.5) << run.output;
    EXPECT_NEAR(last.skeletonMegabytes, first.skeletonMegabytes, 0.5) << run.output;
    if (!residentMemoryTellsTheGamesOwn()) return;
    EXPECT_LE(last.residentMegabytes, first.residentMegabytes * (1.0 + kMostGrowth)) << run.output;
    std::smatch peak;
    const std::regex peakLine(R"(I/memory: resident [0-9.]+ MB, at most ([0-9.]+) MB)");
    ASSERT_TRUE(std::regex_search(run.output, peak, peakLine)) << run.output;
    EXPECT_LE(std::stod(peak[1]) * 1e6, static_cast<double>(kResidentBudget)) << run.output;
}

}  // namespace
