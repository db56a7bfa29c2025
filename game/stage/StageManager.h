// Which stage is being played and which is the furthest unlocked (save slot LATEST_STAGE), and the
// map record of the stage being played. One static instance, reached as StageManager::_singleton.
#pragma once

#include <string>

#include "game/app/Singleton.h"
#include "game/stage/TiledMapInfo.h"
#include "platform/skeleton/SkeletonNode.h"

class StageManager : public Singleton<StageManager> {
public:
    // Both indexes from the save (start-up and after a save reset); no map is loaded.
    void init();
    // Loads the map of currentStage unless it is the file loaded last (replays read nothing).
    void loadTMXFile();
    // Plays an unlocked stage: a stage past latestStage (or a negative one) changes nothing.
    void setCurrentStageIndex(int stageIndex);
    void setCurrentLastestStage();
    // After winning the latest stage: unlocks and stores the next one and makes it current.
    void unlockNextStage();
    // Both indexes back to 0; nothing is stored.
    void ResetStage();
    // Back to the start of the run (tests): both indexes 0 and no map loaded.
    void resetForTesting();

    // The current stage's background: a new node (autoreleased) of its background skeleton playing
    // "animation" in a loop; null when the skeleton does not load.
    skeleton::SkeletonNode* getGameBackground() const;

    // "configs/stage/<n>.tmx" of a stage index: n = index + 1 below kStageFileCount; from there on
    // each call draws n from 21 to 200 (the game's random source), so endless play reuses the maps.
    static std::string stageFilePath(int stageIndex);
    // The background skeleton of a stage: "background_<n>", n = (index / 10) mod 10 + 1.
    static std::string backgroundName(int stageIndex);

    static constexpr int kStageFileCount = 200;

    // Read by the battle. Stage indexes count from 0.
    int currentStage = 0;
    int latestStage = 0;
    TiledMapInfo* mapInfo = nullptr;  // retained; null when the last file did not load
    std::string mapFile;              // the path of the last file loaded

private:
    StageManager() = default;
    ~StageManager() override;

    static StageManager _instance;
};
