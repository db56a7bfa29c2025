// The armory's selected item: its details, its first passive, the equip button, the upgrade panel
// with the price of its next level or grade, the totals the archer would have wearing it, and the
// upgrade and equip themselves.
#include <algorithm>
#include <cstdio>

#include "game/app/Commons.h"
#include "game/app/GameFonts.h"
#include "game/app/LanguageManager.h"
#include "game/app/LayerManager.h"
#include "game/app/SoundUtils.h"
#include "game/app/SpineManager.h"
#include "game/app/Utils.h"
#include "game/meta/EquipmentManager.h"
#include "game/screens/ArmoryScene.h"
#include "game/screens/PopupFail.h"
#include "game/screens/ShopWidgets.h"
#include "game/services/Analytics.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/skeleton/SkeletonNode.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIComponent.h"

namespace {

// Shows the selected item of the open tab and carries out its upgrade and equip. SetInfoItem is
// the one refresh path: it reads the item's saved grade and level, then fills the stats, preview,
// equip button, upgrade panel and totals from them. SetGrade leaves the price and the kind of the
// next upgrade in _upgradePrice and _nextIsGradeUp. onUpGrade and SaveCurrentItem let
// EquipmentManager make the change and redraw from its state afterwards. All of it works on
// _selectedId and _tab, which must belong together, so the list sets both before calling in here.
constexpr const char* kTag = "ARMORY";
constexpr const char* kBurstSkeleton = "upgrade_item";
constexpr const char* kCopiesLabel = "copies";
constexpr float kEquipTitleSize = 30.0f;
constexpr float kPowerTextSize = 24.0f;
constexpr float kPriceTextSize = 22.0f;
constexpr float kCopiesSize = 26.0f;
// Points between the last grade star and the duplicates a grade-up takes.
constexpr float kCopiesGap = 14.0f;
// Above every child of the screen (their order is their index).
constexpr int kCopiesZOrder = 10000;
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kOutline{0x2B, 0x1D, 0x14, 255};
constexpr engine::Color4B kShort{0xFF, 0x3B, 0x3B, 255};

std::string language(const std::string& key) {
    return LanguageManager::_singleton->getString(key);
}

// Sixteen characters are enough for a 32-bit int: the longest, "-2147483648", takes eleven and the
// terminator.
std::string number(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

// Every occurrence of `from` in `text` becomes `to`.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, since an empty string is found at every position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The field's own colour when it is a text (the package's look), else white.
engine::Color4B colourOf(const ui::UIObject* field) {
    // Zero alpha is taken as "no colour of its own", so a field's fully transparent colour also
    // turns white.
    const engine::Color4B colour = ShopWidgets::getBoldColor(field);
    return colour.a == 0 ? kWhite : colour;
}

// The saved progress of one item, as copied out by levelOf. It is a snapshot: after an upgrade it
// has to be read again.
struct ItemLevel {
    int grade = 0;
    int level = 0;
    int duplicates = 0;
};

// The save data is a loose map, so each value falls back to 0 when its key is absent. An item
// without saved progress therefore reads as grade 0, level 0, no duplicates.
ItemLevel levelOf(const std::string& id, EquipmentType kind) {
    const engine::ValueMap state = EquipmentManager::getInstance()->getEquipmentSaveData(id, kind);
    return {Utils::getInt(state, "grade", 0), Utils::getInt(state, "level", 0),
            Utils::getInt(state, "duplicate", 0)};
}

// Whether the item has no upgrade left: grade 5 at level 10, or a level or grade no upgrade takes.
bool atTheTop(const ItemLevel& item) {
    // Values outside the upgrade range count as finished, so the panel offers no price for them.
    if (item.grade < 0 || item.level < 0 || item.grade > EquipmentManager::kMaxGrade) return true;
    // Below level 10 a level upgrade is still open, even at grade 5.
    if (item.level < EquipmentManager::kMaxLevel) return false;
    // The level is 10 or more here. Grade 2 at level 10 is not the top, because its next upgrade
    // opens grade 3; grade 5 at level 10 is, and so is grade 2 at level 11, which no upgrade
    // takes.
    return item.grade >= EquipmentManager::kMaxGrade || item.level != EquipmentManager::kMaxLevel;
}

// Pairs an effect with the language key of its text. The keys are looked up exactly as spelled, so
// a changed spelling here needs the same change in the language data.
struct PassiveKey {
    EquipmentPassiveType type;
    const char* key;
};
// What the armory says of each effect an item can carry.
constexpr PassiveKey kPassiveKeys[] = {
    {EquipmentPassiveType::DEF_ADD, "INCREASE_DEF_VALUE"},
    {EquipmentPassiveType::DEF_LEVEL_PERCENT, "INCREASE_DEF_PERCENT"},
    {EquipmentPassiveType::HP_ADD, "INCREASE_HP_VALUE"},
    {EquipmentPassiveType::HP_LEVEL_PERCENT, "INCREASE_HP_PERCENT"},
    {EquipmentPassiveType::ATK_ADD, "INCREASE_ATK_VALUE"},
    {EquipmentPassiveType::CRIT_CHANCE, "INCREASE_CRITICAL_PERCENT"},
    {EquipmentPassiveType::CRIT_DAMAGE, "INCREASE_CRITICAL_DAMAGE_PERCENT"},
    {EquipmentPassiveType::PIERCE_CHANCE, "INCREASE_PENETRATE_PERCENT"},
    {EquipmentPassiveType::ARROW_ADD, "INCREASE_ARROW_VALUE"},
    {EquipmentPassiveType::ONE_HIT_SHIELD, "CREATE_ONE_HIT_SHIELD"},
    {EquipmentPassiveType::SECOND_LIFE, "REVIVE_WITH_HP_PERCENT"},
    {EquipmentPassiveType::THORNS, "RETURN_DAMAGE_PERCENT"},
    {EquipmentPassiveType::GOLD_WHEN_HIT, "INCREASE_GOLD_WHEN_HIT"},
    {EquipmentPassiveType::FREEZE_ATTACKER, "FREZZE_HITTER_PERCENT"},
    {EquipmentPassiveType::ATK_ADD_EXTRA, "INCREASE_ATK_PERCENT"},
    {EquipmentPassiveType::DEFENCE_SKIP, "SKIP_DEFENCE_PERCENT"},
    {EquipmentPassiveType::LIFE_STEAL, "LIFE_STEAL_PER_HIT"},
    {EquipmentPassiveType::HEAL_ON_KILL, "LIFE_STEAL_PER_KILL"},
    {EquipmentPassiveType::HEAL_PERCENT_ON_KILL, "LIFE_STEAL_PERCENT_PER_KILL"},
    {EquipmentPassiveType::GOLD_PER_HIT, "INCREASE_GOLD_PER_HIT"},
    {EquipmentPassiveType::GEM_CHANCE, "INCREASE_GEM_PER_HIT_WITH_PERCENT"},
    {EquipmentPassiveType::ARROW_CHANCE, "INCREASE_ARROW_PER_HIT_WITH_PERCENT"},
    {EquipmentPassiveType::GOLD_BONUS, "INCREASE_GOLD_PER_KILL"},
    {EquipmentPassiveType::GOLD_PERCENT, "INCREASE_GOLD_PERCENT_PER_KILL"},
    {EquipmentPassiveType::EXP_PERCENT, "INCREASE_EXP_PERCENT_PER_KILL"},
    {EquipmentPassiveType::BURN, "BURN_HP_PER_SEC"},
    {EquipmentPassiveType::FREEZE, "FREZZE_IN_SEC"},
    {EquipmentPassiveType::SLOW, "SLOW_IN_SEC"},
    {EquipmentPassiveType::SHOCK, "SHOCK_NEARBY_ENEMY"},
    {EquipmentPassiveType::WEAKEN, "DECREASE_ATTACK_PERCENT"},
    {EquipmentPassiveType::BURN_PERCENT, "BURN_PERCENT_PER_SEC"},
};

}  // namespace

// Scans the table and takes the first match. An effect added to the game stays undescribed here
// until it gets a row in kPassiveKeys.
const char* ArmoryScene::passiveTextKey(int type) {
    for (const PassiveKey& entry : kPassiveKeys) {
        if (static_cast<int>(entry.type) == type) return entry.key;
    }
    // The empty key is the signal for "no text": passiveText returns an empty string on it and
    // showPassive then hides the row.
    return "";
}

std::string ArmoryScene::passiveText(const EquipmentPassiveInfo& effect) {
    const std::string key = passiveTextKey(static_cast<int>(effect.type));
    if (key.empty()) return {};
    std::string text = language(key);
    // The cast cuts off a fraction, so a time of 2.7 is written as 2. With value 15 and time 3,
    // "x_value percent, x_time s" becomes "15 %, 3 s".
    replaceAll(text, "x_time", number(static_cast<int>(effect.time)));
    replaceAll(text, "x_value", number(effect.value));
    replaceAll(text, "percent", "%");
    return text;
}

// Redraws everything that depends on the selection, and does nothing while no item is selected.
// Call it after _selectedId, _tab or the item's saved progress has changed.
void ArmoryScene::SetInfoItem() {
    if (_selectedId.empty()) return;
    ShopWidgets::show(_info, true);
    const ItemLevel item = levelOf(_selectedId, _tab);
    ShopWidgets::setText(find("ItemName"), language(_selectedId));
    char stat[16];
    // The level is padded to two places, so level 3 reads "+ 3" and level 10 reads "+10", keeping
    // the width steady.
    std::snprintf(stat, sizeof stat, "+%2d", item.level);
    ShopWidgets::setText(find("ItemStat"), stat);
    showStats(item.grade, item.level);
    dressPreview(_selectedId, _tab);
    showEquipButton();
    SetGrade();
    setInfoCharacter(_selectedId, _tab);
}

// Each kind fills the same two label and value pairs, so the panel needs no layout per kind. The
// switch only collects the words and numbers; the fields are written once at the end, and a kind
// outside the four leaves them as they were.
void ArmoryScene::showStats(int grade, int level) {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    std::string attackKey, attack, shotKey, shot;
    std::vector<EquipmentPassiveInfo> effects;
    switch (_tab) {
        case EquipmentType::BOW: {
            const WeaponInfo bow = equipment->getWeaponByName(_selectedId, grade, level);
            attackKey = "atk";
            attack = number(bow.attack);
            shotKey = "shot";
            // Fewer than two shots is "single". Three shots with a splash angle of 20 are
            // "multiple", and three with an angle of 0 are "continuos", a language key that has to
            // keep this spelling.
            shot = language(bow.multipleShot < 2     ? "single"
                            : bow.splashAngle > 0.0f ? "multiple"
                                                     : "continuos");
            effects = bow.effects;
            break;
        }
        case EquipmentType::HEAD_ARMOR:
        case EquipmentType::BODY_ARMOR: {
            const ArmorInfo armor = equipment->getArmorByName(_selectedId, _tab, grade, level);
            attackKey = "hp";
            attack = number(armor.hp);
            // Hat and armor share hp and differ in the second stat: extra arrows for the hat,
            // defence for the armor.
            const bool hat = _tab == EquipmentType::HEAD_ARMOR;
            shotKey = hat ? "arrow" : "def";
            shot = number(hat ? armor.arrow : armor.def);
            effects = armor.effects;
            break;
        }
        case EquipmentType::ARROW: {
            const ArrowInfo arrow = equipment->getArrowByName(_selectedId, grade, level);
            attackKey = "atk";
            attack = number(arrow.attack);
            // Extra arrows, named as the hat's are: an arrow has no kind of shot of its own.
            shotKey = "arrow";
            shot = number(arrow.arrow);
            effects = arrow.effects;
            break;
        }
        default:
            return;
    }
    ShopWidgets::setText(find("attackLabel"), language(attackKey) + ":");
    ShopWidgets::setText(find("attackText"), attack);
    ShopWidgets::setText(find("shotLabel"), language(shotKey) + ":");
    ShopWidgets::setText(find("shotText"), shot);
    showPassive(effects);
}

// Describes the first effect alone; further ones in the list are not shown.
void ArmoryScene::showPassive(const std::vector<EquipmentPassiveInfo>& effects) {
    // An effect without a text of its own shows no empty row.
    const std::string text = effects.empty() ? std::string() : passiveText(effects.front());
    ShopWidgets::show(find("Bonus"), !text.empty());
    if (!text.empty()) ShopWidgets::setText(find("bonusText"), text);
}

// Three states: hidden for an item not owned, grey and untouchable for the one worn, and active
// for another owned item. SaveCurrentItem calls this again after equipping, so the button changes
// to "equiped" at once.
void ArmoryScene::showEquipButton() {
    if (!_equipButton) return;
    // Only an owned item can be worn.
    const bool owned = isOwned(_selectedId);
    _equipButton->setVisible(owned);
    ShopWidgets::show(_equipTitle, owned);
    if (!owned) return;
    const bool equipped = _selectedId == EquipmentManager::getInstance()->getCurrentEquipItem(_tab);
    ShopWidgets::writeBold(_equipTitle, language(equipped ? "equiped" : "equip"), GameFonts::kDisplay,
                           kEquipTitleSize, colourOf(_equipTitle));
    _equipButton->setGrayed(equipped);
    _equipButton->setTouchable(!equipped);
}

// Works from a fresh read of the saved state, so it must run after an upgrade has been made, not
// before. Both branches set the visibility of the same fields, because the panel still carries
// what the previous selection left.
void ArmoryScene::SetGrade() {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    const ItemLevel item = levelOf(_selectedId, _tab);
    const EquipmentUpgradeInfo cost = equipment->getEquipmentUpgradeInfo(_selectedId, _tab);
    ui::UIObject* powerText = find("powerText");
    ui::UIObject* priceText = find("priceText");
    ui::UIObject* iconGold = find("iconGold");
    ui::UIObject* iconGem = find("iconGem");
    ui::UIObject* maxText = find("maxText");
    if (_rarity && _rarity->getPageCount() > 0)
        _rarity->setSelectedIndex(std::clamp(item.grade, 0, _rarity->getPageCount() - 1));

    if (atTheTop(item) || !isOwned(_selectedId)) {
        for (ui::UIObject* hidden : {priceText, iconGold, iconGem, powerText})
            ShopWidgets::show(hidden, false);
        // A maxed item shows the max text; an item not owned shows neither price nor max text.
        ShopWidgets::show(maxText, isOwned(_selectedId));
        showCopies(false, 0, 0);
        playUpgradeButton("inactive");
        // No upgrade can be bought, so the button takes no press, and the grade-up flag and price
        // are reset for whoever reads them.
        if (_upgradeButton) _upgradeButton->setTouchable(false);
        _nextIsGradeUp = false;
        _upgradePrice = 0;
        return;
    }
    // Level 10 below the top grade opens the next grade; the price is the grade's, in its currency.
    _nextIsGradeUp = item.level >= EquipmentManager::kMaxLevel;
    // One price is charged, never both: at level 10 the grade price, below it the level price.
    const int price = _nextIsGradeUp ? cost.gradePrice : cost.levelPrice;
    _upgradePrice = price;
    // Currency 0 is gold; any other value is paid in gems.
    const bool gems = cost.currency != 0;
    const int balance = gems ? Commons::getCurrentGem() : Commons::getCurrentGold();
    // A level upgrade takes no duplicates, so they count against the player only for a grade-up.
    const bool enoughCopies = !_nextIsGradeUp || item.duplicates >= cost.itemCost;

    // The button stays touchable even when the player cannot pay: the press then reaches
    // upgradeEquipment, and onUpGrade shows the reason for the refusal.
    if (_upgradeButton) _upgradeButton->setTouchable(true);
    for (ui::UIObject* shown : {priceText, powerText}) ShopWidgets::show(shown, true);
    ShopWidgets::show(maxText, false);
    ShopWidgets::show(iconGold, !gems);
    ShopWidgets::show(iconGem, gems);
    ShopWidgets::writeBold(powerText, language(_nextIsGradeUp ? "upgrade" : "power_up"), GameFonts::kDisplay,
                           kPowerTextSize, colourOf(powerText));
    ShopWidgets::writeBold(priceText, number(price), GameFonts::kDisplay, kPriceTextSize,
                           colourOf(priceText));
    showCopies(_nextIsGradeUp, item.duplicates, cost.itemCost);
    // An exact balance is enough: at a price of 500, a balance of 500 plays "active" and 499 plays
    // "case". Missing duplicates also play "case", however large the balance.
    playUpgradeButton(balance < price || !enoughCopies ? "case" : "active");
}

// The label is made on first need and afterwards found again by its name on the view's display
// node, so there is one label at most and no member to keep for it. Without a view nothing
// happens; without "star5" there is no place to put it and it stays hidden.
void ArmoryScene::showCopies(bool shown, int held, int needed) {
    ui::UIObject* lastStar = find("star5");
    engine::Node* host = _view ? _view->getDisplayNode() : nullptr;
    if (!host) return;
    auto* label = dynamic_cast<engine::Label*>(host->getChildByName(kCopiesLabel));
    if (!shown || !lastStar) {
        if (label) label->setVisible(false);
        return;
    }
    if (!label) {
        engine::TTFConfig config;
        config.fontFilePath = GameFonts::kDisplay;
        config.fontSize = kCopiesSize;
        config.bold = true;
        label = engine::Label::createWithTTF(config, "", engine::TextHAlignment::LEFT);
        label->setName(kCopiesLabel);
        label->enableOutline(kOutline, 3);
        // Anchored at its left middle, the label grows to the right from the star as its numbers
        // get longer and stays centred on the star's height.
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        host->addChild(label, kCopiesZOrder);
    }
    // Beside the grade stars: the stars say the grade, this what the next one takes.
    const engine::Vec2 right = _view->rootToLocal(
        lastStar->localToRoot({lastStar->getWidth() + kCopiesGap, lastStar->getHeight() / 2.0f}));
    // The view measures y down from its top, the label's parent up from its bottom, so y is turned
    // over: in a view 1280 high, a y of 300 becomes 980.
    label->setPosition(right.x, _view->getHeight() - right.y);
    label->setString(language("copies") + " " + number(held) + "/" + number(needed));
    // With 3 held of 5 needed the label ends in "3/5" in the red of kShort; from 5 held on it is
    // white.
    label->setTextColor(held >= needed ? kWhite : kShort);
    label->setVisible(true);
}

// Only the slot of `kind` is taken from `id`, at that item's saved grade and level; the other
// three come from what is worn now. With EquipmentType::NONE no slot matches, so the totals are
// those of the current equipment.
void ArmoryScene::setInfoCharacter(const std::string& id, EquipmentType kind) {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    const ItemLevel item = levelOf(id, kind);
    const WeaponInfo bow = kind == EquipmentType::BOW ? equipment->getWeaponByName(id, item.grade, item.level)
                                                      : equipment->getCurrentWeapon();
    const ArmorInfo hat = kind == EquipmentType::HEAD_ARMOR
                              ? equipment->getArmorByName(id, kind, item.grade, item.level)
                              : equipment->getCurrentHeadArmor();
    const ArmorInfo armor = kind == EquipmentType::BODY_ARMOR
                                ? equipment->getArmorByName(id, kind, item.grade, item.level)
                                : equipment->getCurrentBodyArmor();
    const ArrowInfo arrow = kind == EquipmentType::ARROW
                                ? equipment->getArrowByName(id, item.grade, item.level)
                                : equipment->getCurrentArrow();
    // Each total is the base stat plus the two items that raise it. A base of 100 hp, a hat of 20
    // and an armor of 30 give 150.
    ShopWidgets::setText(find("hpText"), number(hat.hp + _baseStats.hp + armor.hp));
    ShopWidgets::setText(find("arrText"), number(hat.arrow + _baseStats.arrows + arrow.arrow));
    ShopWidgets::setText(find("defText"), number(hat.def + _baseStats.defence + armor.def));
    ShopWidgets::setText(find("atkText"), number(_baseStats.attack + bow.attack + arrow.attack));
}

void ArmoryScene::onUpGrade() {
    // A press during the hold is dropped before anything is paid or logged.
    if (_upgradeHeld || _selectedId.empty()) return;
    _upgradeHeld = true;
    // The hold is released by time alone, whether the upgrade succeeds or is refused, so no return
    // path below can leave the button blocked.
    scheduleOnce([this](float) { _upgradeHeld = false; }, kUpgradeRepeatSeconds, "upgradeRepeat");
    Analytics::Event::clickButton("armory_upgradeButton");
    // Read before the upgrade, since upgradeEquipment changes the saved grade; the comparison
    // further down needs the old value.
    const int oldGrade = levelOf(_selectedId, _tab).grade;
    // The result is "success" or the reason of the refusal, which is handed to the popup as it is.
    const std::string result = EquipmentManager::getInstance()->upgradeEquipment(_selectedId, _tab);
    if (result != "success") {
        SoundUtils::playSound("sound/sfx_buy_fail.mp3");
        if (PopupFail* refusal = PopupFail::create(result, false, EventId::NO_EVENT))
            LayerManager::getInstance()->pushLayer(refusal);
        // The tutorial goes on to equipping once the refusal is read: with only this button left to
        // press it would stand still.
        if (_tutorialRunning) setTutorialStep(TutorialStep::Equip);
        return;
    }
    SoundUtils::playSound("sound/sfx_powerup.mp3");
    writeWallet();
    if (_selectedCell) showCellProgress(_selectedCell, _selectedId);
    // A level upgrade leaves the grade alone and gets no burst. Going from grade 2 to 3 bursts on
    // "star3", the star just gained.
    if (levelOf(_selectedId, _tab).grade > oldGrade) burstOnStar(oldGrade + 1);
    SetInfoItem();
    if (_tutorialRunning) setTutorialStep(TutorialStep::Equip);
}

void ArmoryScene::burstOnStar(int star) {
    char name[16];
    std::snprintf(name, sizeof name, "star%d", star);
    ui::UIObject* target = find(name);
    if (!target) return;
    skeleton::SkeletonNode* burst = Singleton<SpineManager>::_singleton->newAnim(kBurstSkeleton, 1.0f);
    if (!burst) {
        LOG_WARN(kTag, "no skeleton \"%s\"; the new grade shows without its burst", kBurstSkeleton);
        return;
    }
    // The animation is started before the node is attached, so a skeleton that cannot play it is
    // never added and cannot stay on the star as a still picture.
    skeleton::TrackEntry* entry = burst->setAnimation(0, "animation", false);
    if (!entry) {
        LOG_WARN(kTag, "the skeleton \"%s\" does not play \"animation\"", kBurstSkeleton);
        return;
    }
    burst->setPosition(target->getWidth() / 2.0f, target->getHeight() / 2.0f);
    target->getDisplayNode()->addChild(burst);
    // Taken away after its last frame, not inside the skeleton's own update.
    entry->setCompleteListener(
        [burst](skeleton::TrackEntry&) { burst->runAction(engine::RemoveSelf::create()); });
}

void ArmoryScene::SaveCurrentItem() {
    if (_selectedId.empty()) return;
    EquipmentManager* equipment = EquipmentManager::getInstance();
    // An item already worn skips the equipping and its sound but still reaches the tutorial step
    // at the end, so the tutorial moves on when its bow is equipped beforehand.
    if (_selectedId != equipment->getCurrentEquipItem(_tab)) {
        if (!equipment->setEquipitem(_selectedId, _tab)) {
            // Only owned items are offered; one that is not stays unworn.
            LOG_WARN(kTag, "\"%s\" is not owned; it is not equipped", _selectedId.c_str());
            return;
        }
        SoundUtils::playSound("sound/sfx_equipgear.mp3");
        // The equipped mark moves to the selected cell, but the list keeps its order: the item
        // moves to the front when its tab is next filled.
        _equippedCell = _selectedCell;
        showEquipButton();
        dressPreview(_selectedId, _tab);
        setInfoCharacter(_selectedId, _tab);
    }
    if (_tutorialRunning) setTutorialStep(TutorialStep::Exit);
}
