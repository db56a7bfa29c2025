// Our rasteriser against SDL2's own software renderer on the same frames: a quad stretched over the
// whole target from a far corner of a big sheet (where SDL's own triangles would sample the wrong
// texels, so the SDL target draws it in pieces), and a recorded frame of stage 148's boss wave
// with the game's own files. The pictures agree when every channel lies within 8 of the range the
// other picture spans within 2 pixels (SDL's triangles take the nearest texel where ours filter,
// and place magnified edges up to a pixel and a half from ours); on a failure both pictures and a
// map of the differences are written beside the test program.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/battle/Character.h"
#include "game/battle/player/PlayerConfig.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/backend/sdl/SdlSoftwareTarget.h"
#include "platform/engine/backend/software/PictureDifference.h"
#include "platform/engine/backend/software/RecordedFrame.h"
#include "platform/engine/backend/software/SoftwareRenderer.h"
#include "platform/ui/UISettings.h"
#include "tests/game/battle/layer/BattleLayerScene.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTolerance = 8;
constexpr int kReach = 2;

struct Pictures {
    std::vector<uint8_t> ours, sdl;
};

void savePng(const std::vector<uint8_t>& rgba, const std::filesystem::path& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << path;
    SDL_FreeSurface(surface);
}

// Both pictures of `frame`, drawn with the design mapped one point to a pixel.
Pictures drawBoth(engine::RecordedFrame& frame) {
    Pictures pictures;
    pictures.ours.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    engine::SoftwareRenderer ours(pictures.ours.data(), kWidth, kHeight, kWidth);
    engine::SdlSoftwareTarget sdl(kWidth, kHeight);
    EXPECT_TRUE(sdl.isValid());
    if (!sdl.isValid()) return pictures;
    EXPECT_TRUE(frame.drawInto(ours, 0));
    EXPECT_TRUE(frame.drawInto(*sdl.getRenderer(), 1));
    pictures.sdl = sdl.readPixels();
    return pictures;
}

// The share of pixels outside the other picture's range; writes the pictures when it is above
// `most`.
double outsideShare(const Pictures& pictures, const std::string& name, double most) {
    const engine::PictureDifference d =
        engine::PictureDifference::between(pictures.ours, pictures.sdl, kWidth, kHeight, kTolerance, kReach);
    ::testing::Test::RecordProperty(name + "_over_tolerance_permille",
                                    static_cast<int>(d.shareOverTolerance() * 1000.0 + 0.5));
    ::testing::Test::RecordProperty(name + "_outside_range_permille",
                                    static_cast<int>(d.shareOutsideRange() * 1000.0 + 0.5));
    if (d.shareOutsideRange() > most) {
        const std::filesystem::path folder = std::filesystem::current_path() / "rasteriser_vs_sdl";
        std::filesystem::create_directories(folder);
        savePng(pictures.ours, folder / (name + "_ours.png"));
        savePng(pictures.sdl, folder / (name + "_sdl.png"));
        savePng(
            engine::PictureDifference::map(pictures.ours, pictures.sdl, kWidth, kHeight, kTolerance, kReach),
            folder / (name + "_differences.png"));
        ADD_FAILURE() << name << ": " << d.shareOutsideRange() * 100.0
                      << " % of the pixels outside the range (" << d.shareOverTolerance() * 100.0
                      << " % over the tolerance pixel by pixel); pictures in " << folder;
    }
    return d.shareOutsideRange();
}

TEST(RasteriserAgainstSdl, AQuadStretchedFromAFarCornerOfABigSheetShowsItsOwnTexels) {
    // Texel (x, y) of the sheet is (x mod 256, y mod 256, x / 256 + 16 * (y / 256)): a wrong texel
    // shows as another colour. The quad shows a 64 x 64 block from the sheet's right side, 20 times
    // over, from beyond every edge of the target.
    std::vector<uint8_t> rgba;
    rgba.reserve(1024 * 1024 * 4);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                     static_cast<uint8_t>(x / 256 + 16 * (y / 256)), 255});
    engine::Texture2D* sheet = engine::Texture2D::createWithData(rgba, 1024, 1024);
    ASSERT_NE(sheet, nullptr);
    const engine::Color4B white = engine::Color4B::WHITE;
    const engine::Vertex quad[4] = {{engine::Vec2(-64, -64), white, engine::Vec2(0.75f, 0.4375f)},
                                    {engine::Vec2(1344, -64), white, engine::Vec2(0.8125f, 0.4375f)},
                                    {engine::Vec2(1344, 784), white, engine::Vec2(0.8125f, 0.375f)},
                                    {engine::Vec2(-64, 784), white, engine::Vec2(0.75f, 0.375f)}};
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    engine::RecordedFrame frame;
    frame.beginFrame(engine::Size(kWidth, kHeight));
    frame.drawTriangles(sheet, quad, 4, indices, 6, engine::BlendMode::ALPHA);
    frame.endFrame();
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_LE(outsideShare(drawBoth(frame), "stretched_quad", 0.001), 0.001);
}

class RasteriserAgainstSdlBattle : public battle_layer::BattleLayerScene {
protected:
    RasteriserAgainstSdlBattle() { fixtures = false; }
};

TEST_F(RasteriserAgainstSdlBattle, TheBossWaveOfStage148LooksTheSameDrawnByEither) {
    // The start screen registers the screens' font family before any battle.
    ui::UISettings::registerFont("Baloo Bhai", "fonts/BalooBhai-Regular.ttf");
    StageManager* stages = StageManager::_singleton;
    stages->currentStage = 147;
    stages->mapFile.clear();
    GameLayer* battle = startBattle();
    ASSERT_NE(battle->getPlayer(), nullptr);
    PlayerConfig* player = battle->getPlayer()->getComponent<PlayerConfig>();
    // Every wave but the last won by its enemies' deaths, then the boss wave in after its warning.
    const int last = battle->getWaveCount() - 1;
    ASSERT_GE(last, 1);
    for (int guard = 0; guard < 50 && battle->getWaveIndex() < last; ++guard) {
        player->setHp(1000000);
        for (Character* enemy : std::vector<Character*>(battle->getAliveEnemies())) {
            auto* config = enemy->getComponent<PlayerConfig>();
            if (config != nullptr && !config->isEndOfHp()) config->takeDamage(config->getHp(), false);
        }
        frames(30);
    }
    ASSERT_EQ(battle->getWaveIndex(), last);
    for (int i = 0; i < 600 && battle->getAliveEnemies().empty(); ++i) frames(1);
    ASSERT_FALSE(battle->getAliveEnemies().empty());
    // An arrow on its way and the guide line of the next pull on the frame.
    player->setHp(1000000);
    pullBy(engine::Vec2(-110.0f, 60.0f));
    release(engine::Vec2(-110.0f, 60.0f));
    frames(40);
    pullBy(engine::Vec2(-120.0f, 70.0f));

    engine::RecordedFrame frame;
    director->setRenderer(&frame);
    frames(1);
    director->setRenderer(nullptr);
    release(engine::Vec2(-120.0f, 70.0f));
    EXPECT_GT(frame.getDrawCount(), 40u);
    EXPECT_GT(frame.getTextureCount(), 10u);
    // Measured 0.73 % (10.5 % over the tolerance pixel by pixel), at the lower edges of the
    // magnified background art.
    EXPECT_LE(outsideShare(drawBoth(frame), "boss_wave", 0.015), 0.015);
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

}  // namespace
