#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/support/ScratchFolder.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIList.h"
#include "tests/platform/ui/UiTestSupport.h"

// Draws the showcase screen (a list, a progress bar, buttons with one grayed, a rich text and a
// switched controller page) off screen, and checks its pixels. The showcase is the toolkit's test
// screen, not one of the game's: its picture is not kept among the game's.
TEST_F(UiTest, TheShowcaseScreenDrawsWithAGrayedButtonInGrey) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(std::string(QUIVERLINE_SOURCE_DIR) + "/assets/");
    ui::UISettings::setDefaultFont("fonts/Lato-Bold.ttf");

    ui::UIPackage* showcase =
        ui::UIPackage::addPackage(std::string(QUIVERLINE_FIXTURES_DIR) + "/ui/Showcase");
    auto* screen = showcase->createObject("Showcase")->as<ui::UIComponent>();
    ASSERT_NE(screen, nullptr);
    root->addChild(screen);
    auto* list = screen->getChild<ui::UIList>("items");
    const char* names[] = {"Oak Bow", "Fire Arrow", "Iron Hat", "Ice Arrow"};
    for (int i = 0; i < 4; ++i) {
        auto* cell = list->addItem()->as<ui::UIButton>();
        cell->setTitle(names[i]);
        cell->setIcon(i % 2 ? "ui://Showcase/gem" : "ui://Showcase/coin");
        cell->getController("rarity")->setSelectedIndex(i % 2);
    }
    list->setSelectedIndex(1);
    screen->getController("tab")->setSelectedPage("arrows");
    screen->getChild<ui::UIButton>("arrowsTab")->setSelected(true);

    engine::OffscreenRenderer offscreen(1280, 720);
    ASSERT_TRUE(offscreen.isValid());
    offscreen.fitToDirectorView();
    auto* director = engine::Director::getInstance();
    director->setRenderer(offscreen.getRenderer());
    frames(2);
    director->setRenderer(nullptr);
    std::vector<uint8_t> pixels = offscreen.readPixels();
    auto at = [&](int x, int y) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    };
    engine::Color4B equip = at(90, 570), upgrade = at(310, 570);  // inside each button, off its title
    EXPECT_EQ(equip, engine::Color4B(0x3E, 0x8E, 0x41, 255));
    EXPECT_EQ(upgrade.r, upgrade.g) << "grayed: no colour left";
    EXPECT_EQ(upgrade.g, upgrade.b);
    EXPECT_EQ(at(5, 5), engine::Color4B(0x8F, 0xD3, 0xFF, 255)) << "the sky behind the board";

    ScratchFolder scratch;
    EXPECT_TRUE(offscreen.savePng(scratch.path() + "ui.png"));
    files->setResourceRoot(oldRoot);
}
