// The reward count-up: what each tick shows, and that a running count-up ticks ten times every
// 0.1 s, ends at the total, restarts cleanly under its key and stands still with its host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/RewardCountUp.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UIText.h"

namespace {

// Checks the texts of a count-up first as a plain calculation over every tick number, then as a
// schedule running on a node. The fixture puts a host node into a running scene and keeps a text
// beside it; each run hands start() that host, a key, the text, two amounts and the fixture's own
// counters. watch() then advances the frames and collects the texts that appear, and the tests
// read the counters and the host's schedule afterwards. Director and autorelease pool are shared
// by the whole process, so each test resets them.
TEST(RewardCountUpText, EachTickShowsTheEarnedAmountPlusItsShareOfTheBonus) {
    struct Case {
        int earned, bonus;
        std::vector<std::string> ticks;  // k = 1 to 10
    };
    // The share is cut down, not rounded: 25 + 25 * 1 / 10 shows 27, and 3 + 3 * k / 10 stays at 3
    // until k = 4 gives 4.
    const Case cases[] = {
        {25, 25, {"27", "30", "32", "35", "37", "40", "42", "45", "47", "50"}},
        {25, 50, {"30", "35", "40", "45", "50", "55", "60", "65", "70", "75"}},
        {3, 3, {"3", "3", "3", "4", "4", "4", "5", "5", "5", "6"}},
        // Ten times a large bonus does not wrap.
        {2000000000,
         2000000000,
         {"2200000000", "2400000000", "2600000000", "2800000000", "3000000000", "3200000000", "3400000000",
          "3600000000", "3800000000", "4000000000"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        for (int k = 1; k <= RewardCountUp::kTicks; ++k)
            shown.push_back(RewardCountUp::textAt(c.earned, c.bonus, k));
        EXPECT_EQ(shown, c.ticks) << c.earned << " + " << c.bonus;
    }
}

class RewardCountUpRun : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        director->reset();
        scene = engine::Scene::create();
        host = engine::Node::create();
        scene->addChild(host);
        director->runWithScene(scene);
        text = ui::UIText::create();
        // The text is not a child of the scene, so this reference keeps it alive over the frames
        // until TearDown releases it.
        text->retain();
        text->setText("25");
        director->runFrames(1);
    }
    void TearDown() override {
        text->release();
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
    }

    // Every change of the text over `frames` frames of 1/60 s.
    std::vector<std::string> watch(int frames) {
        std::vector<std::string> changes;
        std::string last = text->getText();
        for (int i = 0; i < frames; ++i) {
            director->runFrames(1);
            // Only a changed text is recorded, so two ticks with equal texts would count as one.
            // The runs below use amounts where every tick differs.
            if (text->getText() != last) changes.push_back(last = text->getText());
        }
        return changes;
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    engine::Node* host = nullptr;
    ui::UIText* text = nullptr;
    // Both counters begin away from the 1 and 0 that start() must set, so a missing reset shows.
    int step = 7;
    int shown = 3;
};

TEST_F(RewardCountUpRun, TicksTenTimesAndEndsAtTheTotal) {
    RewardCountUp::start(host, "countGold", text, 25, 25, step, shown);
    EXPECT_EQ(step, 1) << "the counter starts over";
    EXPECT_EQ(shown, 0);
    // Five frames are about 0.083 s, just short of the first tick.
    EXPECT_EQ(watch(5), std::vector<std::string>{}) << "the first tick comes 0.1 s in";
    const std::vector<std::string> changes = watch(120);
    EXPECT_EQ(changes,
              (std::vector<std::string>{"27", "30", "32", "35", "37", "40", "42", "45", "47", "50"}));
    // The counter moves on after each tick, from 1 past the tenth to 11, while shown ends as the
    // bonus of 25 and not the total of 50.
    EXPECT_EQ(step, 11);
    EXPECT_EQ(shown, 25);
    EXPECT_FALSE(host->isScheduled("countGold"));
}

TEST_F(RewardCountUpRun, StartingAgainReplacesTheRunningCountUp) {
    RewardCountUp::start(host, "countGold", text, 25, 25, step, shown);
    // Twenty frames are a third of a second, so the first count-up is still under way when the
    // second starts.
    watch(20);
    RewardCountUp::start(host, "countGold", text, 10, 20, step, shown);
    const std::vector<std::string> changes = watch(120);
    // Texts from a surviving first run would push the count over ten. The new run goes from 10 + 2
    // = 12 to 10 + 20 = 30.
    ASSERT_EQ(changes.size(), 10u);
    EXPECT_EQ(changes.front(), "12");
    EXPECT_EQ(changes.back(), "30");
}

TEST_F(RewardCountUpRun, StandsStillWhileTheHostIsPausedAndIgnoresANullText) {
    RewardCountUp::start(host, "countGold", text, 25, 25, step, shown);
    host->pause();
    // Sixty frames would be enough for about all ten ticks if the host were not paused.
    EXPECT_TRUE(watch(60).empty());
    host->resume();
    EXPECT_EQ(watch(120).back(), "50");

    RewardCountUp::start(host, "countGem", nullptr, 5, 5, step, shown);
    EXPECT_FALSE(host->isScheduled("countGem"));
}

}  // namespace
