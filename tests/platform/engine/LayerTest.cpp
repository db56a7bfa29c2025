// Colour layers: the fill colour and opacity from the colour's alpha, sizes, placement by corner.
#include "platform/engine/LayerColor.h"

#include <gtest/gtest.h>

#include "SceneTestSupport.h"

namespace engine {
namespace {

class LayerTest : public SceneTest {};

TEST_F(LayerTest, ColourLayersTakeTheirOpacityFromAlphaAndSitByTheirCorner) {
    LayerColor* popup = LayerColor::create(Color4B(0, 0, 0, 200));
    EXPECT_EQ(popup->getOpacity(), 200);
    EXPECT_EQ(popup->getColor(), Color3B::BLACK);
    EXPECT_EQ(popup->getContentSize(), Size(1280, 720));
    EXPECT_EQ(LayerColor::create()->getOpacity(), 0);  // transparent by default

    LayerColor* strip = LayerColor::create(Color4B(10, 20, 30, 255), 300, 40);
    strip->setPosition(50, 60);
    EXPECT_EQ(strip->getBoundingBox(), Rect(50, 60, 300, 40));
    EXPECT_EQ(strip->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    // Under a fading parent that cascades, the drawn fill fades with it.
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(51);
    parent->addChild(strip);
    EXPECT_EQ(strip->getDisplayedColor4B(), Color4B(10, 20, 30, 51));
}

}  // namespace
}  // namespace engine
