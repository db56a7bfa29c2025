/*
 * Keeps the current and the furthest stage index and holds the map record that belongs to the
 * current one. Selecting or unlocking a stage sets the index first and then calls loadTMXFile,
 * which works out the path from currentStage and replaces the retained map only when that path
 * differs from mapFile. The save is read in init and written in unlockNextStage.
 */
#include "game/stage/StageManager.h"

#include "game/app/Random.h"
#include "game/app/SpineManager.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "platform/engine/Ref.h"

StageManager StageManager::_instance;

StageManager::~StageManager() {
    engine::assignRetained(mapInfo, static_cast<TiledMapInfo*>(nullptr));
}

void StageManager::resetForTesting() {
    currentStage = 0;
    latestStage = 0;
    engine::assignRetained(mapInfo, static_cast<TiledMapInfo*>(nullptr));
    mapFile.clear();
}

void StageManager::init() {
    latestStage = SaveManager::_singleton->getInt(SaveKey::LATEST_STAGE, 0);
    currentStage = latestStage;
}

std::string StageManager::stageFilePath(int stageIndex) {
    int file = 0;
    if (stageIndex >= 0 && stageIndex < kStageFileCount) {
        file = stageIndex + 1;
    } else {
        // The first twenty maps teach the game; endless stages draw from the rest.
        file = Random::rangeInt(20, kStageFileCount - 1) + 1;
    }
    return "configs/stage/" + std::to_string(file) + ".tmx";
}

std::string StageManager::backgroundName(int stageIndex) {
    // The index is cut to tens, then wrapped after ten backgrounds: stage 37 gives 3 and so
    // background_4, stage 100 gives 10, wraps to 0 and starts again at background_1.
    const int number = static_cast<int>(stageIndex / 10.0) % 10 + 1;
    return "background_" + std::to_string(number);
}

skeleton::SkeletonNode* StageManager::getGameBackground() const {
    skeleton::SkeletonNode* node = SpineManager::_singleton->newAnim(backgroundName(currentStage), 1.0f);
    if (node != nullptr) node->setAnimation(0, "animation", true);
    return node;
}

void StageManager::loadTMXFile() {
    // For an index past the last file this draws a new random path on each call, so replaying an
    // endless stage usually loads another map.
    const std::string path = stageFilePath(currentStage);
    if (path == mapFile) return;
    // A file that does not load is remembered too, so it is not read again until another stage is.
    mapFile = path;
    // The manager's own reference keeps the map alive after this call; a failed load stores null,
    // so readers of mapInfo must check it.
    engine::assignRetained(mapInfo, TiledMapInfo::create(path));
}

void StageManager::setCurrentStageIndex(int stageIndex) {
    // Compared unsigned, so a negative index counts as past every stage.
    if (static_cast<unsigned>(latestStage) < static_cast<unsigned>(stageIndex)) return;
    currentStage = stageIndex;
    loadTMXFile();
}

void StageManager::setCurrentLastestStage() {
    currentStage = latestStage;
    loadTMXFile();
}

void StageManager::unlockNextStage() {
    // Counts on latestStage, not on the stage just played, so it must be called only after a win
    // on the latest stage.
    ++latestStage;
    currentStage = latestStage;
    Analytics::setHighestLevel(latestStage);
    SaveManager::_singleton->setInt(SaveKey::LATEST_STAGE, latestStage);
    setCurrentLastestStage();
}

void StageManager::ResetStage() {
    // The map and its path stay as they were until the next loadTMXFile compares against them.
    currentStage = 0;
    latestStage = 0;
}
