// The player's skeleton: dressing from the equipment, the bow pose for an aim, the status effects
// made once and reused, and the hit boxes that follow the playing animation.
#include "game/battle/player/PlayerAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerAnimationTestFixture.h"
#include "game/battle/component/CollisionCategory.h"

namespace {

using namespace animation_test;

// These helpers read the skeleton straight from the actor that makePlayer builds. Except for
// playing, which accepts null, they don't check for a missing skeleton, so a test must have made a
// player with one before using them.
class PlayerAnimationTest : public PlayerActorTest {
protected:
    // The slot has to exist in the rig, since the result of findSlot is used without a check. The
    // key is returned by reference, so it shows the slot's state at the time of the comparison.
    const std::string& attachmentOf(const char* slot) { return body()->findSlot(slot)->getAttachmentKey(); }
    // Counts direct children of the actor only. Taken before and after an effect is shown, the
    // difference tells whether a new skeleton was added or an old one reused.
    size_t skeletonChildren() const {
        size_t count = 0;
        for (engine::Node* child : actor->getChildren()) {
            if (dynamic_cast<skeleton::SkeletonNode*>(child) != nullptr) ++count;
        }
        return count;
    }
    // The playing entry's name on the effect's track 0, or "".
    static std::string playing(skeleton::SkeletonNode* node, int track = 0) {
        // A null node reads the same as an empty track, so comparing with "" covers both. Tests
        // that need the difference check the node with ASSERT_NE first.
        skeleton::TrackEntry* entry = node != nullptr ? node->getCurrent(track) : nullptr;
        return entry != nullptr ? entry->getAnimation().getName() : std::string();
    }
    // This is the speed of the entry on track 0, not of the whole node: 0 while frozen, 0.4 under
    // a slow of 0.4, 1 otherwise. Track 0 must be playing something.
    float bodyTrackSpeed() { return body()->getCurrent(0)->getTimeScale(); }
    skeleton::SkeletonNode* effect(PlayerAnimation::Effect which) { return animation->getEffect(which); }
};

TEST_F(PlayerAnimationTest, DressesTheSkeletonFromTheEquipment) {
    // The first four ids go into the outfit. The last five strings are what the skeleton must then
    // show, an empty skin meaning that none is set.
    struct Case {
        const char* what;
        std::string bow, hat, armor, arrow;
        const char *skin, *bowSlot, *cordSlot, *hatSlot, *arrowSlot;
    };
    // The cord has no id of its own and follows the bow's number: bow_12 brings cord_12, while
    // "bo" has no number to take and leaves cord_00. Empty armor and unknown armor differ: the
    // first gives armor_00, the second no skin at all.
    const Case cases[] = {
        {"everything known", "bow_12", "hat_03", "armor_07", "arrow_05", "armor_07", "bow_12", "cord_12",
         "hat_03", "arrow_05"},
        {"no body armor wears the plain skin", "bow_12", "hat_03", "", "arrow_05", "armor_00", "bow_12",
         "cord_12", "hat_03", "arrow_05"},
        {"items the rig lacks leave their slots", "bow_99", "hat_77", "armor_09", "arrow_88", "", "bow_00",
         "cord_00", "hat_00", "arrow_00"},
        {"empty ids leave their slots", "", "", "armor_07", "", "armor_07", "bow_00", "cord_00", "hat_00",
         "arrow_00"},
        {"a bow id too short for a cord", "bo", "hat_03", "armor_07", "arrow_05", "armor_07", "bow_00",
         "cord_00", "hat_03", "arrow_05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outfit is static and outlives each player, so every case writes all four ids before
        // makePlayer. A field left out would carry over from the case before.
        TestPlayerConfig::outfit.bow = c.bow;
        TestPlayerConfig::outfit.hat = c.hat;
        TestPlayerConfig::outfit.bodyArmor = c.armor;
        TestPlayerConfig::outfit.arrow = c.arrow;
        makePlayer();
        ASSERT_NE(body(), nullptr);
        const skeleton::Skin* skin = body()->getSkeleton().getSkin();
        // getSkin returns null when no skin was set. It is turned into "" here so that it can be
        // compared with the table.
        EXPECT_EQ(skin != nullptr ? skin->getName() : std::string(), c.skin);
        EXPECT_EQ(attachmentOf("bow"), c.bowSlot);
        EXPECT_EQ(attachmentOf("cord"), c.cordSlot);
        EXPECT_EQ(attachmentOf("hat"), c.hatSlot);
        EXPECT_EQ(attachmentOf("arrow"), c.arrowSlot);
        // Takes this case's player out of its parent before the next round makes another one.
        actor->removeFromParent();
    }
}

TEST_F(PlayerAnimationTest, FindsTheBoundingSlotsInOrderAndTheEffectOffset) {
    // The middle name is not in the rig. It has to be skipped without disturbing the order of the
    // other two and give exactly one warning, counted at the end.
    TestPlayerConfig::outfit.animation.bounding = {"body_box", "no_such_box", "head_box"};
    makePlayer(false);
    // Written after makePlayer(false) and before the first frame, because the checks after
    // frames(1) expect this value to have been read by then.
    config->getData()["effect_offset"] =
        engine::Value(engine::ValueVector{engine::Value(10), engine::Value(120)});
    frames(1);
    ASSERT_EQ(animation->getBoundingSlots().size(), 2u);
    EXPECT_EQ(animation->getBoundingSlots()[0]->getData().name, "body_box");
    EXPECT_EQ(animation->getBoundingSlots()[1]->getData().name, "head_box");
    EXPECT_EQ(animation->getEffectOffset(), engine::Vec2(10, 120));
    // The labels wait hidden, 140 points right of and 50 above the offset (the head bar).
    for (auto label : {PlayerAnimation::Effect::Headshot, PlayerAnimation::Effect::Crit}) {
        ASSERT_NE(effect(label), nullptr);
        EXPECT_FALSE(effect(label)->isVisible());
        // With the offset (10, 120) that is (10 + 140, 120 + 50).
        EXPECT_EQ(effect(label)->getPosition(), engine::Vec2(150, 170));
    }
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("no_such_box") != std::string::npos; }),
              1);
}

TEST_F(PlayerAnimationTest, AimHoldsTheDragPoseAtTheFractionAndFacesTheAim) {
    makePlayer();
    // The fractions run from 0 for straight down to 1 for straight up, as (elevation + 90) / 180.
    // An aim to the left counts by its elevation: 135 is 45 degrees up on the left, so (45 + 90) /
    // 180 = 0.75, the same as 45 on the right.
    struct Case {
        float angle, fraction;
        int facing;
    };
    // |a| = 90 is not below 90: straight up or down faces left.
    const Case cases[] = {{45, 0.75f, 1},    {135, 0.75f, -1}, {-90, 0.0f, -1}, {0, 0.5f, 1},
                          {-135, 0.25f, -1}, {90, 1.0f, -1},   {180, 0.5f, -1}, {-45, 0.25f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(PlayerAnimation::dragFraction(c.angle), c.fraction);
        animation->updateDragWeapon(c.angle);
        skeleton::TrackEntry* drag = body()->getCurrent(PlayerAnimation::kDragTrack);
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->getAnimation().getName(), "drag");
        // The pose is a point in time on the "drag" animation, so the fraction is scaled by its
        // duration.
        EXPECT_FLOAT_EQ(drag->getTrackTime(), c.fraction * drag->getAnimation().getDuration());
        EXPECT_EQ(animation->getAnimationFaceDirection(), c.facing);
        // The facing is applied as the sign of the horizontal scale, which is why the hit box
        // tests multiply by it.
        EXPECT_EQ(body()->getScaleX(), static_cast<float>(c.facing));
    }
    // The entry is reused and never advances by itself.
    skeleton::TrackEntry* drag = body()->getCurrent(PlayerAnimation::kDragTrack);
    // The last case aimed at -45, so this call has to change the time of the same entry, not start
    // another one.
    animation->updateDragWeapon(45);
    EXPECT_EQ(body()->getCurrent(PlayerAnimation::kDragTrack), drag);
    frames(10);
    // Ten frames would have moved a running entry on by about 0.17 s. It stays at the fraction for
    // 45 degrees, 0.75 of an animation one second long.
    EXPECT_FLOAT_EQ(drag->getTrackTime(), 0.75f);
    animation->clearTrackDrag();
    EXPECT_EQ(body()->getCurrent(PlayerAnimation::kDragTrack), nullptr);
}

TEST_F(PlayerAnimationTest, WithoutASkeletonEverythingIsQuiet) {
    // An unknown skeleton name leaves body() null, and every call below has to cope with that.
    TestPlayerConfig::outfit.animation.name = "no_such_skeleton";
    makePlayer();
    ASSERT_EQ(body(), nullptr);
    int charged = 0, revived = 0;
    animation->updateDragWeapon(45);
    animation->setCharacterEquipment();
    animation->setAnimationFaceDirection(-1);
    animation->startEffectFreezing();
    animation->startEffectFire();
    animation->startEffectSlow(0.5f);
    animation->startEffectHit();
    animation->showEffectHealing();
    animation->showEffectCrit();
    animation->showEffectHeadshot();
    animation->endAllEffect();
    // A charged shot or a revival waiting on its effect still goes on.
    animation->showEffectCharge([&] { ++charged; });
    animation->showEffectRevive([&] { ++revived; });
    frames(3);
    // The callbacks must come even though no effect can play, and only once each within the three
    // frames.
    EXPECT_EQ(charged, 1);
    EXPECT_EQ(revived, 1);
    // The request to face left above is not kept when there is no skeleton to turn, so the facing
    // remains 1.
    EXPECT_EQ(animation->getAnimationFaceDirection(), 1);
    for (auto e : {PlayerAnimation::Effect::Ice, PlayerAnimation::Effect::Fire, PlayerAnimation::Effect::Heal,
                   PlayerAnimation::Effect::Charge, PlayerAnimation::Effect::Revive}) {
        EXPECT_EQ(effect(e), nullptr);
    }
}

TEST_F(PlayerAnimationTest, EffectsAreMadeOnceShownAgainAndHiddenWhenTheyEnd) {
    makePlayer();
    // Counted after the player is made, so whatever skeletons it already has are left out and the
    // one added below is the heal effect alone.
    const size_t before = skeletonChildren();
    animation->showEffectHealing();
    skeleton::SkeletonNode* heal = effect(PlayerAnimation::Effect::Heal);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(skeletonChildren(), before + 1);
    // Round 0 watches the effect shown above; the later rounds show it again and must get the same
    // node, visible and playing from the start.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) animation->showEffectHealing();
        EXPECT_EQ(effect(PlayerAnimation::Effect::Heal), heal);
        EXPECT_TRUE(heal->isVisible());
        EXPECT_EQ(playing(heal), "effect_heal");
        frames(20);  // 0.33 s of 0.5
        EXPECT_TRUE(heal->isVisible());
        // 32 frames in all, about 0.53 s, which is just past the animation's 0.5 s.
        frames(12);
        EXPECT_FALSE(heal->isVisible());
    }
    EXPECT_EQ(skeletonChildren(), before + 1);

    // The labels too.
    animation->showEffectCrit();
    EXPECT_TRUE(effect(PlayerAnimation::Effect::Crit)->isVisible());
    EXPECT_FALSE(effect(PlayerAnimation::Effect::Headshot)->isVisible());
    frames(32);
    EXPECT_FALSE(effect(PlayerAnimation::Effect::Crit)->isVisible());
}

TEST_F(PlayerAnimationTest, AMissingEffectSkeletonIsReportedOnceAndNotLookedForAgain) {
    makePlayer();
    folder.write("anims/character_heal.json", "{not a skeleton");  // found first, fails to read
    // Drops the warnings raised while the player was made, so that only those from the heal effect
    // are counted.
    warnings.clear();
    // The failure has to be remembered: looking for the skeleton again on each call would give
    // five warnings, not one.
    for (int i = 0; i < 5; ++i) animation->showEffectHealing();
    EXPECT_EQ(effect(PlayerAnimation::Effect::Heal), nullptr);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) {
                                // rfind with position 0 tests how the text begins. Warnings that
                                // name the file but begin otherwise are left out of the count.
                                return w.find("character_heal") != std::string::npos &&
                                       w.rfind("ANIMATION", 0) == 0;
                            }),
              1);
}

TEST_F(PlayerAnimationTest, AFreezeEndedEarlyHidesTheIceAtOnceALaterOneClosesIt) {
    makePlayer();
    animation->startEffectFreezing();
    skeleton::SkeletonNode* ice = effect(PlayerAnimation::Effect::Ice);
    ASSERT_NE(ice, nullptr);
    EXPECT_TRUE(ice->isVisible());
    EXPECT_EQ(playing(ice), "open_ice");
    // The freeze stops the body by setting the speed of its entry to 0; the entry itself stays on
    // the track.
    EXPECT_FLOAT_EQ(bodyTrackSpeed(), 0.0f);
    EXPECT_EQ(audio->played.back(), "sfx_frozen.mp3");

    frames(12);  // 0.2 s
    animation->endEffectFreezing();
    EXPECT_FALSE(ice->isVisible());
    // Hiding at once also empties the ice's track, so no closing animation is left running on the
    // hidden node.
    EXPECT_EQ(playing(ice), "");
    EXPECT_FLOAT_EQ(bodyTrackSpeed(), 1.0f);

    // The same ice again, kept open past 0.3 s: it closes, then hides.
    animation->startEffectFreezing();
    EXPECT_EQ(effect(PlayerAnimation::Effect::Ice), ice);
    // 30 frames are 0.5 s, past the 0.3 s limit, whereas the 0.2 s above fell short of it.
    frames(30);
    animation->endEffectFreezing();
    EXPECT_TRUE(ice->isVisible());
    EXPECT_EQ(playing(ice), "close_ice");
    frames(26);  // close_ice lasts 0.4 s
    EXPECT_FALSE(ice->isVisible());
}

TEST_F(PlayerAnimationTest, FireFollowsTheFacingAndGoesOut) {
    makePlayer();
    // Turned before the fire exists, so the new effect has to take over the current facing. The
    // second turn below checks that a burning fire follows as well.
    animation->setAnimationFaceDirection(-1);
    animation->startEffectFire();
    skeleton::SkeletonNode* fire = effect(PlayerAnimation::Effect::Fire);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getScaleX(), -1.0f);
    EXPECT_EQ(fire->getLocalZOrder(), PlayerAnimation::kFireZOrder);
    EXPECT_EQ(audio->played.back(), "sfx_fire.mp3");
    // That is 1.5 s. Unlike the heal effect, the fire must not hide itself and waits for
    // endEffectFire.
    frames(90);  // the fire loops
    EXPECT_TRUE(fire->isVisible());
    EXPECT_EQ(playing(fire), "fire");
    animation->setAnimationFaceDirection(1);
    EXPECT_EQ(fire->getScaleX(), 1.0f);
    animation->endEffectFire();
    EXPECT_EQ(playing(fire), "fire_off");
    frames(20);
    EXPECT_FALSE(fire->isVisible());
}

TEST_F(PlayerAnimationTest, SlowRunsTheStateAndTheBodyAtTheSpeedUntilItEnds) {
    makePlayer();
    animation->startEffectSlow(0.4f);
    // Two speeds are set: the state's own time scale and that of the body's current entry. Both
    // have to return to 1 when the slow ends.
    EXPECT_FLOAT_EQ(state->getTimeScale(), 0.4f);
    EXPECT_FLOAT_EQ(bodyTrackSpeed(), 0.4f);
    // Slowing shares the ice skeleton with freezing and differs only in the animations it plays on
    // it.
    EXPECT_EQ(playing(effect(PlayerAnimation::Effect::Ice)), "slow_down");
    // An animation the state starts meanwhile is slowed too.
    state->setState(State::Attack, 0);
    EXPECT_FLOAT_EQ(bodyTrackSpeed(), 0.4f);
    animation->endEffectSlow();
    EXPECT_FLOAT_EQ(state->getTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(bodyTrackSpeed(), 1.0f);
    EXPECT_EQ(playing(effect(PlayerAnimation::Effect::Ice)), "end_slow_down");
    frames(26);
    EXPECT_FALSE(effect(PlayerAnimation::Effect::Ice)->isVisible());
}

TEST_F(PlayerAnimationTest, ChargeAndRevivalCallBackOnceWhenTheyComplete) {
    makePlayer();
    int charged = 0, revived = 0;
    animation->showEffectCharge([&] { ++charged; });
    animation->showEffectRevive([&] { ++revived; });
    EXPECT_EQ(effect(PlayerAnimation::Effect::Revive)->getPositionY(), PlayerAnimation::kReviveY);
    EXPECT_TRUE(effect(PlayerAnimation::Effect::Charge)->isVisible());
    // 20 frames are 0.33 s, before either effect ends; the next 20 make it 0.67 s, past both.
    frames(20);
    EXPECT_EQ(charged + revived, 0);
    frames(20);  // charge 0.5 s, revival 0.6 s
    EXPECT_EQ(charged, 1);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(effect(PlayerAnimation::Effect::Charge)->isVisible());
    EXPECT_FALSE(effect(PlayerAnimation::Effect::Revive)->isVisible());
    // A further second shows that neither callback is called again: the sum stays at 1 + 1.
    frames(60);
    EXPECT_EQ(charged + revived, 2);
}

TEST_F(PlayerAnimationTest, HitFlashesOnlyWhenIdleAndClearsItsTrack) {
    makePlayer();
    animation->startEffectHit();
    // The flash plays on the track that also holds the bow pose, over the body's animation on
    // track 0.
    EXPECT_EQ(playing(body(), PlayerAnimation::kDragTrack), "hit");
    frames(20);  // hit lasts 0.3 s
    EXPECT_EQ(body()->getCurrent(PlayerAnimation::kDragTrack), nullptr);

    // Outside the idle state a hit must leave that track alone, so it is still empty after the
    // call.
    state->setState(State::Attack, 0);
    animation->startEffectHit();
    EXPECT_EQ(body()->getCurrent(PlayerAnimation::kDragTrack), nullptr);
}

// --- Hit boxes ---------------------------------------------------------------------------------

class PlayerHitBoxTest : public PlayerAnimationTest {
protected:
    // The slot's posed bounding polygon in body space (metres), mirrored by the skeleton's facing.
    std::vector<b2Vec2> posed(skeleton::Slot* slot) {
        std::vector<b2Vec2> out;
        for (const engine::Vec2& p : body()->getBoundingBoxVertices(*slot)) {
            // The vertices come without the node's scale, so the mirroring is applied here, and 32
            // points make a metre: (64, 32) facing left becomes (-2, 1).
            out.emplace_back(p.x * body()->getScaleX() / 32.0f, p.y / 32.0f);
        }
        return out;
    }
    static std::vector<b2Vec2> polygonOf(b2Fixture* fixture) {
        // The cast is unchecked, so the fixture must hold a polygon, as the hit boxes do.
        auto* shape = static_cast<b2PolygonShape*>(fixture->GetShape());
        // Returns a copy of the points. The tests keep it as a snapshot and compare it after the
        // fixture has been reshaped in place.
        return std::vector<b2Vec2>(shape->m_vertices, shape->m_vertices + shape->m_count);
    }
    // Every point of `a` is one of `b` (Box2D reorders a polygon's points into its hull).
    static bool samePoints(const std::vector<b2Vec2>& a, const std::vector<b2Vec2>& b) {
        // The sizes have to match first, because only the points of `a` are looked up; a polygon
        // with fewer points could otherwise pass as equal.
        if (a.size() != b.size()) return false;
        return std::all_of(a.begin(), a.end(), [&](const b2Vec2& p) {
            return std::any_of(b.begin(), b.end(), [&](const b2Vec2& q) { return (p - q).Length() < 1e-4f; });
        });
    }
};

TEST_F(PlayerHitBoxTest, HitBoxesFollowThePlayingAnimation) {
    makePlayer();
    const std::vector<b2Fixture*>& boxes = physics->getHitBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    skeleton::Slot* head = body()->findSlot("head_box");
    b2Fixture* headBox = boxes[0];
    // Taken before any further frame runs, so it is the shape the box had when it was made.
    const std::vector<b2Vec2> setup = polygonOf(headBox);

    frames(15);  // a quarter into "idle": the head has turned and the body sunk
    const std::vector<b2Vec2> now = polygonOf(headBox);
    EXPECT_FALSE(samePoints(now, setup));
    EXPECT_TRUE(samePoints(now, posed(head)));
    EXPECT_TRUE(samePoints(polygonOf(boxes[1]), posed(body()->findSlot("body_box"))));
    EXPECT_EQ(boxes, physics->getHitBoxes());  // reshaped in place, not remade

    // Facing left mirrors them.
    animation->setAnimationFaceDirection(-1);
    // The turn alone is not enough: the fixtures are compared only after a frame has carried the
    // new facing over to them.
    frames(1);
    EXPECT_TRUE(samePoints(polygonOf(headBox), posed(head)));
    EXPECT_FALSE(samePoints(polygonOf(headBox), now));
}

TEST_F(PlayerHitBoxTest, TheBroadPhaseSeesTheNewShape) {
    makePlayer();
    b2Fixture* headBox = physics->getHitBoxes()[0];
    frames(30);  // the body is kinematic and still: Box2D would not refresh its boxes by itself
    b2AABB shapeBox;
    // Works out the box afresh from the current shape, to be compared with the one stored for the
    // broad phase.
    headBox->GetShape()->ComputeAABB(&shapeBox, headBox->GetBody()->GetTransform(), 0);
    const b2AABB& proxy = headBox->GetAABB(0);
    EXPECT_TRUE(proxy.Contains(shapeBox));
    // Contains alone would also accept a stored box that is far too large, so two of its edges are
    // held to the fresh one.
    EXPECT_NEAR(proxy.lowerBound.x, shapeBox.lowerBound.x, 1e-4f);
    EXPECT_NEAR(proxy.upperBound.y, shapeBox.upperBound.y, 1e-4f);
}

TEST_F(PlayerHitBoxTest, AfterDeathTheBoxesKeepTheirLastShape) {
    makePlayer();
    frames(10);
    state->playerDie();
    frames(1);
    // Taken one frame after the death, so a last reshape in that frame still belongs to the
    // snapshot and only later changes fail the test.
    const std::vector<b2Vec2> atDeath = polygonOf(physics->getHitBoxes()[0]);
    frames(20);  // the die animation moves the body
    EXPECT_TRUE(samePoints(polygonOf(physics->getHitBoxes()[0]), atDeath));
}

}  // namespace
