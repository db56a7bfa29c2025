// Fuzzes what the save store hands back: the bytes fill the slots of a save (each slot untouched, a
// number, a text or a blob, whatever the slot is meant to hold), then every manager reads its part
// of the progress as at start-up and the screens' usual questions are asked. A damaged save may
// give odd progress, never a fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/app/Commons.h"
#include "game/meta/EquipmentManager.h"
#include "game/meta/InventoryManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/ShopManager.h"
#include "game/meta/SkillManager.h"
#include "game/save/SaveManager.h"
#include "game/stage/LevelManager.h"
#include "game/stage/StageManager.h"
#include "platform/engine/FileUtils.h"

namespace {

// Reads the next stored value of the input: its kind, then 8 bytes of a number or the bytes up to a
// zero byte. False when the input is used up.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    bool done() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    double number() {
        uint8_t bytes[8] = {};
        for (uint8_t& b : bytes) b = byte();
        double value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    std::string text() {
        std::string out;
        while (at < size && data[at] != 0) out.push_back(static_cast<char>(data[at++]));
        ++at;
        return out;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(fuzzsupport::assetsFolder());
    files->setSearchPaths({});
    files->setWritablePath(fuzzsupport::scratchFolder());
    SaveManager::_singleton->init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveManager* save = SaveManager::_singleton;
    save->ResetSave();
    Reader in{data, size};
    for (int slot = 0; slot < kSaveKeyCount && !in.done(); ++slot) {
        const auto key = static_cast<SaveKey>(slot);
        switch (in.byte() % 4) {
            case 1:
                save->setDouble(key, in.number());
                break;
            case 2:
                save->setString(key, in.text());
                break;
            case 3: {
                const std::string bytes = in.text();
                save->setData(key, std::vector<uint8_t>(bytes.begin(), bytes.end()));
                break;
            }
            default:
                break;
        }
    }

    // Start-up's order.
    StageManager::_singleton->init();
    EquipmentManager::getInstance()->init();
    SkillManager::getInstance()->init();
    PlayerManager::getInstance()->init();
    ShopManager::getInstance()->init();
    LevelManager::getInstance()->init();
    InventoryManager::getInstance()->init();
    Commons::init();

    // What the menu, the armory and a battle ask first.
    EquipmentManager* equipment = EquipmentManager::getInstance();
    (void)equipment->getCurrentWeapon();
    (void)equipment->getCurrentHeadArmor();
    (void)equipment->getCurrentBodyArmor();
    (void)equipment->getCurrentArrow();
    for (int type = 0; type < 4; ++type) (void)equipment->getListItem(static_cast<EquipmentType>(type));
    (void)PlayerManager::getInstance()->getCurrentLevelStats();
    SkillManager* skills = SkillManager::getInstance();
    for (int type = 0; type < 10; ++type) {
        (void)skills->getCurrentValueOfSkill(static_cast<SkillTreeType>(type));
        (void)skills->getCurrentLevelOfSkill(static_cast<SkillTreeType>(type));
    }
    InventoryManager* inventory = InventoryManager::getInstance();
    for (int item = 0; item < 8; ++item) (void)inventory->getItemQuantity(static_cast<SupportItem>(item));
    (void)inventory->checkQuantiyChest();
    (void)ShopManager::getInstance()->GetListPackPromo(true);
    (void)ShopManager::getInstance()->CheckTimeReset();
    (void)LevelManager::getInstance()->checkFirstDie(3);
    (void)Commons::getCurrentGold();
    (void)Commons::getCurrentGem();
    return 0;
}
