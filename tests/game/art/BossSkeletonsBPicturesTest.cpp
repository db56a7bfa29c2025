// Bosses 11 to 20 drawn by our rasteriser at game size on a meadow: each at rest and in the middle of
// its shot, then what makes some of them themselves (boss 20's raised shield, boss 16 beside its
// violet illusion, boss 18 losing and regrowing its plates, boss 19's summoning, aims low and high)
// and all ten with their hit boxes outlined and as black silhouettes. Six 1280 x 720 frames make one
// sheet; with QUIVERLINE_SCREENSHOT_DIR set it is kept there as
// bosses_11_20.png (docs/screenshots/ is made this way).
#include <functional>

#include "PictureSheet.h"
#include "PlayerSkeletonSupport.h"

namespace {

using PictureSheet::kHeight;
using PictureSheet::kSky;
using PictureSheet::kWidth;

using Pose = std::function<void(skeleton::SkeletonNode&)>;

struct Figure {
    const char* boss;
    const char* caption;
    Pose pose;
};

// The idle on track 0 and `name` on `track` at `seconds` over it.
Pose over(const char* name, float seconds, int track = 1, const char* skin = "default") {
    return [=](skeleton::SkeletonNode& node) {
        node.setSkin(skin);
        node.setAnimation(0, "idle", true)->setTrackTime(0.3f);
        node.setAnimation(track, name, false)->setTrackTime(seconds);
        node.update(0.0f);
    };
}

Pose resting(const char* skin = "default") {
    return [=](skeleton::SkeletonNode& node) {
        node.setSkin(skin);
        playerart::poseAt(node, "idle", 0.5f, true);
    };
}

Pose aiming(float share) {
    return [=](skeleton::SkeletonNode& node) { playerart::poseDrag(node, share); };
}

// The shot's middle: "attack" on track 0 just after its release.
Pose shooting(float seconds = 0.24f) {
    return [=](skeleton::SkeletonNode& node) { playerart::poseAt(node, "attack", seconds); };
}

class BossSkeletonsBPicturesTest : public playerart::PlayerSkeletonTestBase {
protected:
    // One frame of figures in two rows of `perRow`, each over its own caption; with `boxes` the hit
    // boxes are outlined on them (head gold, body red, boss 20's shield box blue).
    PictureSheet::Frame frame(const std::vector<Figure>& figures, size_t perRow = 4, bool boxes = false) {
        engine::Scene* scene = PictureSheet::skyScene();
        const float grounds[] = {400.0f, 48.0f};
        PictureSheet::addMeadows(scene, {grounds[0], grounds[1]}, 34, 3);
        const float step = static_cast<float>(kWidth) / static_cast<float>(perRow);
        for (size_t i = 0; i < figures.size(); ++i) {
            const float x = step * (static_cast<float>(i % perRow) + 0.45f), ground = grounds[i / perRow];
            skeleton::SkeletonNode* node = PictureSheet::holdStill(
                scene, cache().newAnim(figures[i].boss, 1.0f), {x, ground}, figures[i].pose);
            EXPECT_NE(node, nullptr) << figures[i].boss;
            if (node == nullptr) continue;
            if (boxes) outlineBoxes(*node);
            PictureSheet::caption(scene, std::string(figures[i].boss) + "  " + figures[i].caption, x + 10,
                                  ground - 18, 17);
        }
        PictureSheet::Frame pixels = PictureSheet::draw(scene);
        engine::Director::getInstance()->reset();  // the next frame runs a scene of its own
        return pixels;
    }

    static void outlineBoxes(skeleton::SkeletonNode& node) {
        engine::DrawNode* lines = engine::DrawNode::create();
        const std::pair<const char*, engine::Color4B> slots[] = {
            {"head", engine::Color4B(0xFF, 0xD4, 0x00, 255)},
            {"body", engine::Color4B(0xFF, 0x3B, 0x3B, 255)},
            {"shield", engine::Color4B(0x2C, 0x7D, 0xBA, 255)}};
        for (const auto& [name, colour] : slots) {
            skeleton::Slot* slot = node.findSlot(name);
            if (slot == nullptr || slot->getAttachment() == nullptr) continue;
            const std::vector<engine::Vec2> points = node.getBoundingBoxVertices(*slot);
            for (size_t k = 0; k < points.size(); ++k) {
                lines->drawSegment(points[k], points[(k + 1) % points.size()], 1.5f, colour);
            }
        }
        node.addChild(lines, 1);
    }

    // How many pixels of a frame's column band [x0, x1) above `ground` are not sky: the figure.
    static int inked(const PictureSheet::Frame& frame, int x0, int x1, int ground) {
        int count = 0;
        for (int y = ground + 2; y < ground + 330 && y < kHeight; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = frame.pixel(x, y);
                if (std::abs(p[0] - kSky.r) + std::abs(p[1] - kSky.g) + std::abs(p[2] - kSky.b) > 30) ++count;
            }
        }
        return count;
    }
};

TEST_F(BossSkeletonsBPicturesTest, AllTenAtRestAndShootingOnOneSheet) {
    const std::vector<std::vector<Figure>> frames = {
        {{"boss_11", "idle", resting()},
         {"boss_11", "attack", shooting()},
         {"boss_12", "idle", resting()},
         {"boss_12", "attack", shooting()},
         {"boss_13", "idle", resting()},
         {"boss_13", "attack", shooting()},
         {"boss_14", "idle", resting()},
         {"boss_14", "attack", shooting()}},
        {{"boss_15", "idle", resting()},
         {"boss_15", "attack", shooting()},
         {"boss_16", "idle", resting()},
         {"boss_16", "attack", shooting()},
         {"boss_17", "idle", resting()},
         {"boss_17", "attack", shooting()},
         {"boss_18", "idle", resting()},
         {"boss_18", "attack", shooting()}},
        {{"boss_19", "idle", resting()},
         {"boss_19", "attack", shooting()},
         {"boss_20", "idle", resting()},
         {"boss_20", "attack", shooting()},
         {"boss_20", "shield up", over("active_shield", 0.6f)},
         {"boss_16", "illusion", resting("armor_00")},
         {"boss_19", "summons", [](skeleton::SkeletonNode& n) { playerart::poseAt(n, "active", 0.5f); }},
         {"boss_12", "aim high", aiming(0.75f)}},
        {{"boss_18", "plate 5 breaks", over("armor_5", 0.15f, 6)},
         {"boss_18", "no plates",
          [](skeleton::SkeletonNode& n) {
              n.setAnimation(0, "idle", true);
              for (int layer = 5; layer >= 1; --layer) {
                  n.setAnimation(layer + 1, "armor_" + std::to_string(layer), false)->setTrackTime(2.0f);
              }
              n.update(0.0f);
          }},
         {"boss_18", "regrowing", over("active", 0.45f, 2)},
         {"boss_15", "aim low", aiming(0.3f)},
         {"boss_17", "aim high", aiming(0.7f)},
         {"boss_13", "hit", over("hit", 0.05f)},
         {"boss_14", "hit", over("hit", 0.05f)},
         {"boss_11", "die", [](skeleton::SkeletonNode& n) { playerart::poseAt(n, "die", 0.9f); }}},
    };
    std::vector<Figure> boxed;
    for (int n = 11; n <= 20; ++n) {
        static const std::string names[] = {"boss_11", "boss_12", "boss_13", "boss_14", "boss_15",
                                            "boss_16", "boss_17", "boss_18", "boss_19", "boss_20"};
        boxed.push_back({names[n - 11].c_str(), n == 20 ? "hit boxes, shield up" : "hit boxes",
                         n == 20 ? over("active_shield", 0.6f) : resting()});
    }
    // Every boss must read as a black shape: the same ten, tinted black.
    std::vector<Figure> shapes = boxed;
    for (Figure& figure : shapes) {
        figure.caption = "silhouette";
        figure.pose = [](skeleton::SkeletonNode& node) {
            node.setColor(engine::Color3B(0, 0, 0));
            playerart::poseAt(node, "idle", 0.5f, true);
        };
    }
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth * 2, kHeight * 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    for (size_t f = 0; f < frames.size() + 2; ++f) {
        const bool boxes = f == frames.size(), black = f == frames.size() + 1;
        const std::vector<Figure>& figures = boxes ? boxed : (black ? shapes : frames[f]);
        const size_t perRow = boxes || black ? 5 : 4;
        PictureSheet::Frame pixels = frame(figures, perRow, boxes);
        // Every figure shows: plenty of ink above its ground in its share of the frame.
        for (size_t i = 0; i < figures.size(); ++i) {
            const int width = kWidth / static_cast<int>(perRow);
            const int x0 = width * static_cast<int>(i % perRow), ground = i < perRow ? 400 : 48;
            EXPECT_GT(inked(pixels, x0, x0 + width, ground), 8000)
                << figures[i].boss << " " << figures[i].caption;
        }
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels.data(), kWidth, kHeight, 32,
                                                               kWidth * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(shot, nullptr);
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        SDL_Rect to{static_cast<int>(f % 2) * kWidth, static_cast<int>(f / 2) * kHeight, kWidth, kHeight};
        SDL_BlitSurface(shot, nullptr, sheet, &to);
        SDL_FreeSurface(shot);
    }
    const std::string kept = PictureSheet::keptPath("bosses_11_20.png");
    if (!kept.empty()) {
        EXPECT_EQ(IMG_SavePNG(sheet, kept.c_str()), 0);
    }
    SDL_FreeSurface(sheet);
}

}  // namespace
