// The ten stage backgrounds as the battle gets them from the stage manager: each covers the whole
// 1280 x 720 field, keeps moving through its loop and comes back to where it began, the ten places
// look different, and the files stay small. Set QUIVERLINE_SCREENSHOT_DIR to keep each frame as
// background_N.png (docs/screenshots/ holds them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ArtAssets.h"
#include "PictureSheet.h"
#include "game/stage/StageManager.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/TrackEntry.h"

namespace {

constexpr int kBackgrounds = 10;

// The share of sampled pixels (every 8th row and column) whose colour differs by more than
// `tolerance` in some channel.
float differing(const PictureSheet::Frame& a, const PictureSheet::Frame& b, int tolerance) {
    int samples = 0, changed = 0;
    for (int y = 0; y < PictureSheet::kHeight; y += 8) {
        for (int x = 0; x < PictureSheet::kWidth; x += 8) {
            ++samples;
            if (!PictureSheet::near(a.at(x, y), b.at(x, y), tolerance)) ++changed;
        }
    }
    return static_cast<float>(changed) / static_cast<float>(samples);
}

// Background n of the stage manager, its loop held `seconds` in, centred on a magenta frame (a
// colour no place uses, so any pixel left uncovered shows).
PictureSheet::Frame drawBackground(int n, float seconds, float* duration = nullptr) {
    engine::Director::getInstance()->reset();  // each picture runs a scene of its own
    StageManager& stages = *StageManager::_singleton;
    const int previous = stages.currentStage;
    stages.currentStage = (n - 1) * 10;
    skeleton::SkeletonNode* node = stages.getGameBackground();
    stages.currentStage = previous;
    EXPECT_NE(node, nullptr) << "background_" << n;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 255, 255)));
    if (node != nullptr) {
        skeleton::TrackEntry* entry = node->getCurrent(0);
        EXPECT_NE(entry, nullptr);
        if (entry != nullptr) {
            EXPECT_TRUE(entry->getLoop());
            if (duration != nullptr) *duration = entry->getAnimation().getDuration();
            entry->setTimeScale(0.0f);
            entry->setTrackTime(seconds);
        }
        node->update(0.0f);
        node->setPosition(PictureSheet::kWidth * 0.5f, PictureSheet::kHeight * 0.5f);
        scene->addChild(node, 1);
    }
    return PictureSheet::draw(scene);
}

TEST(BackgroundTest, EachPlaceFillsTheFieldMovesThroughItsLoopAndLooksItsOwn) {
    ArtAssets assets;
    std::vector<PictureSheet::Frame> starts;
    for (int n = 1; n <= kBackgrounds; ++n) {
        SCOPED_TRACE("background_" + std::to_string(n));
        float duration = 0.0f;
        PictureSheet::Frame start = drawBackground(n, 0.0f, &duration);
        ASSERT_GE(duration, 10.0f) << "a loop this short shows its seams";

        int uncovered = 0;
        for (int y = 0; y < PictureSheet::kHeight; y += 4)
            for (int x = 0; x < PictureSheet::kWidth; x += 4)
                if (PictureSheet::near(start.at(x, y), engine::Color4B(255, 0, 255, 255), 40)) ++uncovered;
        EXPECT_EQ(uncovered, 0) << "pixels of the field left uncovered";

        // Clouds and details move a fair way in a quarter loop; the end of the loop is its start.
        const PictureSheet::Frame quarter = drawBackground(n, duration * 0.25f);
        EXPECT_GT(differing(start, quarter, 24), 0.01f) << "nothing moves";
        const PictureSheet::Frame end = drawBackground(n, duration - 0.001f);
        EXPECT_LT(differing(start, end, 24), 0.002f) << "the loop jumps where it starts again";

        PictureSheet::keep(start, "background_" + std::to_string(n) + ".png");
        starts.push_back(std::move(start));
    }
    // Ten different places: any two differ over much of the picture.
    for (size_t a = 0; a < starts.size(); ++a)
        for (size_t b = a + 1; b < starts.size(); ++b)
            EXPECT_GT(differing(starts[a], starts[b], 30), 0.3f)
                << "background_" << a + 1 << " and " << b + 1;
}

TEST(BackgroundTest, FilesStaySmallAndMatchTheirDrawings) {
    namespace fs = std::filesystem;
    const fs::path anims = fs::path(ArtAssets::root()) / "anims";
    for (int n = 1; n <= kBackgrounds; ++n) {
        std::uintmax_t bytes = 0;
        for (const char* extension : {".json", ".atlas", ".png", ".skel"}) {
            const fs::path file = anims / ("background_" + std::to_string(n) + extension);
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            bytes += fs::file_size(file);
        }
        EXPECT_LT(bytes, 250u * 1024u) << "background_" << n;
    }
    if (std::system("command -v python3 >/dev/null 2>&1 && command -v rsvg-convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 or rsvg-convert is not installed: the drawings are not compared";
    const std::string generator =
        std::string(QUIVERLINE_SOURCE_DIR) + "/tools/art/backgrounds/make_backgrounds.py";
    EXPECT_EQ(std::system(("python3 '" + generator + "' --check >/dev/null 2>&1").c_str()), 0)
        << "assets/anims/background_* differ from tools/art/backgrounds: run make_backgrounds.py and commit";
}

}  // namespace
