// The rating prompt after a won battle: a win with the rating due opens it over the battle, and each
// of its answers leads on to the one win popup (without an interstitial after a rating); a battle
// package without the prompt goes straight to the win popup.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/screens/RatePopup1.h"
#include "game/screens/WinPopup.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace battle_layer {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BattleRatingTest : public SturdyPlayerBattle {
protected:
    void SetUp() override {
        SturdyPlayerBattle::SetUp();
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        settings->deleteValueForKey("show_rate");
        settings->deleteValueForKey("stage_rate");
    }

    // The battle's fixture package with the rating prompt of the menu popups' fixture (and the
    // buttons it is made of) added, as the game's own battle package holds it (the prompt on the
    // game's files: BattleRatingPicturesTest.cpp).
    void usePackageWithThePrompt() {
        rapidjson::Document ingame;
        ingame.Parse(
            readFile(std::string(QUIVERLINE_FIXTURES_DIR) + "/battle/layer/UI/IngameScreen/package.json"));
        rapidjson::Document menu;
        menu.Parse(readFile(std::string(QUIVERLINE_FIXTURES_DIR) +
                            "/screens/menu_popups/UI/MainScreen/package.json"));
        ASSERT_TRUE(ingame.IsObject() && menu.IsObject());
        rapidjson::Value& items = ingame["items"];
        for (const char* name : {"RatePopup", "GreenButton", "BlueButton", "RedButton"}) {
            ASSERT_FALSE(items.HasMember(name)) << name;
            rapidjson::Value copy(menu["items"][name], ingame.GetAllocator());
            items.AddMember(rapidjson::Value(name, ingame.GetAllocator()), copy, ingame.GetAllocator());
        }
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        ingame.Accept(writer);
        const std::string dir = folder() + "with_prompt/";
        std::filesystem::create_directories(dir + "UI/IngameScreen");
        std::ofstream(dir + "UI/IngameScreen/package.json") << text.GetString();
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        layers()->addFUIPackage("UI/IngameScreen");
    }

    // A won battle on stage index `stage`, up to the moment its prompt (or win popup) is due.
    void winOn(int stage, bool promptDue) {
        useMap("no_waves.tmx", stage);
        begin();
        run(3.1f);
        if (promptDue) {
            EXPECT_EQ(top(), "InGame") << "the prompt comes 0.6 s after the reward";
        }
        run(0.6f);
    }
    static std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (BaseLayer* layer : layers()->getLayers()) names.push_back(layer->getSceneName());
        return names;
    }
    static ui::UIObject* promptChild(const std::string& name) {
        BaseLayer* layer = layers()->getTopLayer();
        return layer && layer->getUIComponent() ? layer->getUIComponent()->getChild(name) : nullptr;
    }
    static void tap(ui::UIObject* object) {
        ASSERT_NE(object, nullptr);
        const engine::Vec2 centre =
            object->localToRoot({object->getWidth() / 2.0f, object->getHeight() / 2.0f});
        press(3, {centre.x, 720.0f - centre.y});
        lift(3, {centre.x, 720.0f - centre.y});
    }
    static int setting(const char* key) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key, -99);
    }
};

TEST_F(BattleRatingTest, TheWinsPromptAnswersLeadToTheOneWinPopup) {
    const struct Case {
        const char* answer;  // a button of the prompt, or "back"
        float wait;          // seconds after the answer
        bool interstitial;   // the win popup showed one
        int showRate;        // "show_rate" afterwards
    } cases[] = {
        {"noButton", 0.05f, true, 1},
        {"laterButton", 0.05f, true, 1},
        {"exitButton", 0.05f, true, 1},
        {"back", 0.05f, true, 1},
        {"rateButton", RatePopup1::kRatedDelay + 0.05f, false, -2},
    };
    usePackageWithThePrompt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        engine::UserDefault::getInstance()->deleteValueForKey("show_rate");
        winOn(4, true);
        ASSERT_EQ(stack(), (std::vector<std::string>{"InGame", "RatePopup"}));
        EXPECT_EQ(setting("stage_rate"), 4) << "asked again ten stages on";
        EXPECT_EQ(setting("show_rate"), 1);
        if (std::string(c.answer) == "back") {
            layers()->getTopLayer()->onBackPressed();
        } else {
            tap(promptChild(c.answer));
        }
        if (std::string(c.answer) == "rateButton") {
            run(0.3f);
            EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "RatePopup"}))
                << "the win popup waits 0.6 s";
        }
        run(c.wait);
        ASSERT_EQ(stack(), (std::vector<std::string>{"InGame", "WinScreen"}));
        auto* win = dynamic_cast<WinPopup*>(layers()->getTopLayer());
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->hasShownInterstitial(), c.interstitial);
        EXPECT_EQ(setting("show_rate"), c.showRate);
        // Late answers of the prompt (a second event) open no second win popup.
        sendEvent(EventId::SHOW_WIN_POPUP, nullptr);
        sendEvent(EventId::SHOW_WIN_POPUP_RATED, nullptr);
        EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "WinScreen"}));
    }
}

TEST_F(BattleRatingTest, APlayerWhoRatedIsNotAskedAgain) {
    usePackageWithThePrompt();
    engine::UserDefault::getInstance()->setIntegerForKey("show_rate", -2);
    engine::UserDefault::getInstance()->setIntegerForKey("stage_rate", 4);
    winOn(14, false);
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "WinScreen"}));
}

TEST_F(BattleRatingTest, WithoutThePromptInTheBattlesPackageTheWinPopupOpens) {
    winOn(4, true);
    EXPECT_EQ(stack(), (std::vector<std::string>{"InGame", "WinScreen"}));
    EXPECT_EQ(setting("show_rate"), 1) << "the prompt counts as asked";
    EXPECT_EQ(std::count_if(
                  warnings.begin(), warnings.end(),
                  [](const std::string& line) { return line.find("no \"RatePopup\"") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace battle_layer
