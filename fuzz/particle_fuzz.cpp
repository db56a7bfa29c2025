// Fuzzes the particle-file reader: the bytes become a particle file beside a real picture; what
// reads is emitted, run over long and short frames, moved and drawn. A file that does not read
// gives a system that never emits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextureCache.h"

namespace {

std::string gFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    const std::string& folder = fuzzsupport::scratchFolder();
    fuzzsupport::copyAsset("particle/sparkle.png", "spark.png");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(folder);
    files->setSearchPaths({});
    gFile = folder + "fuzz.plist";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeFile(gFile, data, size);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    engine::ParticleConfig config;
    const bool read = engine::ParticleSystem::loadConfig("fuzz.plist", config);
    engine::ParticleSystem* system = engine::ParticleSystem::create("fuzz.plist");
    if (system == nullptr) std::abort();  // a bad file still gives a system
    system->setSeed(static_cast<uint32_t>(size));
    fuzzsupport::CheckingRenderer renderer;
    for (float dt : {0.0f, 1.0f / 60.0f, 0.5f, 1.0f / 60.0f, 3.0f, 1.0f / 60.0f}) {
        system->update(dt);
        system->setPosition(system->getPositionX() + 7.0f, 3.0f);
        system->visit(renderer, engine::AffineTransform::IDENTITY);
    }
    if (!read && system->getParticleCount() != 0) std::abort();  // a bad file never emits
    if (system->getParticleCount() > 16384) std::abort();
    engine::AutoreleasePool::getInstance().clear();
    engine::TextureCache::getInstance()->removeAllTextures();  // nothing of this input is left held
    return 0;
}
