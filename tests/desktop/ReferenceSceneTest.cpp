// Renders a small test scene off screen (sprites, outlined labels, polygons, rotation, z-order, a
// clipped list area, a particle burst) and compares it with the committed reference picture; on a
// mismatch the actual picture is written next to the build for a look.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/ClippingRectangleNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/View.h"
#include "platform/engine/backend/sdl/OffscreenRenderer.h"

namespace engine {
namespace {

const std::string kFont = std::string(QUIVERLINE_SOURCE_DIR) + "/assets/fonts/Lato-Bold.ttf";
const std::string kReference = std::string(QUIVERLINE_FIXTURES_DIR) + "/render/reference_scene.png";

// A 32 x 32 round badge: a gold disc with a dark rim and a light spot, transparent outside.
Texture2D* badgeTexture() {
    // The buffer starts as transparent black, so the pixels skipped in the loop need no write of
    // their own.
    std::vector<uint8_t> px(32 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Indices run from 0 to 31, so the centre is at 15.5. The corner (0, 0) is about 21.9
            // away and stays transparent.
            float d = std::hypot(x - 15.5f, y - 15.5f);
            uint8_t* p = &px[static_cast<size_t>((y * 32 + x) * 4)];
            if (d > 15.5f) continue;
            // The spot sits off centre so that a turn or a flip can be seen. Its centre is about
            // 7.1 from the middle and its radius is 4, so it ends at 11.1, inside the rim that
            // begins at 12.5.
            bool rim = d > 12.5f, spot = std::hypot(x - 11.0f, y - 10.0f) < 4.0f;
            p[0] = rim ? 43 : spot ? 255 : 253;
            p[1] = rim ? 29 : spot ? 250 : 190;
            p[2] = rim ? 20 : spot ? 220 : 1;
            p[3] = 255;
        }
    return Texture2D::createWithData(px, 32, 32);
}

// Builds the scene from fixed positions, colours and texts. The reference picture depends on them,
// so a visible change here needs a new reference. Children with equal z-order are drawn in the
// order they are added, which makes the order of the calls count too.
Scene* buildScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(143, 211, 255, 255)));
    auto* ground = DrawNode::create();
    ground->drawSolidRect(Vec2(0, 0), Vec2(1280, 140), Color4B(93, 187, 99, 255));
    Vec2 hill[5] = {{0, 140}, {420, 140}, {330, 260}, {170, 300}, {0, 240}};
    ground->drawPolygon(hill, 5, Color4B(62, 142, 65, 255), 6, Color4B(43, 29, 20, 255));
    ground->drawSegment(Vec2(700, 160), Vec2(1000, 260), 8, Color4B(160, 103, 58, 255));
    scene->addChild(ground);

    Texture2D* badge = badgeTexture();
    for (int i = 0; i < 5; ++i) {
        Sprite* s = Sprite::createWithTexture(badge);
        s->setPosition(520.0f + 60.0f * static_cast<float>(i), 420);
        s->setScale(1.5f + 0.25f * static_cast<float>(i));
        s->setRotation(20.0f * static_cast<float>(i));
        if (i == 2) s->setColor(Color3B(120, 200, 255));
        if (i == 3) s->setOpacity(120);
        // Badges stand 60 points apart and grow from 48 to 80 points wide, so the later ones
        // overlap. Badge 3 is added after badge 2 but has z-order 1, so it must appear under both
        // 2 and 4.
        scene->addChild(s, i % 2 == 0 ? 2 : 1);  // evens over odds
    }
    // Takes the left half of the badge and mirrors it, so the round edge ends up on the right.
    Sprite* flipped = Sprite::createWithTexture(badge, Rect(0, 0, 16, 32));
    flipped->setFlippedX(true);
    flipped->setScale(3);
    flipped->setPosition(900, 420);
    scene->addChild(flipped);

    Label* title = Label::createWithTTF("Quiverline 123", kFont, 72);
    title->setTextColor(Color4B(243, 226, 184, 255));
    title->enableOutline(Color4B(43, 29, 20, 255), 5);
    title->setPosition(640, 620);
    // Z-order 5 puts the title above the badges at 1 and 2 and the particles at 3.
    scene->addChild(title, 5);
    Label* turned = Label::createWithTTF("Tiếng Việt", kFont, 40);
    turned->setRotation(-15);
    turned->setTextColor(Color4B(192, 57, 43, 255));
    turned->setPosition(1050, 560);
    scene->addChild(turned);

    // A list panel whose rows run past its bottom edge: the clip cuts them.
    auto* panel = LayerColor::create(Color4B(201, 139, 79, 255), 300, 220);
    panel->setPosition(60, 330);
    scene->addChild(panel);
    // The clip area lies 10 points inside the panel on each side: 280 x 200 at (70, 340) within
    // 300 x 220 at (60, 330).
    auto* list = ClippingRectangleNode::create(Rect(0, 0, 280, 200));
    list->setPosition(70, 340);
    scene->addChild(list);
    for (int row = 0; row < 5; ++row) {
        auto* item = LayerColor::create(Color4B(243, 226, 184, 255), 280, 60);
        // The rows start at y 160, 90, 20, -50 and -120 and are 60 tall. The first reaches 220 and
        // loses 20 points at the top edge of 200, the fourth shows only its upper 10 points, and
        // the fifth lies wholly below the clip. Each text is centred 30 points above the bottom of
        // its row.
        item->setPosition(0, 160.0f - 70.0f * static_cast<float>(row));
        list->addChild(item);
        Label* text = Label::createWithTTF("Row " + std::to_string(row + 1), kFont, 30);
        text->setTextColor(Color4B(43, 29, 20, 255));
        text->setPosition(140, 190.0f - 70.0f * static_cast<float>(row));
        list->addChild(text);
    }

    ParticleConfig burst;
    burst.burst = 40;
    // With a rate of 0, the 40 particles of the burst are the only ones. Their life of 2 is longer
    // than the emitter's duration of 0.1, so they go on after it has ended.
    burst.rate = 0;
    burst.duration = 0.1f;
    burst.life = 2;
    burst.speed = 160;
    burst.speedVar = 60;
    burst.angleVar = 180;
    burst.gravity = Vec2(0, -120);
    burst.startSize = 14;
    burst.endSize = 6;
    burst.startColor = Color4B(255, 212, 0, 255);
    burst.endColor = Color4B(255, 107, 26, 80);
    burst.blend = BlendMode::ADDITIVE;
    ParticleSystem* sparks = ParticleSystem::createWithConfig(burst);
    sparks->setPosition(1000, 300);
    scene->addChild(sparks, 3);
    return scene;
}

TEST(ReferenceScene, MatchesTheCommittedPicture) {
    Director* director = Director::getInstance();
    director->reset();
    director->setView(View::create("reference", Size(640, 360)));
    // The scale is 360/720 = 0.5, so one pixel of the picture covers two design points in each
    // direction.
    director->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_HEIGHT);
    std::string actual = (std::filesystem::current_path() / "reference_scene_actual.png").string();
    // The picture is taken after 30 frames, so that the particles have had time to spread.
    ASSERT_TRUE(renderSceneToPng(buildScene(), 30, actual));
    director->reset();

    SDL_Surface* written = IMG_Load(actual.c_str());
    ASSERT_NE(written, nullptr);
    // Both pictures are converted to one format, so the comparison can rely on four bytes per
    // pixel in the order red, green, blue, alpha, whatever the PNG loader returned.
    SDL_Surface* got = SDL_ConvertSurfaceFormat(written, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(written);
    ASSERT_NE(got, nullptr);
    SDL_Surface* loaded = IMG_Load(kReference.c_str());
    if (!loaded) {
        // FAIL returns from the test, so the surface has to be freed before it.
        SDL_FreeSurface(got);
        FAIL() << "no reference picture at " << kReference << "; look at " << actual
               << " and copy it there if it is right";
    }
    SDL_Surface* want = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    // Per channel within a small tolerance; a few edge pixels may differ more (rounding of
    // different rasterisers), never a region.
    const int tolerance = 12;
    size_t off = 0, total = static_cast<size_t>(got->w) * static_cast<size_t>(got->h);
    for (int y = 0; y < got->h; ++y) {
        // Rows are found through the pitch, since a surface may have padding after each row and
        // its two pitches need not be equal.
        const auto* a = static_cast<const uint8_t*>(got->pixels) + y * got->pitch;
        const auto* b = static_cast<const uint8_t*>(want->pixels) + y * want->pitch;
        for (int x = 0; x < got->w * 4; x += 4) {
            // Alpha is left out. The break makes a pixel count once, however many of its channels
            // differ. A difference of 12 still passes and 13 counts.
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a[x + c] - b[x + c]) > tolerance) {
                    ++off;
                    break;
                }
            }
        }
    }
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
    // At 640 x 360 there are 230400 pixels, so up to 460 may be off.
    EXPECT_LE(off, total / 500) << off << " pixels differ; the picture drawn is at " << actual;
    // The file is removed only on a match, so after a failure it is still there to look at.
    if (off <= total / 500) std::filesystem::remove(actual);
}

}  // namespace
}  // namespace engine
