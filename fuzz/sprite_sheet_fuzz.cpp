// Fuzzes the sprite-sheet reader: the bytes become a sheet beside a real picture, its frames are
// added, made into sprites (plain, flipped, tinted) and drawn. Every frame the reader kept lies on
// its picture, so no quad reads past the texture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

namespace {

std::string gSheet;

// Frame names the seeds use, and short ones mutation reaches.
const char* const kNames[] = {"a", "b", "c", "coin.png", "gem.png", "banner.png", "", "0"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    const std::string& folder = fuzzsupport::scratchFolder();
    fuzzsupport::copyAsset("images/tail_spark.png", "sheet.png");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(folder);
    files->setSearchPaths({});
    gSheet = folder + "fuzz.plist";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeFile(gSheet, data, size);
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();
    frames->addSpriteFramesWithFile("fuzz.plist");
    fuzzsupport::CheckingRenderer renderer;
    for (const char* name : kNames) {
        if (frames->getSpriteFrameByName(name) == nullptr) continue;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        if (sprite == nullptr) continue;
        for (int flip = 0; flip < 4; ++flip) {
            sprite->setFlippedX((flip & 1) != 0);
            sprite->setFlippedY((flip & 2) != 0);
            sprite->setColor(engine::Color3B(static_cast<uint8_t>(flip * 60), 128, 255));
            sprite->visit(renderer, engine::AffineTransform::IDENTITY);
        }
    }
    frames->removeSpriteFrames();
    engine::AutoreleasePool::getInstance().clear();
    engine::TextureCache::getInstance()->removeAllTextures();  // nothing of this input is left held
    return 0;
}
