/*
 * Builds the purchase popup in code and makes sure its question is answered at most once. A
 * request creates a dialog and pushes it on the layer stack, or answers no at once when that can't
 * be done. The buttons and the back key all end in one private method, which empties the stored
 * callback, takes the dialog off the stack and only then calls the callback. The helpers above the
 * class methods make the rounded outlines, labels and buttons that the setup places around the
 * centre of the screen.
 */
#include "desktop/StoreDialog.h"

#include <cmath>
#include <utility>
#include <vector>

#include "game/app/GameFonts.h"
#include "game/app/LayerManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"

namespace {

constexpr float kCornerRadius = 16.0f;  // points, the UI's rounded corners
constexpr float kBorder = 3.0f;         // points, the one outline weight
constexpr float kTitleSize = 34.0f;
constexpr float kBodySize = 24.0f;
constexpr float kPriceSize = 40.0f;
constexpr float kButtonWidth = 200.0f;
constexpr float kButtonHeight = 64.0f;
constexpr float kButtonSize = 28.0f;
constexpr float kPi = 3.14159265f;
// Outline brown for the board, parchment for the text, wood for the edge, green and red buttons.
constexpr engine::Color4B kBoardFill{43, 29, 20, 255};
constexpr engine::Color4B kBoardEdge{201, 139, 79, 255};
constexpr engine::Color4B kTextColor{243, 226, 184, 255};
constexpr engine::Color4B kPriceColor{255, 214, 92, 255};
constexpr engine::Color4B kBuyFill{76, 142, 58, 255};
constexpr engine::Color4B kCancelFill{150, 62, 48, 255};

// Returns 28 points, seven for each corner, running counterclockwise from the right-hand end of
// the top right corner. Each corner sweeps a quarter turn about its own centre, so the straight
// sides are just the gaps between one arc's last point and the next arc's first. For a 200 by 64
// button the centres lie at 84 and 16 points from the middle. Both sides must be at least twice
// the corner radius, or the centres cross over.
std::vector<engine::Vec2> roundedBox(float width, float height) {
    constexpr int kCornerSteps = 6;
    const float halfW = width / 2.0f - kCornerRadius;
    const float halfH = height / 2.0f - kCornerRadius;
    const engine::Vec2 centres[] = {{halfW, halfH}, {-halfW, halfH}, {-halfW, -halfH}, {halfW, -halfH}};
    std::vector<engine::Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            // The cast keeps the division in floats; whole numbers would give 0 for every step but
            // the last. Corner 1 at step 3 gives 1.5 quarter turns, or 135 degrees.
            const float angle =
                kPi / 2.0f * (static_cast<float>(corner) + static_cast<float>(step) / kCornerSteps);
            points.push_back({centres[corner].x + kCornerRadius * std::cos(angle),
                              centres[corner].y + kCornerRadius * std::sin(angle)});
        }
    }
    return points;
}

engine::Label* text(const std::string& value, const char* font, float size, engine::Color4B color,
                    float maxWidth) {
    engine::TTFConfig config;
    config.fontFilePath = font;
    config.fontSize = size;
    engine::Label* label = engine::Label::createWithTTF(config, value, engine::TextHAlignment::CENTER);
    if (label == nullptr) return nullptr;
    // A line limit is set only on text that is too wide, so shorter text keeps its natural width.
    if (label->getContentSize().width > maxWidth) label->setMaxLineWidth(maxWidth);
    label->setTextColor(color);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

engine::Node* button(const char* title, engine::Color4B fill, std::function<void()> onClick) {
    auto* holder = engine::Node::create();
    auto* back = engine::DrawNode::create();
    const std::vector<engine::Vec2> outline = roundedBox(kButtonWidth, kButtonHeight);
    back->drawPolygon(outline.data(), outline.size(), fill, kBorder, kBoardEdge);
    holder->addChild(back);
    engine::Button* hit = engine::Button::create(engine::Size(kButtonWidth, kButtonHeight), title,
                                                 GameFonts::kDisplay, kButtonSize);
    // The title doubles as the node's name, so changing the caption also changes the name the
    // button is found by.
    hit->setName(title);
    hit->addClickEventListener([onClick = std::move(onClick)](engine::Button*) { onClick(); });
    holder->addChild(hit);
    return holder;
}

}  // namespace

StoreDialog* StoreDialog::create(const java::DesktopIapHelper::Offer& offer,
                                 std::function<void(bool buy)> answer) {
    auto* dialog = new StoreDialog();
    if (dialog->initWithOffer(offer, std::move(answer))) {
        dialog->autorelease();
        return dialog;
    }
    // Not autoreleased yet, so a failed dialog has to be deleted here.
    delete dialog;
    return nullptr;
}

void StoreDialog::ask(const java::DesktopIapHelper::Offer& offer, std::function<void(bool buy)> answer) {
    LayerManager* layers = LayerManager::getInstance();
    // The callback is copied into the dialog, not moved, because it must still be callable below
    // if creation fails.
    StoreDialog* dialog = layers->getScene() != nullptr ? create(offer, answer) : nullptr;
    if (dialog == nullptr) {
        LOG_WARN("STORE", "no screen to ask about %s on; the purchase is cancelled", offer.productId.c_str());
        answer(false);
        return;
    }
    layers->pushLayer(dialog, true);
}

bool StoreDialog::initWithOffer(const java::DesktopIapHelper::Offer& offer,
                                std::function<void(bool buy)> answer) {
    if (!BaseLayer::init()) return false;
    _answer = std::move(answer);
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    auto* board = engine::Node::create();
    // Everything on the board is placed relative to its centre, so the box spans 180 points above
    // and below zero.
    board->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    addChild(board);
    auto* box = engine::DrawNode::create();
    const std::vector<engine::Vec2> outline = roundedBox(kBoxWidth, kBoxHeight);
    box->drawPolygon(outline.data(), outline.size(), kBoardFill, kBorder, kBoardEdge);
    board->addChild(box);

    // Leaves 40 points free on each side: 620 - 80 = 540.
    const float inner = kBoxWidth - 80.0f;
    const std::string title = offer.title.empty() ? offer.productId : offer.title;
    if (auto* label = text(title, GameFonts::kDisplay, kTitleSize, kTextColor, inner)) {
        label->setName("title");
        label->setPosition(0.0f, 120.0f);
        board->addChild(label);
    }
    if (auto* label = text(offer.description, GameFonts::kBody, kBodySize, kTextColor, inner)) {
        label->setName("description");
        label->setPosition(0.0f, 55.0f);
        board->addChild(label);
    }
    if (auto* label = text(offer.priceText, GameFonts::kDisplay, kPriceSize, kPriceColor, inner)) {
        label->setName("price");
        label->setPosition(0.0f, -15.0f);
        board->addChild(label);
    }
    // At 130 points either side of the centre, the two 200-point buttons leave a gap of 60 between
    // them.
    engine::Node* buy = button("Buy", kBuyFill, [this] { pressBuy(); });
    buy->setPosition(-130.0f, -115.0f);
    board->addChild(buy);
    engine::Node* cancel = button("Cancel", kCancelFill, [this] { pressCancel(); });
    cancel->setPosition(130.0f, -115.0f);
    board->addChild(cancel);
    return true;
}

bool StoreDialog::onBackPressed() {
    // Once an answer has been given this does nothing, yet the key press still returns true.
    pressCancel();
    return true;
}

void StoreDialog::answer(bool buy) {
    if (!_answer) return;
    std::function<void(bool)> answer = std::move(_answer);
    // A moved-from function has no guaranteed state, so it is emptied explicitly; the test at the
    // top relies on that to ignore a second press or a call from inside the callback.
    _answer = nullptr;
    // Off the stack first: the answer may open a message of its own. The dialog lives to the end
    // of the frame: the button that called is its child and still on the stack of calls.
    retain();
    autorelease();
    LayerManager* layers = LayerManager::getInstance();
    // Without this check, a dialog that is not on top would pop some other layer.
    if (layers->getTopLayer() == this) layers->popLayer();
    // This calls the local callback, which hides the method of the same name.
    answer(buy);
}
