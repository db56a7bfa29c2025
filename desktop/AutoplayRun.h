// `quiverline --autoplay --stages A-B`: the real game, headless at fixed 1/60 s frames, played by an
// observer that each frame looks at the top layer and acts as a player: it waits out the start and
// loading screens, aims and shoots in battle (AutoplayAim), uses items and answers the revive and
// refill offer (AutoplayPolicy), and on a result popup spends its gold and skill points
// and shops (AutoplayShopVisit) before it goes on to the next stage, or replays a lost one up to
// three times; on the menu it taps next (or replay) and follows the tutorial's guide screens
// (AutoplayMenu). One line per attempt on the output (AutoplayAttempt), with `economy` the account
// (AutoplayLedger) at the stages that close a band and at the last, and before the closing count
// a table per block of twenty stages (AutoplayTable); the log on standard error, ending with what
// the memory holds (AutoplayMemory) and how it went from band to band.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "desktop/AutoplayAim.h"
#include "desktop/AutoplayAttempt.h"
#include "desktop/AutoplayLedger.h"
#include "desktop/AutoplayShopVisit.h"
#include "desktop/AutoplayTable.h"
#include "game/app/EventHandler.h"

class BaseLayer;
class Character;
class GameLayer;

class AutoplayRun : public EventHandler {
public:
    // A battle still going after this much play (seconds) is lost.
    static constexpr float kBattleTimeLimit = 240.0f;
    // Replays of a lost stage before the run gives it up.
    static constexpr int kMostReplays = 3;
    // Frames a player looks at a popup before pressing (a third of a second).
    static constexpr int kReadFrames = 20;
    // Frames between two looks at the support items.
    static constexpr int kItemFrames = 6;
    // Frames (two minutes of game time) with no battle and nothing to press: the game is stuck.
    static constexpr int kStuckFrames = 7200;
    // Shots remembered for the guide-line decision.
    static constexpr int kRecentShots = 8;

    // Stage numbers from 1; `seed` reseeds the game's random source before every attempt and every
    // visit to the shop, so an attempt plays the same whatever came before it. With `economy` the
    // account's lines go to `out` too.
    AutoplayRun(int firstStage, int lastStage, uint32_t seed, std::ostream& out, bool economy = false,
                const AutoplaySpread& spread = AutoplaySpread{});
    ~AutoplayRun() override;

    // After start-up: a first stage past 1 is unlocked, made current and the tutorial marked done.
    void prepareSave();
    // Plays until the last stage is won or a stage is given up; 0 when every stage was won, else 1.
    int run();

    // A picture of the busiest moment (the most enemies standing, then the most arrows in flight) of
    // the first attempt at the last stage: before each frame `draw` says whether that frame is
    // drawn; after a drawn frame busier than any before, `keep` stores it.
    void takePicture(std::function<void(bool)> draw, std::function<void()> keep);

    void handleEvent(kel::Event* event) override;

    int getWon() const { return _won; }
    int getLost() const { return _lost; }
    const std::vector<AutoplayAttempt>& getAttempts() const { return _attempts; }
    const AutoplayLedger& getLedger() const { return _ledger; }
    // The memory after the stages that close a band (20, 50, 100, 150, 200) and after the last,
    // each taken when the visit after its win is over.
    struct MemoryMark {
        int stage = 0;
        size_t residentBytes = 0;
        size_t textureBytes = 0;
        size_t skeletonBytes = 0;
    };
    const std::vector<MemoryMark>& getMemoryMarks() const { return _memoryMarks; }
    // Visits to the shop that ended with a popup of theirs still up, or something else on top.
    int getUncleanVisits() const { return _uncleanVisits; }

private:
    // What one frame does with the top layer; false once the run is over.
    bool act(BaseLayer* top);
    void onBattle(GameLayer& battle);
    void beginAttempt(GameLayer& battle);
    // The attempt ends (won, lost or past the time limit), with the battle's own figures.
    void endAttempt(bool won, bool timedOut, int seconds, int gold, int gems);
    void countHits(GameLayer& battle);
    // Lets go of the enemies held for the hit count.
    void forgetEnemies();
    // After an attempt ended: the visit to the shop, then the way on. False when the run is over.
    bool goOn(BaseLayer& popup);
    // The visit is over: its log line, the account's line at a band's end.
    void afterVisit();
    // The battle that comes next is of this stage (number from 1), as a player picks it.
    void selectStage(int stage);
    void reseed();
    void reseedVisit();
    int tutorialStep() const;
    void finish(int blockingStage);
    void logMemory() const;
    // Whether the coming frame is one the picture watches.
    bool watchingForPicture() const;
    static int busyness(GameLayer& battle);

    int _firstStage;
    int _lastStage;
    uint32_t _seed;
    std::ostream& _out;
    bool _economy;

    AutoplayAim _aim;
    GameLayer* _battle = nullptr;        // the battle of the attempt in progress; not owned
    BaseLayer* _readingPopup = nullptr;  // the popup being looked at; not owned
    int _readFrames = 0;
    bool _attemptOpen = false;
    bool _attemptEnded = false;   // the attempt's line is out; the result popup waits to be pressed
    bool _resultHandled = false;  // counted and spent for; the popup is being left
    int _presses = 0;             // presses on the result popup so far
    int _nextStage = 0;           // the stage the way on leads to
    AutoplayAttempt _attempt;
    AutoplayLedger _ledger;
    std::vector<MemoryMark> _memoryMarks;
    AutoplayTable _table;
    AutoplayShopVisit _visit{_ledger};
    bool _visitDone = false;  // the visit after this result is over and logged
    bool _runDone = false;    // the last stage is won: after the visit the run ends
    int _uncleanVisits = 0;
    int _replay = 0;
    int _stage = 0;  // stage number of the attempt
    bool _tutorialAim = false;
    int _itemFrames = 0;
    int _idleFrames = 0;
    bool _over = false;
    int _won = 0;
    int _lost = 0;
    // Hit points of the enemies followed as of last frame; each is retained while followed. In the
    // order they came (never by address), so they are let go in the same order on every run.
    std::vector<std::pair<Character*, int>> _enemyHp;
    std::vector<bool> _recentHits;  // per shot, whether a hit came before the next shot
    int _hitsAtLastShot = 0;
    std::vector<AutoplayAttempt> _attempts;
    std::function<void(bool)> _drawPicture;
    std::function<void()> _keepPicture;
    int _busiest = -1;
    int _lastBusy = 0;  // the busyness the frame before left
};
