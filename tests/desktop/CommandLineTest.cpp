/*
 * Feeds CommandLine::parse lists of arguments and checks its two outcomes: a filled-in line, or an
 * empty optional with the reason in the error string. Accepted lists are read back field by field.
 * Refused ones mostly stand in tables whose reasons are compared word for word, so rewording a
 * message in the parser means rewording it here as well. The tests share no state, since each one
 * declares its own error string.
 */
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    // The list starts at the first option, without the program's name: in the tables below a lone
    // "--frames" in first place is already read as an option.
    auto line = CommandLine::parse(
        {"--headless", "--frames", "5", "--writable", "/tmp/save", "--assets", "a", "--seed", "42"}, error);
    // ASSERT rather than EXPECT, because the lines below look inside the optional, which is
    // undefined behaviour when it is empty.
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frames, 5);
    EXPECT_EQ(line->writablePath, "/tmp/save");
    EXPECT_EQ(line->assetsPath, "a");
    // The seed is an optional compared with a plain number. An unset one equals no number, so this
    // also proves that the seed was set.
    EXPECT_EQ(line->seed, 42u);

    auto shot = CommandLine::parse({"--screenshot", "out.png", "--script", "s.txt", "--log-level", "warn",
                                    "--dump-map", "configs/stage/1.tmx", "--arena", "boss_07"},
                                   error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->screenshotPath, "out.png");
    EXPECT_EQ(shot->scriptPath, "s.txt");
    EXPECT_EQ(shot->logLevel, engine::log::Level::Warn);
    EXPECT_EQ(shot->dumpMapPath, "configs/stage/1.tmx");
    EXPECT_EQ(shot->arenaName, "boss_07");

    auto tap = CommandLine::parse({"--headless", "--open-notification", "12"}, error);
    ASSERT_TRUE(tap) << error;
    EXPECT_EQ(tap->openNotification, 12);

    // No arguments at all is a valid line. Frames and seed then stay unset instead of taking a
    // number, which lets a caller tell a missing --seed from --seed 0.
    auto bare = CommandLine::parse({}, error);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->headless);
    EXPECT_FALSE(bare->frames.has_value());
    EXPECT_FALSE(bare->seed.has_value());
}

TEST(CommandLine, RefusesBadOptionsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // The numbers sit at the edges: 4294967296 is 2^32, one above the largest seed, and
    // 99999999999 does not fit 32 bits, so both must be refused rather than wrapped. "5x" shows
    // that the whole text has to be a number, not just its start. A missing value and an empty one
    // are told apart, as the two --arena rows show.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames takes a whole number of frames, not '-1'"},
        {{"--frames", "5x"}, "--frames takes a whole number of frames, not '5x'"},
        {{"--frames", "99999999999"}, "--frames takes a whole number of frames, not '99999999999'"},
        {{"--seed", "4294967296"}, "--seed takes a number from 0 to 4294967295, not '4294967296'"},
        {{"--writable"}, "--writable needs a value"},
        {{"--window-size"}, "unknown option '--window-size'"},
        {{"--log-level", "loud"}, "--log-level takes debug, info, warn or error, not 'loud'"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--arena"}, "--arena needs a value"},
        {{"--arena", ""}, "--arena needs the name of an enemy, such as goblin or boss_07"},
        {{"--open-notification"}, "--open-notification needs a value"},
        {{"--open-notification", "-3"},
         "--open-notification takes the code of a notification in notifications.json, not '-3'"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so that a reason left over from the case before cannot
        // satisfy the comparison.
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error).has_value()) << c.args[0];
        EXPECT_EQ(error, c.reason);
    }
}

TEST(CommandLine, ReadsHowTheDesktopStoreAnswers) {
    std::string error;
    // The answer is kept as the text that was typed, a bare number such as "7" included. Turning
    // it into a code is a separate step, DesktopIapHelper::answerCode in the store's tests.
    for (const char* answer : {"ask", "ok", "billing_unavailable", "user_canceled", "7"}) {
        auto line = CommandLine::parse({"--headless", "--store-answer", answer}, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->storeAnswer, answer);
    }
    EXPECT_EQ(CommandLine::parse({}, error)->storeAnswer, "")
        << "headless runs keep the store of a build without one";
    EXPECT_FALSE(CommandLine::parse({"--store-answer", "maybe"}, error).has_value());
    // rfind with position 0 asks whether the message starts this way. The rest of the list of
    // answers is left open, so a new answer does not break this test.
    EXPECT_EQ(error.rfind("--store-answer takes ask, ok, ", 0), 0u) << error;
    EXPECT_FALSE(CommandLine::parse({"--store-answer"}, error).has_value());
    // The string still held the reason of the refusal above, so this also shows that parse
    // replaces an old reason instead of adding to it.
    EXPECT_EQ(error, "--store-answer needs a value");
}

TEST(CommandLine, ReadsTheAutoplayAndItsStages) {
    std::string error;
    auto line = CommandLine::parse({"--autoplay", "--stages", "3-17", "--seed", "9"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->autoplay);
    EXPECT_EQ(line->firstStage, 3);
    EXPECT_EQ(line->lastStage, 17);
    EXPECT_EQ(line->seed, 9u);
    EXPECT_FALSE(line->economy);
    auto account = CommandLine::parse({"--autoplay", "--stages", "1-20", "--economy"}, error);
    ASSERT_TRUE(account) << error;
    EXPECT_TRUE(account->economy);
    // Not giving a spread differs from giving "0,0": the first leaves the optional empty, the
    // second fills it with two zeros.
    EXPECT_FALSE(account->aimSpread);
    auto perfect = CommandLine::parse({"--autoplay", "--stages", "1-2", "--aim-spread", "0,0"}, error);
    // The && stops at a failed parse, so the spread is looked at only when there is a line to hold
    // it.
    ASSERT_TRUE(perfect && perfect->aimSpread) << error;
    EXPECT_EQ(perfect->aimSpread->degrees, 0.0f);
    EXPECT_EQ(perfect->aimSpread->percent, 0.0f);
    // A picture of the last stage's busiest moment.
    auto picture = CommandLine::parse({"--autoplay", "--stages", "50", "--screenshot", "a.png"}, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->screenshotPath, "a.png");
    auto shaky = CommandLine::parse({"--autoplay", "--stages", "1-2", "--aim-spread", "4.5,12"}, error);
    ASSERT_TRUE(shaky && shaky->aimSpread) << error;
    // Exact comparison works here because 4.5 and 12 have exact float values; a spread such as 0.1
    // would need a float literal or a tolerance.
    EXPECT_EQ(shaky->aimSpread->degrees, 4.5f);
    EXPECT_EQ(shaky->aimSpread->percent, 12.0f);

    // One stage alone, the whole game, and the options an autoplay may take.
    struct Range {
        std::string text;
        int first;
        int last;
    };
    // A single number N becomes the range N to N, equal ends are allowed, and 200 is the last
    // stage accepted; 201 is refused in the next test.
    for (const Range& r : {Range{"5", 5, 5}, Range{"1-200", 1, 200}, Range{"200-200", 200, 200}}) {
        // --stages stands before --autoplay here, so the rule that it needs --autoplay can be
        // judged only after the whole list has been read.
        auto one = CommandLine::parse(
            {"--stages", r.text, "--autoplay", "--writable", "/tmp/w", "--headless"}, error);
        ASSERT_TRUE(one) << r.text << ": " << error;
        EXPECT_EQ(one->firstStage, r.first) << r.text;
        EXPECT_EQ(one->lastStage, r.last) << r.text;
    }
}

TEST(CommandLine, RefusesABadAutoplay) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // "-3" and "-1,5" begin with a dash yet are taken as values and refused for their content, not
    // reported as a missing value. In the last three rows the values 10, goblin and 4 are well
    // formed: it is the pairing with --autoplay that is refused.
    const Case cases[] = {
        {{"--autoplay"}, "--autoplay needs --stages FIRST-LAST, such as --stages 1-20"},
        {{"--stages", "1-3"}, "--stages is for --autoplay"},
        {{"--economy"}, "--economy is for --autoplay"},
        {{"--aim-spread", "1,2"}, "--aim-spread is for --autoplay"},
        {{"--autoplay", "--stages", "1-3", "--aim-spread", "2"},
         "--aim-spread takes ANGLE,POWER (degrees and percent, 0 to 45), such as 2,5, not '2'"},
        {{"--autoplay", "--stages", "1-3", "--aim-spread", "-1,5"},
         "--aim-spread takes ANGLE,POWER (degrees and percent, 0 to 45), such as 2,5, not '-1,5'"},
        {{"--autoplay", "--stages", "1-3", "--aim-spread", "2,x"},
         "--aim-spread takes ANGLE,POWER (degrees and percent, 0 to 45), such as 2,5, not '2,x'"},
        {{"--autoplay", "--stages", "1-3", "--aim-spread", "2,90"},
         "--aim-spread takes ANGLE,POWER (degrees and percent, 0 to 45), such as 2,5, not '2,90'"},
        {{"--autoplay", "--stages"}, "--stages needs a value"},
        {{"--autoplay", "--stages", "1-201"}, "--stages goes up to stage 200, not '1-201'"},
        {{"--autoplay", "--stages", "201"}, "--stages goes up to stage 200, not '201'"},
        {{"--autoplay", "--stages", "9-3"}, "--stages runs upwards: FIRST must not be above LAST in '9-3'"},
        {{"--autoplay", "--stages", "0-3"},
         "--stages takes stage numbers FIRST-LAST counted from 1, such as 1-20, not '0-3'"},
        {{"--autoplay", "--stages", "-3"},
         "--stages takes stage numbers FIRST-LAST counted from 1, such as 1-20, not '-3'"},
        {{"--autoplay", "--stages", "1-"},
         "--stages takes stage numbers FIRST-LAST counted from 1, such as 1-20, not '1-'"},
        {{"--autoplay", "--stages", "1-2-3"},
         "--stages takes stage numbers FIRST-LAST counted from 1, such as 1-20, not '1-2-3'"},
        {{"--autoplay", "--stages", "a-b"},
         "--stages takes stage numbers FIRST-LAST counted from 1, such as 1-20, not 'a-b'"},
        {{"--autoplay", "--stages", "1-3", "--frames", "10"},
         "--autoplay plays on its own and does not take --frames"},
        {{"--autoplay", "--stages", "1-3", "--arena", "goblin"},
         "--autoplay plays on its own and does not take --arena"},
        {{"--autoplay", "--stages", "1-3", "--open-notification", "4"},
         "--autoplay plays on its own and does not take --open-notification"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The last argument names the failing case, since most rows begin with the same
        // --autoplay.
        EXPECT_FALSE(CommandLine::parse(c.args, error).has_value()) << c.args.back();
        EXPECT_EQ(error, c.reason);
    }
}
