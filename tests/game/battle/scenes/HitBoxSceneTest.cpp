// The hit boxes of the real player skeleton follow the animation that plays: frame after frame each
// box is the posed bounding box of its slot, for an actor facing right and one facing left.
#include <algorithm>
#include <cmath>

#include "BattleSceneHarness.h"

namespace scenes {
namespace {

class HitBoxScene : public BattleScene {
protected:
    // The posed bounding polygon of a slot, in the world node's space (points).
    static engine::Rect posedBounds(const Actor& actor, skeleton::Slot* slot) {
        skeleton::SkeletonNode* spine = actor.animation->getCurrentSpine();
        const engine::AffineTransform toActor = spine->getNodeToParentTransform();
        const engine::AffineTransform toWorld = actor.node->getNodeToParentTransform();
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const engine::Vec2& v : spine->getBoundingBoxVertices(*slot)) {
            const engine::Vec2 p = toWorld.apply(toActor.apply(v));
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        return engine::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    static float distance(const engine::Rect& a, const engine::Rect& b) {
        return std::max({std::fabs(a.getMinX() - b.getMinX()), std::fabs(a.getMaxX() - b.getMaxX()),
                         std::fabs(a.getMinY() - b.getMinY()), std::fabs(a.getMaxY() - b.getMaxY())});
    }
};

TEST_F(HitBoxScene, TheHitBoxesAreThePosedBoundingBoxesOfIdleAndAttackFrames) {
    struct Case {
        const char* who;
        float x;  // points; beyond the field's middle the actor faces left
        int face;
    };
    for (const Case& c : {Case{"facing right", 300.0f, 1}, Case{"facing left", 980.0f, -1}}) {
        SCOPED_TRACE(c.who);
        TearDown();
        SetUp();
        Actor actor = makePlayer(c.x, 150.0f);
        ASSERT_EQ(actor.animation->getAnimationFaceDirection(), c.face);
        const std::vector<skeleton::Slot*>& slots = actor.animation->getBoundingSlots();
        const std::vector<b2Fixture*>& boxes = actor.physics->getHitBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        ASSERT_EQ(slots.size(), 2u);

        // Idle for a second, then a shot's attack animation: every frame each box matches its slot.
        std::vector<engine::Rect> first;
        for (size_t i = 0; i < boxes.size(); ++i) first.push_back(boundsOf(boxes[i]));
        float idleMoved = 0.0f, attackMoved = 0.0f, worst = 0.0f;
        for (int frame = 0; frame < 100; ++frame) {
            if (frame == 60) actor.state->setState(State::Attack, 0);
            frames(1);
            for (size_t i = 0; i < boxes.size(); ++i) {
                const engine::Rect box = boundsOf(boxes[i]);
                worst = std::max(worst, distance(box, posedBounds(actor, slots[i])));
                float& moved = frame < 60 ? idleMoved : attackMoved;
                moved = std::max(moved, distance(box, first[i]));
            }
        }
        EXPECT_LT(worst, 0.5f) << "a hit box strayed from its posed bounding box (points)";
        EXPECT_GT(idleMoved, 1.0f) << "the boxes stood still through idle";
        EXPECT_GT(attackMoved, idleMoved) << "the attack frames did not reshape the boxes beyond idle";
        // The head box stays above the body box in every pose.
        EXPECT_GT(boundsOf(boxes[0]).getMidY(), boundsOf(boxes[1]).getMidY());
    }
}

}  // namespace
}  // namespace scenes
