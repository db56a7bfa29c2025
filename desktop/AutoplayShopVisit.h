// The autoplay's visit to the shop between two stages, played over frames on top of the result
// popup: upgrades, the better items worn, then one purchase after another (AutoplayShopping); the
// message popup a purchase shows is read and closed by tapping its OK button (its own OK action when
// it has no button to tap), and a pack's held chests are opened one after another, each reward popup
// closed once its chest has opened. The visit ends with the skill points spent and the result popup
// on top again.
#pragma once

#include <string>

#include "desktop/AutoplayShopping.h"

class AutoplayLedger;
class BaseLayer;

class AutoplayShopVisit {
public:
    // Frames a player looks at a popup before pressing OK (a third of a second).
    static constexpr int kReadFrames = 20;
    // Frames after OK for the popup to go, after which the visit, as the screen that opened it,
    // closes it itself (a message that answers with an event leaves its closing to that screen).
    static constexpr int kAnswerFrames = 3;
    // Purchases in one frame at most, and in one visit.
    static constexpr int kMostPerFrame = 20;
    static constexpr int kMostPerVisit = 200;
    // Frames a visit may last: a popup that never goes ends it.
    static constexpr int kMostFrames = 3600;
    // The finger the visit taps with (the bow arm's is another).
    static constexpr int kTouchId = 9;

    explicit AutoplayShopVisit(AutoplayLedger& ledger) : _ledger(ledger) {}
    ~AutoplayShopVisit() { forgetPopup(); }
    AutoplayShopVisit(const AutoplayShopVisit&) = delete;
    AutoplayShopVisit& operator=(const AutoplayShopVisit&) = delete;

    // A visit begins over `base` (the result popup, which stays under the shop's popups); with
    // `shopping` false only the upgrades and skill points (the tutorial has no shop yet).
    void begin(BaseLayer* base, bool shopping);
    bool isBusy() const { return _busy; }
    // One frame before the engine runs it: handles the shop's popup on top, or goes on buying.
    void step(BaseLayer* top);
    // What the visit did, for the log ("bow_01 to grade 0 level 3, chest bow_bronze_chest gave
    // bow_02, ..."); emptied by the call.
    std::string takeNotes();
    // True when the last visit ended with its base on top and every popup it opened closed.
    bool leftCleanStack() const { return _clean; }

    const AutoplayShopping& shopping() const { return _shopping; }

private:
    // Buys until a purchase opens a popup, nothing is wanted or the frame's share is done.
    void buySome(BaseLayer* top);
    void handlePopup(BaseLayer* popup);
    // Taps the popup's OK button through the touch dispatch; false when it has none to tap.
    static bool tapOk(BaseLayer* popup);
    void forgetPopup();
    void finish();
    void note(const std::string& what);

    AutoplayLedger& _ledger;
    AutoplayShopping _shopping;
    BaseLayer* _base = nullptr;   // not owned
    BaseLayer* _popup = nullptr;  // the popup being handled; retained while it is
    bool _busy = false;
    bool _shoppingOn = false;
    bool _clean = true;
    bool _heldTried = false;  // held chests were asked to open this frame and nothing opened
    int _popupFrames = 0;     // frames the popup has been looked at
    int _pressedAt = -1;      // the popup frame OK was pressed on; -1 before
    int _frames = 0;
    int _purchases = 0;
    std::string _notes;
};
