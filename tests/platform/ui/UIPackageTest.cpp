/*
 * Checks how a UI package described in JSON is read, turned into objects and looked up by address.
 * The UiTest cases work on the kit that the fixture's SetUp has already loaded, and build its
 * screen through showScreen. The error cases need no scene: they feed broken descriptions to the
 * loader and look at two results together, an empty package and a single log line. A LogCapture
 * therefore has to exist before the call whose line it counts. The last test covers splitting an
 * address on its own.
 */
#include "platform/ui/UIPackage.h"

#include "platform/engine/support/LogCapture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIList.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRichText.h"
#include "tests/platform/ui/UiTestSupport.h"

using ui::UIPackage;

TEST_F(UiTest, TheTestPackageBuildsEveryKindWithItsDesignedValues) {
    // An empty package gives null from createObject, and showScreen uses that result at once, so
    // the test has to end here if the kit did not load.
    ASSERT_FALSE(package->isEmpty());
    EXPECT_EQ(package->getName(), "TestKit");
    ui::UIComponent* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSourceUrl(), "ui://TestKit/Screen");
    EXPECT_EQ(screen->getSize(), engine::Size(1280, 720));

    auto* day1 = screen->getChild<ui::UIButton>("day1");
    ASSERT_NE(day1, nullptr);
    EXPECT_EQ(day1->getTitle(), "Day 1");
    EXPECT_EQ(day1->getChild("title")->getText(), "Day 1") << "the title override reaches the title text";
    // Pointers are compared in order, so a missing, extra or swapped group member fails.
    EXPECT_EQ(screen->getChildrenInGroup("daily"),
              (std::vector<ui::UIObject*>{day1, screen->getChild("day2")}));
    EXPECT_EQ(screen->getChild("ok")->getIcon(), "ui://TestKit/gem") << "an item name becomes its address";

    auto* bar = screen->getChild<ui::UIProgressBar>("progress");
    ASSERT_NE(bar, nullptr);
    // The text and the bar's width belong to two different children, so a progress value that
    // reached just one of them would fail on the other.
    EXPECT_EQ(bar->getChild("title")->getText(), "25%");
    EXPECT_FLOAT_EQ(bar->getChild("bar")->getWidth(), 50.0f);

    auto* image = screen->getChild<ui::UIImage>("lockIcon");
    EXPECT_EQ(image->getSize(), engine::Size(48, 48)) << "an image takes its item's size";
    EXPECT_EQ(image->getFilePath(), kitPath() + "/images/gem.png");

    auto* list = screen->getChild<ui::UIList>("items");
    EXPECT_EQ(list->getItemCount(), 5);
    // Index 1 is the second item, so its y spans the first item's height plus one gap, 70 in all.
    EXPECT_EQ(list->getItemAt(1)->getY(), 70.0f) << "items stack with the line gap";

    auto* info = screen->getChild<ui::UIRichText>("info");
    // An ASSERT, because indexes 1 and 3 are read below and a shorter list would be read past its
    // end.
    ASSERT_EQ(info->getRuns().size(), 4u);
    EXPECT_EQ(info->getRuns()[1].text, "12");
    EXPECT_EQ(info->getRuns()[1].color, engine::Color4B(255, 59, 59, 255));
    EXPECT_TRUE(info->getRuns()[3].bold);
    // The address carries the item name "click", while the result ends in the file name
    // "click.wav".
    EXPECT_EQ(UIPackage::getFilePathForURL("ui://TestKit/click"), kitPath() + "/click.wav");
}

TEST_F(UiTest, AddingThePackageAgainKeepsTheLoadedOneAndRemovingItForgetsIt) {
    // Comparing pointers shows that the second add handed back the same package object, not an
    // equal copy.
    EXPECT_EQ(UIPackage::addPackage(kitPath()), package);
    UIPackage::removePackage("TestKit");
    EXPECT_EQ(UIPackage::getByName("TestKit"), nullptr);
    // Capturing starts after the removal, so the count covers just the failed createObject.
    LogCapture log;
    EXPECT_EQ(UIPackage::createObject("TestKit", "Screen"), nullptr);
    EXPECT_EQ(log.count("UI"), 1u);
}

// Each bad package logs exactly one line naming the file and the item, and is left empty.
TEST(UIPackageErrors, APackageThatDoesNotReadGivesOneLineNamingTheFileAndTheItem) {
    struct Case {
        const char* label;
        const char* json;
        const char* expected;  // part of the line besides the file name
    };
    // A child is reported by its name when it has one ("child 'x'") and otherwise by its index
    // ("child 0"). Self nesting takes two items, A holding B and B holding A, a loop that looking
    // for an item among its own children would miss.
    const Case cases[] = {
        {"not json", "{\"name\": ", "not JSON"},
        {"no name", "{\"items\": {}}", "'name'"},
        {"unknown item type", R"({"name":"P","items":{"A":{"type":"movie"}}})",
         "item 'A': unknown type 'movie'"},
        {"missing file", R"({"name":"P","items":{"Img":{"type":"image","file":"nope.png"}}})",
         "item 'Img': file 'nope.png' is missing"},
        {"file outside the package",
         R"({"name":"P","items":{"Img":{"type":"image","file":"../../../etc/passwd"}}})",
         "item 'Img': file '../../../etc/passwd' leaves the package folder"},
        {"sound outside the assets",
         R"({"name":"P","items":{"C":{"type":"component","size":[1,1],"sound":"../../../../etc/passwd"}}})",
         "item 'C': sound '../../../../etc/passwd' lies outside the assets folder; refused"},
        {"font outside the assets",
         R"({"name":"P","items":{"C":{"type":"component","size":[1,1],"children":[{"type":"text","name":"t","font":"/etc/passwd"}]}}})",
         "font '/etc/passwd' lies outside the assets folder; refused"},
        {"component without size", R"({"name":"P","items":{"C":{"type":"component"}}})",
         "item 'C': a component needs"},
        {"unknown child type",
         R"({"name":"P","items":{"C":{"type":"component","size":[1,1],"children":[{"type":"blob","name":"x"}]}}})",
         "item 'C': child 'x': unknown type 'blob'"},
        {"wrong value type",
         R"({"name":"P","items":{"C":{"type":"component","size":[1,1],"children":[{"type":"text","alpha":"high"}]}}})",
         "item 'C': child 0: 'alpha' must be a number"},
        {"missing nested component",
         R"({"name":"P","items":{"C":{"type":"component","size":[1,1],"children":[{"type":"component","name":"b","src":"Gone"}]}}})",
         "item 'C': child 'b': src 'Gone' is not an item"},
        {"unknown controller",
         R"({"name":"P","items":{"C":{"type":"component","size":[1,1],"children":[{"type":"text","name":"t","pages":[{"controller":"state","visibleOn":["a"]}]}]}}})",
         "item 'C': child 't': controller 'state' is not a controller"},
        {"unknown page",
         R"({"name":"P","items":{"C":{"type":"component","size":[1,1],"controllers":[{"name":"s","pages":["a"]}],"children":[{"type":"text","name":"t","pages":[{"controller":"s","visibleOn":["b"]}]}]}}})",
         "'b' is not a page of 's'"},
        {"transition target",
         R"({"name":"P","items":{"C":{"type":"component","size":[1,1],"transitions":[{"name":"t0","tracks":[{"target":"ghost","property":"alpha","keys":[{"time":0,"value":1}]}]}]}}})",
         "item 'C': transition 't0': target 'ghost' is not a child"},
        {"unknown ease",
         R"({"name":"P","items":{"C":{"type":"component","size":[1,1],"transitions":[{"name":"t0","tracks":[{"target":"","property":"alpha","keys":[{"time":0,"value":1,"ease":"wobble"}]}]}]}}})",
         "unknown ease 'wobble'"},
        {"self nesting",
         R"({"name":"P","items":{"A":{"type":"component","size":[1,1],"children":[{"type":"component","src":"B"}]},"B":{"type":"component","size":[1,1],"children":[{"type":"component","src":"A"}]}}})",
         "contains itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew for every case, so a line from the previous case cannot count in this one.
        LogCapture log;
        auto loaded = UIPackage::loadFromText(c.json, "/nowhere/", "UI/P/package.json");
        EXPECT_TRUE(loaded->isEmpty());
        // The lines below read lines[0]. A failed ASSERT leaves the whole test, so the cases after
        // a failing one do not run.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("UI: UI/P/package.json: "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.expected), std::string::npos) << log.lines[0];
        // Asked last, so that anything this lookup logs stays out of the count above. Many cases
        // define a "C", which must not be available once the package was refused.
        EXPECT_EQ(loaded->createObject("C"), nullptr);
    }
}

TEST(UIPackageErrors, NestingOf150000LevelsIsOneLineAndAnEmptyPackage) {
    // The brackets balance, 150000 opened and 150000 closed, so depth is the sole reason to refuse
    // the text. A parser that recurses for each level could run out of stack here.
    const std::string deep =
        R"({"name":"P","items":{"C":)" + std::string(150000, '[') + std::string(150000, ']') + "}}";
    LogCapture log;
    auto loaded = UIPackage::loadFromText(deep, "/nowhere/", "UI/P/package.json");
    EXPECT_TRUE(loaded->isEmpty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("UI: UI/P/package.json: not JSON (nested deeper than 256 levels"),
              std::string::npos)
        << log.lines[0];
}

TEST(UIPackageErrors, AMissingPackageFileIsOneLineAndAnEmptyPackage) {
    LogCapture log;
    UIPackage* missing = UIPackage::addPackage("UI/NoSuchPackage");
    // A failed add still returns a package object, so callers have to ask isEmpty and cannot rely
    // on null.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isEmpty());
    // With no description to read a name from, the name is the last part of the path.
    EXPECT_EQ(missing->getName(), "NoSuchPackage");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("UI/NoSuchPackage/package.json"), std::string::npos);
    // Packages are registered process-wide, and a plain TEST has no TearDown like UiTest's to
    // remove them.
    UIPackage::removeAllPackages();
}

TEST(UIPackageUrls, AddressesSplitIntoPackageAndItem) {
    std::string package, item;
    // The item is everything after the slash that follows the package name, with its space,
    // underscore and extension kept.
    EXPECT_TRUE(UIPackage::splitURL("ui://MainScreen/BGM_Main Menu.mp3", package, item));
    EXPECT_EQ(package, "MainScreen");
    EXPECT_EQ(item, "BGM_Main Menu.mp3");
    // In order: no scheme, nothing after the scheme, no slash after the package, an empty package
    // name and an empty item name.
    for (const char* bad : {"MainScreen/bow", "ui://", "ui://MainScreen", "ui:///bow", "ui://MainScreen/"}) {
        EXPECT_FALSE(UIPackage::splitURL(bad, package, item)) << bad;
    }
}
