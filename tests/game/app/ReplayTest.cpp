// A headless run replays exactly: the same seed and the same input give the same world, frame for
// frame. The scene mixes everything a battle leans on: random draws, actions, timers, one-shots,
// nodes made and removed while the frames run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "game/app/Random.h"
#include "platform/engine/Director.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/RotateBy.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sequence.h"

namespace {

// FNV-1a over the placement of every node of the scene, in tree order.
uint64_t hashScene(const engine::Node* node, uint64_t hash = 1469598103934665603ull) {
    auto mix = [&hash](float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    mix(node->getPositionX());
    mix(node->getPositionY());
    mix(node->getRotation());
    mix(static_cast<float>(node->getOpacity()));
    for (const engine::Node* child : node->getChildren()) hash = hashScene(child, hash);
    return hash;
}

// Every 0.25 s a random "arrow" appears, flies by a random amount and removes itself; a random one of
// the living gets a turn on a zero-delay one-shot.
uint64_t playRun(uint32_t seed, int frames) {
    auto* director = engine::Director::getInstance();
    director->reset();
    Random::setSeed(seed);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    scene->schedule(
        [scene](float) {
            engine::Node* arrow = engine::Node::create();
            arrow->setPosition(static_cast<float>(Random::rangeInt(0, 1280)),
                               static_cast<float>(Random::rangeInt(0, 720)));
            engine::Vec2 flight(Random::nextFloat() * 400.0f - 200.0f, Random::nextFloat() * 100.0f);
            arrow->runAction(engine::Sequence::create(
                engine::MoveBy::create(0.5f + Random::nextFloat(), flight), engine::RemoveSelf::create()));
            scene->addChild(arrow, Random::rangeInt(0, 3));
            const auto& living = scene->getChildren();
            engine::Node* chosen =
                living[static_cast<size_t>(Random::rangeInt(0, static_cast<int>(living.size()) - 1))];
            chosen->scheduleOnce(
                [chosen](float) { chosen->runAction(engine::RotateBy::create(0.3f, 90.0f)); }, 0.0f, "turn");
        },
        0.25f, "spawn");
    uint64_t hash = 0;
    for (int i = 0; i < frames; ++i) {
        director->runFrames(1);
        hash ^= hashScene(scene) + static_cast<uint64_t>(i);
    }
    director->reset();
    return hash;
}

}  // namespace

TEST(Replay, TheSameSeedReplaysTheSameWorldFrameForFrame) {
    const uint64_t first = playRun(2024, 600);
    const uint64_t again = playRun(2024, 600);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, playRun(2025, 600)) << "a different seed must give a different battle";
}
