// What twenty stages of the autoplay bot leave in analytics.jsonl: every battle's start, the gold
// its kills paid, its end for the attribution service and the way out of it, each parameter with
// its type, in the order the battles were played.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/RunCommand.h"
#include "tests/support/AnalyticsLog.h"

namespace fs = std::filesystem;

namespace {

// Runs the game's autoplay as a separate process over stages 1 to 20, then checks the analytics
// log it leaves in a temporary writable folder. Each line of the log is parsed as JSON, and those
// that carry an event become a list of reports in file order. One pass over that list checks
// parameter types and ranges and tallies the reports by stage; the tallies are compared with the
// expected counts only at the end, so a stage that reported nothing is caught too.
struct Report {
    std::string sdk;
    std::string event;
    // A rapidjson document can be moved but not copied, which makes the whole struct move-only.
    rapidjson::Document params;
};

// A missing key and a value of another type, such as 5 written as text, both give -999. That lies
// below every bound and expected value used here, so either mistake fails the caller's check.
int intOf(const Report& report, const char* key) {
    const auto found = report.params.FindMember(key);
    return found != report.params.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : -999;
}

bool isText(const Report& report, const char* key) {
    const auto found = report.params.FindMember(key);
    return found != report.params.MemberEnd() && found->value.IsString();
}

}  // namespace

TEST(AutoplayAnalytics, TwentyStagesReportEveryBattleWithTypedParameters) {
    constexpr int kStages = 20;
    // The process id keeps test programs running at the same time out of each other's folder; the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path writable =
        fs::temp_directory_path() / ("quiverline-analytics-" + std::to_string(getpid()));
    fs::remove_all(writable);
    fs::create_directories(writable);
    const CommandResult run =
        runCommand("( " + std::string(QUIVERLINE_BINARY) + " --autoplay --stages 1-" +
                   std::to_string(kStages) + " --seed 1 --assets " + QUIVERLINE_SOURCE_DIR +
                   "/assets --writable " + writable.string() + " 2>/dev/null )");
    // Read before the folder is removed, and removed before the first assertion, so a failed run
    // leaves nothing behind.
    const std::string log = test_support::fileText((writable / "analytics.jsonl").string());
    fs::remove_all(writable);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The counts below rely on this: a lost and repeated stage would start more than one battle
    // for its number.
    ASSERT_NE(run.output.find("autoplay: 20 won, 0 lost"), std::string::npos) << run.output;

    std::vector<Report> reports;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        rapidjson::Document parsed;
        parsed.Parse(line.c_str());
        ASSERT_FALSE(parsed.HasParseError()) << line;
        ASSERT_TRUE(parsed.IsObject() && parsed.HasMember("sdk")) << line;
        if (!parsed.HasMember("event")) continue;  // a user property
        Report report;
        report.sdk = parsed["sdk"].GetString();
        report.event = parsed["event"].GetString();
        // Copied into the report's own allocator, because the parsed line and its memory are gone
        // at the end of this turn of the loop.
        report.params.CopyFrom(parsed["params"], report.params.GetAllocator());
        reports.push_back(std::move(report));
    }

    // The battles in the order they were played, and what each of them reported.
    std::vector<int> started;
    // Keyed by the stage number as reported. Reading a key that was never counted gives 0, so a
    // silent stage fails its comparison instead of being skipped.
    std::map<int, int> goldReports, finishes, waysOut, attributions, skillInfos;
    int begun = 0;
    int completed = 0;
    for (const Report& r : reports) {
        if (r.event == "start_play") {
            started.push_back(intOf(r, "start_play_level"));
            EXPECT_EQ(intOf(r, "start_play_id_level"), intOf(r, "start_play_level"))
                << "one battle per stage";
            EXPECT_TRUE(isText(r, "start_play_bow_name") && isText(r, "start_play_arrow_name"));
            EXPECT_GE(intOf(r, "start_play_bow_grade"), 0);
            EXPECT_GE(intOf(r, "start_play_gold_current"), 0);
        } else if (r.event == "skill_info") {
            ++skillInfos[intOf(r, "skill_info_level")];
            // -1 is accepted as a level here, while the -999 of a missing or mistyped value still
            // fails.
            EXPECT_GE(intOf(r, "skill_info_skill_10_level"), -1);
        } else if (r.event == "earn_virtual_currency") {
            EXPECT_TRUE(isText(r, "earn_virtual_currency_name"));
            EXPECT_GT(intOf(r, "earn_virtual_currency_value"), 0);
            // Other currencies have their type and amount checked but stay out of the gold tally.
            if (std::string(r.params["earn_virtual_currency_name"].GetString()) == "gold") {
                ++goldReports[intOf(r, "earn_virtual_currency_level")];
            }
        } else if (r.event == "level_up" && r.params.HasMember("level_up_id_level")) {
            // Two different reports share the name level_up, and only the battle's finish carries
            // level_up_id_level. This branch has to come before the plain level_up one, which
            // would otherwise count finishes as ways out.
            ++finishes[intOf(r, "level")];
            EXPECT_EQ(intOf(r, "level_up_value"), 1) << "every stage is won";
            EXPECT_GT(intOf(r, "level_up_total_arrow"), 0);
            EXPECT_GE(intOf(r, "level_up_arrow_remain"), 0);  // arrows bought in battle may pass the total
            EXPECT_GE(intOf(r, "level_up_play_time"), 0);
            EXPECT_GT(intOf(r, "level_up_gold_earn"), 0);
        } else if (r.event == "level_up") {
            ++waysOut[intOf(r, "level_up_level")];
            EXPECT_TRUE(isText(r, "level_up_action"));
            EXPECT_GE(intOf(r, "level_finish_highest_level"), intOf(r, "level_up_level"));
        } else if (r.event == "af_level_achieved") {
            EXPECT_EQ(r.sdk, "appsflyer");
            EXPECT_EQ(intOf(r, "af_success"), 1);
            ++attributions[intOf(r, "af_level")];
        } else if (r.event == "tutorial_begin") {
            ++begun;
        } else if (r.event == "tutorial_complete") {
            ++completed;
        }
    }
    std::vector<int> stages;
    for (int stage = 1; stage <= kStages; ++stage) stages.push_back(stage);
    // Comparing whole lists checks order as well as presence: a stage 3 played twice would give 1,
    // 2, 3, 3, 4 and fail.
    EXPECT_EQ(started, stages);
    // The tutorial is reported once for the whole run, not once per stage.
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(completed, 1);
    for (int stage = 1; stage <= kStages; ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(skillInfos[stage], 1);
        EXPECT_GE(goldReports[stage], 1) << "its kills paid gold";
        // Stage 1 is looked up under 0 and stage 20 under 19. The last stage is expected here too,
        // although it has no finish or way out, so this report does not wait for the result to be
        // left.
        EXPECT_EQ(attributions[stage - 1], 1) << "the attribution service counts stages from 0";
        // The bot leaves the last result on screen: every other battle was left, and said how.
        EXPECT_EQ(finishes[stage], stage < kStages ? 1 : 0);
        EXPECT_EQ(waysOut[stage], stage < kStages ? 1 : 0);
    }
}
