/*
 * Checks the prompt that asks the player for a rating: its answers, reports, stored settings,
 * texts and store links. An answer without a rating closes the prompt on a later frame and posts
 * SHOW_WIN_POPUP. A rating stores show_rate, posts SHOW_WIN_POPUP_RATED after a delay and, over
 * the menu, leaves the prompt open. The tests read the results from the settings, the recorded
 * reports and events, the opened links and the current toast.
 */
#include "game/screens/RatePopup1.h"

#include "game/screens/Toast.h"
#include "platform/ui/UIText.h"
#include "tests/game/screens/MenuPopupScene.h"
#include "tests/support/ReportMatch.h"

namespace menu_popups {
namespace {

class RatePopup1Test : public MenuPopupScene {
protected:
    // The default of -99 marks a key that was not written; the values the tests expect to be
    // stored are 14 and -2.
    static int setting(const char* key) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key, -99);
    }
    // Gives -1 for a missing child or one that is not a text, so a size check fails instead of
    // crashing.
    static float fontSize(ui::UIObject* field) {
        auto* text = field ? field->as<ui::UIText>() : nullptr;
        return text ? text->getStyle().fontSize : -1.0f;
    }
};

// No, later, the exit button and the back key, from the battle and from the menu: one report each,
// the popup goes on the next frame and the battle is told to open its win popup.
TEST_F(RatePopup1Test, EveryWayOutReportsItsAnswerClosesAndAsksForTheWinPopup) {
    // One row for each way out: where the prompt was opened, what is pressed, the single report
    // expected and how many click sounds it adds. The exit button and the back key share a report
    // and differ in the sound.
    const struct Case {
        int source;
        const char* way;  // a button, or "back" for the back key
        const char* report;
        int clicks;
    } cases[] = {
        {1, "noButton", "show_rate_ev where=1 action=3", 1},
        {1, "laterButton", "show_rate_ev where=1 action=4", 1},
        {1, "exitButton", "click_button_ev name=rate_exitButton", 1},
        {1, "back", "click_button_ev name=rate_exitButton", 0},
        {2, "noButton", "show_rate_ev where=2 action=3", 1},
        {2, "laterButton", "show_rate_ev where=2 action=4", 1},
    };
    // Opening from the battle must store this number under stage_rate.
    StageManager::_singleton->currentStage = 14;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " " + c.way);
        // A battle row leaves 14 behind, and the menu rows expect the key to be unset, so it is
        // removed before each popup opens.
        engine::UserDefault::getInstance()->deleteValueForKey("stage_rate");
        reports.clear();
        events.posts.clear();
        // The click count runs on through the rows, so each row checks the difference: 1 for a
        // button, 0 for the back key.
        const int clicksBefore = clicks();
        RatePopup1* popup = open(RatePopup1::create(c.source));
        EXPECT_EQ(setting("stage_rate"), c.source == RatePopup1::kFromBattle ? 14 : -99)
            << "from the battle the prompt remembers its stage";
        if (std::string(c.way) == "back") {
            EXPECT_FALSE(popup->onBackPressed()) << "the key goes on to the screen below";
            EXPECT_FALSE(popup->onBackPressed());
        } else {
            tap(child(popup, c.way));
            tap(child(popup, "rateButton"));  // too late: the answer is given
        }
        // The layer names itself "RatePopup", without the 1 of its class.
        EXPECT_EQ(top(), "RatePopup") << "it goes on the next frame";
        frames(2);
        EXPECT_EQ(stack(), std::vector<std::string>{""});
        EXPECT_EQ(events.posts, std::vector<EventId>{EventId::SHOW_WIN_POPUP});
        // Both kinds of report go into one list, so a second answer of either kind, such as one
        // from the late tap on rateButton, would fail the match.
        std::vector<std::string> answers = reported("show_rate_ev");
        for (const std::string& line : reported("click_button_ev")) answers.push_back(line);
        EXPECT_PRED2(test_support::reportsMatch, answers, std::vector<std::string>{c.report});
        EXPECT_EQ(clicks(), clicksBefore + c.clicks);
        EXPECT_EQ(setting("show_rate"), -99) << "only a rating changes when the prompt comes back";
    }
}

TEST_F(RatePopup1Test, RatingOpensTheListingAsAToastOnTheDesktopAndNeverAsksAgain) {
    RatePopup1* popup = open(RatePopup1::create(RatePopup1::kFromMenu));
    EXPECT_EQ(textOf(child(popup, "textDetail")), LanguageManager::_singleton->getString("rate_detail"));
    EXPECT_EQ(textOf(child(popup, "textRate")), "Rate now");
    tap(child(popup, "rateButton"));
    // The second tap must add neither a click, a report nor another line in the log, which the
    // counts below check.
    tap(child(popup, "rateButton"));
    EXPECT_EQ(clicks(), 1);
    EXPECT_PRED2(test_support::reportsMatch, reported("click_button_ev"),
                 std::vector<std::string>{"click_button_ev name=rate_start5Button"});
    EXPECT_PRED2(test_support::reportsMatch, reported("show_rate_ev"),
                 std::vector<std::string>{"show_rate_ev where=2 action=5"});
    // The value a rating stores; the other ways out leave this key unset.
    EXPECT_EQ(setting("show_rate"), -2);
    EXPECT_TRUE(popup->isRated());
    // The desktop has no store app: no browser, one line naming the listing, and a toast.
    EXPECT_TRUE(links.empty());
    // Built from the popup's own getters, so the expected line follows a change of the store id or
    // link.
    const std::string line = std::string("RATE: the store listing of ") + RatePopup1::getStoreId() +
                             " opens on a phone: " + RatePopup1::getStoreWebLink();
    EXPECT_EQ(std::count(infos.begin(), infos.end(), line), 1);
    EXPECT_EQ(Toast::currentText(), "Thank you! The store page opens on a phone.");

    // Nothing may be posted after 0.55 seconds, and the event must be there after 0.65, which
    // places the delay between the two.
    run(0.55f);
    EXPECT_TRUE(events.posts.empty());
    run(0.1f);
    EXPECT_EQ(events.posts, std::vector<EventId>{EventId::SHOW_WIN_POPUP_RATED});
    EXPECT_EQ(top(), "RatePopup") << "over the menu the prompt waits for the player to close it";
    run(3.0f);
    EXPECT_EQ(Toast::current(), nullptr) << "the toast has gone by itself";

    // Closing after a rating must not post SHOW_WIN_POPUP too, so the list still holds the one
    // event from before.
    tap(child(popup, "exitButton"));
    frames(2);
    EXPECT_EQ(stack(), std::vector<std::string>{""});
    EXPECT_EQ(events.posts, std::vector<EventId>{EventId::SHOW_WIN_POPUP_RATED})
        << "no second way to the win popup";
}

TEST_F(RatePopup1Test, InVietnameseTheTextsAreSmallerToFitTheirBoxes) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // The language has to be stored and loaded before the popup is created. Language 1 expects
        // the Vietnamese texts, with the detail text going from 30 to 24 and the button texts from
        // 22 to 17.
        engine::UserDefault::getInstance()->setIntegerForKey("game_language", language);
        LanguageManager::_singleton->load();
        RatePopup1* popup = open(RatePopup1::create(RatePopup1::kFromMenu));
        EXPECT_EQ(textOf(child(popup, "textLater")), language == 1 ? "Để sau" : "Later");
        EXPECT_EQ(fontSize(child(popup, "textDetail")), language == 1 ? 24.0f : 30.0f);
        for (const char* name : {"textNo", "textLater", "textRate"}) {
            EXPECT_EQ(fontSize(child(popup, name)), language == 1 ? 17.0f : 22.0f) << name;
        }
        // Takes the popup away directly, so no answer is given and the next pass starts without
        // it.
        layers()->popLayer();
    }
}

TEST_F(RatePopup1Test, APhoneOpensTheStoreAppLinkAndFallsBackToTheWebLink) {
    const std::string id = RatePopup1::getStoreId();
    EXPECT_FALSE(id.empty());
    // Both links must name the same store id, or the app and the web page could show different
    // listings.
    EXPECT_NE(std::string(RatePopup1::getStoreDetailsLink()).find(id), std::string::npos);
    EXPECT_NE(std::string(RatePopup1::getStoreWebLink()).find(id), std::string::npos);
    // In both passes the app link is expected not to open, so both links are tried, the app's
    // first. The result then tells whether the web link opened.
    for (bool webOpens : {false, true}) {
        SCOPED_TRACE(webOpens);
        links.clear();
        engine::Device::setBackend(std::make_unique<LinkRecorder>(links, webOpens));
        EXPECT_EQ(RatePopup1::openStoreLinks(), webOpens);
        EXPECT_EQ(links, (std::vector<std::string>{RatePopup1::getStoreDetailsLink(),
                                                   RatePopup1::getStoreWebLink()}));
    }
}

}  // namespace
}  // namespace menu_popups
