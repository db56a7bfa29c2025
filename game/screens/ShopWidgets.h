// What the shop's screens share on their UI: finding a child (one log line when it is missing),
// titles of buttons, the toolkit's click sound kept off the screens' own, showing and hiding, the
// bold labels of prices and tabs, and the language texts.
#pragma once

#include <string>

#include "platform/engine/Geometry.h"

namespace skeleton {
class SkeletonNode;
}
namespace ui {
class UIComponent;
class UIObject;
}  // namespace ui

namespace ShopWidgets {

// The tab labels' font ("BalooBhai-Regular.ttf").
constexpr const char* kTabFont = "fonts/BalooBhai-Regular.ttf";
// The brown of the shop's labels and the white of the open tab.
inline constexpr engine::Color4B kLabelBrown{102, 51, 0, 255};
inline constexpr engine::Color4B kLabelWhite{255, 255, 255, 255};

// The child of `view` of that name; null when it is missing, said in one log line naming the screen
// (the first time only).
ui::UIObject* find(ui::UIComponent* view, const char* name, const char* screen);
// Forgets which missing children were already told (tests: each test hears its own).
void resetForTesting();

// A button's title: its own for a toolkit button, else the text of its "title" child.
void setTitle(ui::UIObject* button, const std::string& title);
std::string getTitle(const ui::UIObject* button);
// The screens play their own click sound; the toolkit's would come on top of it.
void muteToolkitSound(ui::UIObject* button);

void show(ui::UIObject* object, bool visible);
void setText(ui::UIObject* object, const std::string& text);

// How a bold label sits in its field.
enum class Place { Centre, TopCentre };
// Writes `text` in the field as a bold label of that font, size (points) and colour. A text field
// takes the look itself; any other field gets an engine label named "text" over it (replaced on
// every call).
void writeBold(ui::UIObject* field, const std::string& text, const char* font, float size,
               const engine::Color4B& color, Place place = Place::Centre, float lineSpacing = 0.0f);
// Recolours a label written by writeBold.
void setBoldColor(ui::UIObject* field, const engine::Color4B& color);
// The colour of a label written by writeBold (transparent when there is none).
engine::Color4B getBoldColor(const ui::UIObject* field);

// A promo pack's price on its button: "%.2f $" for a real-money pack (priceType 2); otherwise the
// whole gold or gems it costs, with the coin or gem icon in the button's "icon" loader (made when
// the button has none), so a gem price never shows a dollar sign.
void writePackPrice(ui::UIObject* button, int priceType, float price);

// The pack's "<name>_shop" skeleton at the centre of `anim` (in place of the one shown before), in
// skin `skin`, playing `animation` on a loop; null (one log line) when there is no such skeleton.
skeleton::SkeletonNode* showPackSkeleton(ui::UIObject* anim, const std::string& name, const char* skin,
                                         const char* animation);
// The pack skeleton shown in `anim`, or null.
skeleton::SkeletonNode* getPackSkeleton(const ui::UIObject* anim);

// The language text of a key.
std::string language(const std::string& key);

}  // namespace ShopWidgets
