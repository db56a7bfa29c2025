// What the advertising helper tells the game, by plain values: the exported natives of
// "com.kelvra.AdmobHelper" turn their Java arguments into these calls. Callable from any thread:
// each queues the bridge's whole handling of the answer to the main thread.
#pragma once

#include "platform/java/desktop/DesktopAdmobHelper.h"

namespace kelvra::admob::natives {

void initialized();
// `result` 1 loaded, anything else failed.
void bannerLoaded(int result);
void quitBannerLoaded(int result);
void interstitialLoaded(int slot, int result);
void interstitialClosed(int slot);
void rewardedLoaded(int slot, int result);
// `reward` 1 when the video was watched to the end.
void rewardedClosed(int slot, int reward);

// The desktop helper's way back: each answer goes through the exported native of its name, with no
// Java environment (the advertising natives take numbers only).
java::DesktopAdmobHelper::Answers desktopAnswers();

}  // namespace kelvra::admob::natives
