// Every component of the two screen packages drawn by the software rasteriser on its own: the
// battle's components on a plain backdrop, captioned with the component's name (the battle itself,
// with its popups over it, is in the battle pictures), texts and states filled in as the screens'
// code fills them, never in a way the game cannot show. Set QUIVERLINE_SCREENSHOT_DIR to keep the
// pictures there (docs/screenshots/ui_<component>.png are made that way).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "UiPackagePictureSupport.h"
#include "UiPackageSupport.h"
#include "platform/engine/LayerColor.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRoot.h"

namespace {

using engine::Color4B;
using Fill = std::function<void(ui::UIComponent&)>;

// The left edges of the first two skill tiles, points.
constexpr float kSkillX[] = {191, 305};

void setText(ui::UIComponent& at, const char* name, const std::string& value) {
    ui::UIObject* object = at.getChild(name);
    ASSERT_NE(object, nullptr) << name;
    object->setText(value);
}

void show(ui::UIComponent& at, const char* name, bool visible = true) {
    ui::UIObject* object = at.getChild(name);
    ASSERT_NE(object, nullptr) << name;
    object->setVisible(visible);
}

// The battle screen as a battle of stage 12 shows it: wallet, ten arrows, the shield cooling down
// after a use, two holy waters held. The boss bar stays hidden, as every battle keeps it.
void fillHud(ui::UIComponent& hud) {
    setText(hud, "goldText", "1250");
    setText(hud, "gemText", "36");
    setText(hud, "levelText", "12");
    setText(hud, "arrowNumber", "10");
    hud.getChild<ui::UIProgressBar>("skillBlock")->setValue(55);
    hud.getChild<ui::UIComponent>("skillHolywater")->getChild("quantity")->setText("2");
}

// The plain backdrop the battle's components stand on, and the caption that names the component.
const Color4B kBackdrop(0x4A, 0x55, 0x60, 255);
void addBackdrop(engine::Node* scene) {
    scene->addChild(engine::LayerColor::create(kBackdrop, PictureSheet::kWidth, PictureSheet::kHeight), -2);
}
void addComponentCaption(engine::Node* scene, const std::string& name) {
    // Over the UI root (z 1000), at the left of the middle, where no component of the battle draws.
    engine::Node* over = engine::Node::create();
    scene->addChild(over, 2000);
    PictureSheet::caption(over, "component", 130, 376, 18);
    PictureSheet::caption(over, name, 130, 350, 18);
}

ui::UIComponent* add(ui::UIRoot* root, const char* package, const char* component) {
    ui::UIObject* built = ui::UIPackage::createObject(package, component);
    auto* screen = built ? built->as<ui::UIComponent>() : nullptr;
    EXPECT_NE(screen, nullptr) << package << "/" << component;
    if (screen) root->addChild(screen);
    return screen;
}

// One picture: `component` of `package` filled by `fill`; over the battle screen behind a dim when
// it is a popup of the battle.
PictureSheet::Frame picture(const char* package, const char* component, const Fill& fill, bool popup,
                            const std::string& file) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();  // each picture runs its own scene
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::Scene* scene = engine::Scene::create();
    ui::UIRoot* root = ui::UIRoot::create(scene);
    if (std::string(package) == "IngameScreen" || std::string(package) == "Loading") {
        // On its own, named: a component is not a moment of the game (the popups open over a
        // battle, whose own pictures show them there).
        (void)popup;
        addBackdrop(scene);
        addComponentCaption(scene, std::string(package) + "/" + component);
    }
    if (ui::UIComponent* screen = add(root, package, component)) fill(*screen);
    return PictureSheet::render(scene, file);
}

void nothing(ui::UIComponent&) {}

// `name` from the shipped skeletons, held `seconds` into `animation`, at `x`, `y` (the object's
// own points) in the display node of `at`, as the result popups place them.
void addSkeleton(ui::UIObject* at, const char* name, const char* animation, float seconds, float x, float y) {
    if (!at || !engine::FileUtils::getInstance()->isFileExist(std::string("anims/") + name + ".json")) return;
    skeleton::SkeletonNode* node = ArtAssets::spine().newAnim(name, 1.0f);
    if (!node) return;
    if (skeleton::TrackEntry* entry = node->setAnimation(0, animation, true)) {
        entry->setTimeScale(0.0f);
        entry->setTrackTime(seconds);
    }
    node->update(0.0f);
    node->setPosition(x, y);
    at->getDisplayNode()->addChild(node);
}

// The banner, the sun and the video badge the result popups play, when the skeletons are there;
// the badge's "animation" offers the video, "animation2" shows it unavailable.
void addResultSkeletons(ui::UIComponent& screen, const char* banner, const char* badge = "animation") {
    ui::UIObject* board = screen.getChild("board");
    addSkeleton(board, banner, "animation2", 0.3f, board->getWidth() / 2, board->getHeight() / 2);
    addSkeleton(screen.getChild("sunSpine"), "Sun_animation", "animation", 0.5f, 42, 15);
    ui::UIObject* ads = screen.getChild<ui::UIComponent>("screen")->getChild("adsButton");
    addSkeleton(ads, "reward_button", badge, 0.4f, ads->getWidth() / 2, ads->getHeight() / 2);
}

// A result screen as its popup fills it at level 12: the reward counts, its title (`winText` or
// `loseText`) shown, and its banner's skeletons over the board.
void fillResult(ui::UIComponent& screen, const char* gold, const char* gems, const char* title,
                const char* banner) {
    auto* board = screen.getChild<ui::UIComponent>("screen");
    setText(*board, "goldText", gold);
    setText(*board, "gemText", gems);
    setText(*board, "levelText", "12");
    show(*board, title);
    addResultSkeletons(screen, banner);
}

// The rating prompt as it opens in English.
void fillRate(ui::UIComponent& rate) {
    setText(rate, "textDetail", UiPictures::english("rate_detail", "Enjoying the hunt? Give us five stars!"));
    setText(rate, "textNo", UiPictures::english("rate_no", "No, thanks"));
    setText(rate, "textLater", UiPictures::english("rate_later", "Later"));
    setText(rate, "textRate", UiPictures::english("rate_text", "Rate now"));
}

class UiPackagePictures : public ::testing::Test {
protected:
    ArtAssets art;
    UiPackages packages;
};

}  // namespace

TEST_F(UiPackagePictures, TheStartAndLoadingScreens) {
    auto progress = [](float main, float sub, bool done) {
        return [=](ui::UIComponent& screen) {
            screen.getChild<ui::UIProgressBar>("mainProgress")->setValue(main);
            screen.getChild<ui::UIProgressBar>("subProgress")->setValue(sub);
            show(screen, "arrow", done);
        };
    };
    PictureSheet::Frame start =
        picture("Loading", "Loading", progress(100, 100, true), false, "ui_Loading.png");
    // The title stands over the sky, the hint between it and the bars.
    EXPECT_FALSE(PictureSheet::near(start.at(640, 560), Color4B(0x8F, 0xD3, 0xFF, 255), 30)) << "the title";
    picture("Loading", "LoadScene", progress(62, 48, false), false, "ui_LoadScene.png");
}

TEST_F(UiPackagePictures, TheBattleScreenKeepsTheMiddleOfTheFieldClear) {
    PictureSheet::Frame plain = picture("IngameScreen", "InGame", fillHud, false, "ui_InGame.png");
    // The field would show through the middle of the screen: nothing is drawn there.
    for (const engine::Vec2 at : {engine::Vec2(640, 380), engine::Vec2(900, 300), engine::Vec2(300, 450)})
        EXPECT_TRUE(PictureSheet::near(plain.at(at.x, at.y), kBackdrop, 2)) << at.x << ", " << at.y;
    // The cooldown shade darkens the left of the shield's tile (55 % left) and not its right.
    const Color4B shaded = plain.at(kSkillX[1] + 24, 720 - 640), clear = plain.at(kSkillX[1] + 80, 720 - 640);
    EXPECT_LT(shaded.r + shaded.g + shaded.b + 150, clear.r + clear.g + clear.b) << "the shade shows";

    picture(
        "IngameScreen", "InGame",
        [](ui::UIComponent& hud) {
            // The first battle's first hint: the bubble and the hand that shows the pull. Its wallet
            // is a new player's, the pause button hidden while the tutorial runs.
            fillHud(hud);
            setText(hud, "goldText", "5000");
            setText(hud, "gemText", "50");
            setText(hud, "levelText", "1");
            setText(hud, "arrowNumber", "20");
            hud.getChild<ui::UIProgressBar>("skillBlock")->setValue(0);
            hud.getChild<ui::UIComponent>("skillHolywater")->getChild("quantity")->setText("3");
            show(hud, "pauseButton", false);
            for (const char* name : {"tutorialBox", "tutorialText", "hand"}) show(hud, name);
        },
        false, "ui_InGame_tutorial.png");
}

TEST_F(UiPackagePictures, TheResultScreens) {
    auto win = [](ui::UIComponent& screen) { fillResult(screen, "120", "3", "winText", "win"); };
    picture("IngameScreen", "WinScreen", win, true, "ui_WinScreen.png");
    picture(
        "IngameScreen", "WinScreen",
        [&](ui::UIComponent& screen) {
            // The tutorial's first battle won: level 1, the video not offered, the way on through
            // the menu only.
            auto* board = screen.getChild<ui::UIComponent>("screen");
            setText(*board, "goldText", "9");
            setText(*board, "gemText", "1");
            setText(*board, "levelText", "1");
            show(*board, "winText");
            addResultSkeletons(screen, "win", "animation2");
            board->getChild("rewardText")->setGrayed(true);
            board->getChild("rewardText")->setAlpha(0.5f);
            show(*board, "tutorial");
            board->getChild("nextButton")->setGrayed(true);
            board->getChild("replayButton")->setGrayed(true);
        },
        true, "ui_WinScreen_tutorial.png");
    picture(
        "IngameScreen", "LoseScreen",
        [](ui::UIComponent& screen) { fillResult(screen, "45", "1", "loseText", "lose"); }, true,
        "ui_LoseScreen.png");
}

TEST_F(UiPackagePictures, ThePopupsOfTheBattle) {
    for (const char* page : {"die", "out"}) {
        picture(
            "IngameScreen", "DieOutPopup",
            [page](ui::UIComponent& popup) {
                popup.getController("state")->setSelectedPage(page);
                if (std::string(page) == "out")
                    setText(popup, "detailText", "Refill your quiver and keep shooting!");
            },
            true, std::string("ui_DieOutPopup_") + page + ".png");
    }
    picture("IngameScreen", "PauseScene", nothing, true, "ui_PauseScene.png");
    // The skip question's yes and no are the popup's own buttons over the component's plain ones:
    // battle_skip.png shows it as the game does.
    picture(
        "IngameScreen", "PopupFail",
        [](ui::UIComponent& popup) { setText(popup, "detailText", "Not enough gold!"); }, true,
        "ui_PopupFail.png");
    picture(
        "IngameScreen", "EffectScene",
        [](ui::UIComponent& effect) {
            ui::UIObject* anim = effect.getChild("anim");
            addSkeleton(anim, "coin", "animation", 0.5f, anim->getWidth() / 2, anim->getHeight() / 2);
        },
        true, "ui_EffectScene.png");
    picture("IngameScreen", "RatePopup", fillRate, true, "ui_RatePopup.png");
}

// The popups the two packages share are drawn once (the rating prompt a won battle asks with, and the
// skip question a guide screen opens over the menu's screens as the battle does): drawn alone over
// the same backdrop with the same texts, each is the same picture in both packages.
TEST_F(UiPackagePictures, ThePopupsBothPackagesOpenLookTheSame) {
    const struct {
        const char* component;
        std::function<void(ui::UIComponent&)> fill;
    } shared[] = {
        {"RatePopup", fillRate},
        {"SkipPopup",
         [](ui::UIComponent& skip) {
             setText(skip, "question", UiPictures::english("skipQuestion", "Skip the tutorial?"));
         }},
    };
    for (const auto& popup : shared) {
        SCOPED_TRACE(popup.component);
        auto draw = [&popup](const char* package) {
            engine::Director* director = engine::Director::getInstance();
            director->reset();
            director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
            engine::Scene* scene = engine::Scene::create();
            addBackdrop(scene);
            if (ui::UIComponent* view = add(ui::UIRoot::create(scene), package, popup.component))
                popup.fill(*view);
            return PictureSheet::draw(scene);
        };
        const PictureSheet::Frame battle = draw("IngameScreen"), menu = draw("MainScreen");
        int differing = 0;
        for (int y = 0; y < PictureSheet::kHeight; ++y)
            for (int x = 0; x < PictureSheet::kWidth; ++x)
                if (!PictureSheet::near(battle.at(x, y), menu.at(x, y), 0)) ++differing;
        EXPECT_EQ(differing, 0) << "pixels of the battle's popup unlike the menu's";
        // Not two empty pictures: the board stands over the backdrop.
        EXPECT_FALSE(PictureSheet::near(battle.at(640, 360), kBackdrop, 40));
    }
    for (const std::string& line : packages.warnings) ADD_FAILURE() << line;
}
