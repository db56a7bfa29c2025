// A boss fight replays exactly: the same seed and the same shots give the same fight, frame for
// frame (positions of every actor and shot, hit points of both sides), so a headless battle can be
// reproduced from its seed and its input.
#include <string>
#include <vector>

#include "tests/game/enemies/arena/ArenaHarness.h"

namespace {

class ArenaReplay : public arena::ArenaTest {
protected:
    // Ten seconds of boss 19 (fire balls, a trooper) against the player's solved head shots, one
    // line of state per half second.
    std::vector<std::string> fight() {
        Random::setSeed(21);
        scenes::Actor player = makeArenaPlayer();
        arena::Enemy boss = makeEnemy("boss_19");
        // Held for the whole fight: a fallen boss leaves the field 4 s after its death.
        boss.node->retain();
        std::vector<std::string> lines;
        for (int step = 0; step < 20; ++step) {
            if (step % 3 == 0 && !boss.state->isDead()) shootAt(player, boxCentre(boss.ai, 0));
            frames(30);
            std::string line =
                std::to_string(player.config->getHp()) + " " + std::to_string(boss.config->getHp());
            for (engine::Node* child : worldNode->getChildren()) {
                char at[48];
                std::snprintf(at, sizeof at, " %.3f,%.3f", child->getPositionX(), child->getPositionY());
                line += at;
            }
            lines.push_back(line);
        }
        // Clear the field for the second run.
        for (engine::Node* child : std::vector<engine::Node*>(worldNode->getChildren()))
            child->removeFromParent();
        frames(1);
        boss.node->release();
        return lines;
    }
};

}  // namespace

TEST_F(ArenaReplay, TheSameSeedAndShotsGiveTheSameBossFight) {
    const std::vector<std::string> first = fight();
    const std::vector<std::string> second = fight();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "half second " << i;
    EXPECT_NE(first.front(), first.back()) << "the fight moved on";
}
