/*
 * Turns the counts of one attempt into the text the run prints, with the hit percentage worked out
 * when the line is built.
 */
#include "desktop/AutoplayAttempt.h"

#include <algorithm>

int AutoplayAttempt::hitPercent() const {
    // Guards the division below, which drops the fraction: 18 hits from 23 arrows give 1800 / 23 =
    // 78.
    if (arrows <= 0) return 0;
    return std::min(100, hits * 100 / arrows);
}

std::string AutoplayAttempt::line() const {
    std::string text = "stage " + std::to_string(stage);
    if (replay > 0) text += " (replay " + std::to_string(replay) + ")";
    // A win takes precedence over timedOut; each ending's trailing space joins the next piece's
    // leading one, giving two spaces before the seconds.
    text += won ? ": won " : timedOut ? ": lost (time limit) " : ": lost ";
    text += " " + std::to_string(seconds) + " s  " + std::to_string(arrows) + " arrows  hit " +
            std::to_string(hitPercent()) + "%  +" + std::to_string(gold) + " gold  +" + std::to_string(gems) +
            " gems";
    return text;
}

std::string AutoplayAttempt::notPlayedLine(int stage, int blockingStage) {
    return "stage " + std::to_string(stage) + ": not played (stage " + std::to_string(blockingStage) +
           " was not won)";
}

std::string AutoplayAttempt::totalLine(int won, int lost) {
    return "autoplay: " + std::to_string(won) + " won, " + std::to_string(lost) + " lost";
}
