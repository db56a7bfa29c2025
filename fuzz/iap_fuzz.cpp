// Fuzzes what the store and the configuration tell the purchases bridge: with the first byte even
// the rest is the product table (kelvra_config.json's text), with it odd the rest is the store's
// product details, texts split at zero bytes, for the game's own table. The table holds only
// products with an id, each listed once; details reach only products of the table.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/services/IapBridge.h"
#include "platform/engine/FileUtils.h"

namespace {

// The pack names of the game's table and of the seeds.
const char* const kNames[] = {"gem_pack_1", "gem_pack_2", "starter_pack", "legend_pack", "a", "p", ""};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(fuzzsupport::assetsFolder());
    files->setSearchPaths({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        kelvra::iap::init(text.c_str());
    } else {
        kelvra::iap::init(nullptr);
        std::vector<std::string> details;
        size_t start = 0;
        for (size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
            details.push_back(text.substr(start, end - start));
        details.push_back(text.substr(start));
        kelvra::iap::onSkuDetailsResponse(kelvra::iap::ResponseCode::OK, &details);
    }
    for (const std::string& id : kelvra::iap::getProductIds()) {
        if (id.size() < 3) std::abort();  // "<id>-0" or "<id>-1" of a product with an id
    }
    for (const char* name : kNames) {
        const kelvra::iap::Product* product = kelvra::iap::getProductByName(name);
        if (product == nullptr) continue;
        if (product->id.empty() || product->name != name) std::abort();
        // What the shop shows as a price is a real amount, never a negative or endless one.
        if (!std::isfinite(product->price) || product->price < 0.0f) std::abort();
    }
    kelvra::iap::resetForTesting();
    return 0;
}
