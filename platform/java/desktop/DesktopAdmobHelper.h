// The advertising helper "com/kelvra/AdmobHelper" of a process with no Java VM (the desktop game):
// its static methods answered in C++. Advertisements load after a short wait; the banner shows as
// a strip, an interstitial and a rewarded video as a full-screen card with a countdown and a close
// button (what the player sees is the Screen the desktop start-up gives). Every wait runs on the
// engine's frame clock, so a run without a window replays the same; there a card closes by itself
// when its countdown ends. The answers go back through the game's exported natives (Answers).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/java/JavaCall.h"

namespace java {

class DesktopAdmobHelper : public DesktopClass {
public:
    static constexpr const char* kClassName = "com/kelvra/AdmobHelper";
    // How long a load takes, and the cards' countdowns (frame-clock seconds).
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kInterstitialSeconds = 4.0f;
    static constexpr float kRewardedSeconds = 6.0f;

    // The natives of the class, as plain calls (results and rewards 1 for yes, 0 for no).
    struct Answers {
        std::function<void()> initialized;
        std::function<void(int result)> bannerLoaded;
        std::function<void(int result)> quitBannerLoaded;
        std::function<void(int slot, int result)> interstitialLoaded;
        std::function<void(int slot)> interstitialClosed;
        std::function<void(int slot, int result)> rewardedLoaded;
        std::function<void(int slot, int reward)> rewardedClosed;
    };

    enum class CardKind { INTERSTITIAL, REWARDED };

    // What the player sees. Called on the main thread.
    class Screen {
    public:
        virtual ~Screen() = default;
        virtual void setBannerVisible(bool visible) = 0;
        // A card of `seconds` opens; `close` is what its close button (or the back key) calls.
        virtual void openCard(CardKind kind, float seconds, std::function<void()> close) = 0;
        // Each frame while the card is open: the seconds left (0 once the countdown is over).
        virtual void showCountdown(float secondsLeft) = 0;
        virtual void closeCard() = 0;
    };

    // `screen` may be null (nothing drawn). With `closesByItself` a card closes when its countdown
    // ends, as a player pressing close at that moment would (runs without a window).
    DesktopAdmobHelper(Answers answers, std::shared_ptr<Screen> screen, bool closesByItself);
    ~DesktopAdmobHelper() override;
    DesktopAdmobHelper(const DesktopAdmobHelper&) = delete;
    DesktopAdmobHelper& operator=(const DesktopAdmobHelper&) = delete;

    JavaValue callStatic(const std::string& method, const std::string& signature,
                         const JavaArgs& args) override;

    // The card's close button: a rewarded video closed before its countdown ended earns nothing.
    void closeCard();
    bool isCardOpen() const { return _card.open; }
    CardKind getCardKind() const { return _card.kind; }
    int getCardSlot() const { return _card.slot; }
    float getCardSecondsLeft() const;
    bool isBannerVisible() const { return _bannerVisible; }
    // What "getMemoryInMb" answers; the machine's own memory until set.
    void setMemoryMb(int megabytes) { _memoryMb = megabytes; }
    // Loads that end from now on fail (a network that answers nothing).
    void setLoadsFail(bool fail) { _loadsFail = fail; }

    // One frame of `dt` seconds: loads progress, the card counts down. The director's frame clock
    // calls it once the helper has anything to time.
    void update(float dt);

private:
    enum class Unit { BANNER, QUIT_BANNER, INTERSTITIAL, REWARDED };
    struct Load {
        Unit unit;
        int slot;
        double secondsLeft;
    };
    struct Card {
        bool open = false;
        CardKind kind = CardKind::INTERSTITIAL;
        int slot = 0;
        double seconds = 0.0;
        double elapsed = 0.0;
    };

    void startLoad(Unit unit, int slot);
    void finishLoad(const Load& load);
    void show(CardKind kind, int slot);
    std::vector<bool>& loadedOf(Unit unit);
    void keepTicking();
    static int machineMemoryMb();

    Answers _answers;
    std::shared_ptr<Screen> _screen;
    bool _closesByItself;
    bool _loadsFail = false;
    int _memoryMb;
    bool _bannerVisible = false;
    // Per unit kind: whether each slot holds a loaded advertisement (banners: one slot).
    std::vector<bool> _bannerLoaded = {false};
    std::vector<bool> _quitBannerLoaded = {false};
    std::vector<bool> _interstitialLoaded;
    std::vector<bool> _rewardedLoaded;
    std::vector<Load> _loads;
    Card _card;
};

}  // namespace java
