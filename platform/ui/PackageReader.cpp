/*
 * Reads the JSON text of one UI package into its items and refuses the whole package at the first
 * fault. The items are read one by one, a component with its controllers, children and
 * transitions; references and containment loops are checked once all items are known. The small
 * typed readers share one rule: an absent key is no fault and leaves the default in place, so a
 * required key has to be tested for separately. A fault is stored in _error behind the location in
 * _where, which Where objects extend and restore, and the false it yields is passed up at once.
 */
#include "platform/ui/PackageReader.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonReader.h"
#include "platform/ui/Ease.h"
#include "platform/ui/PackageItem.h"
#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/UIPackage.h"

namespace ui {

namespace {

// The tables map the words of the package format to enum values and are compared exactly, so case
// counts. An enum value with no row here cannot be named in a package file.
const std::pair<const char*, PackageItemType> kItemTypes[] = {
    {"component", PackageItemType::Component},
    {"image", PackageItemType::Image},
    {"sound", PackageItemType::Sound},
    {"font", PackageItemType::Font},
};
const std::pair<const char*, ObjectKind> kKinds[] = {
    {"shape", ObjectKind::Shape},       {"image", ObjectKind::Image},         {"text", ObjectKind::Text},
    {"richtext", ObjectKind::RichText}, {"loader", ObjectKind::Loader},       {"list", ObjectKind::List},
    {"group", ObjectKind::Group},       {"component", ObjectKind::Component},
};
const std::pair<const char*, ComponentKind> kComponentKinds[] = {
    {"plain", ComponentKind::Plain},
    {"button", ComponentKind::Button},
    {"progressBar", ComponentKind::ProgressBar},
};
const std::pair<const char*, ShapeType> kShapes[] = {
    {"rect", ShapeType::Rect},
    {"roundRect", ShapeType::RoundRect},
    {"ellipse", ShapeType::Ellipse},
};
const std::pair<const char*, HAlign> kAligns[] = {
    {"left", HAlign::Left},
    {"center", HAlign::Center},
    {"right", HAlign::Right},
};
const std::pair<const char*, VAlign> kVAligns[] = {
    {"top", VAlign::Top},
    {"middle", VAlign::Middle},
    {"bottom", VAlign::Bottom},
};
const std::pair<const char*, ListLayout> kLayouts[] = {
    {"column", ListLayout::Column},
    {"row", ListLayout::Row},
    {"flowRows", ListLayout::FlowRows},
    {"flowColumns", ListLayout::FlowColumns},
};
const std::pair<const char*, TransitionProperty> kProperties[] = {
    {"position", TransitionProperty::Position}, {"scale", TransitionProperty::Scale},
    {"alpha", TransitionProperty::Alpha},       {"visible", TransitionProperty::Visible},
    {"rotation", TransitionProperty::Rotation},
};
const std::pair<const char*, ProgressTitle> kTitles[] = {
    {"none", ProgressTitle::None},
    {"percent", ProgressTitle::Percent},
    {"value", ProgressTitle::Value},
    {"valueAndMax", ProgressTitle::ValueAndMax},
};

// Sizes and positions beyond this are content faults, not screens.
constexpr float kLimit = 100000.0f;
// Bounds how many items one list can ask to have made when its component is built; 1000 itself is
// allowed.
constexpr int kMaxListItems = 1000;

// Restores the location prefix of messages when a nested read returns.
class Where {
public:
    // The old prefix is copied into _saved before the body changes it. Nested objects chain:
    // within item 'Main', a child 'ok' gives "item 'Main': child 'ok'".
    Where(std::string& where, const std::string& part) : _where(where), _saved(where) {
        _where = _where.empty() ? part : _where + ": " + part;
    }
    // Runs on early returns too. By then fail has already stored its message with the full prefix,
    // so restoring the shorter one loses nothing.
    ~Where() { _where = _saved; }
    Where(const Where&) = delete;
    Where& operator=(const Where&) = delete;

private:
    std::string& _where;
    std::string _saved;
};

}  // namespace

// Keeps the first message only: a caller that adds a broader message after a failed read does not
// overwrite the precise one. Returning false lets a reader report and stop in one statement.
bool PackageReader::fail(const std::string& message) {
    if (_error.empty()) _error = _where.empty() ? message : _where + ": " + message;
    return false;
}

// Leaves the checks to the double version. The current value is the starting point, so an absent
// key writes back the same number.
bool PackageReader::number(const Value& object, const char* key, float& out) {
    double value = out;
    if (!number(object, key, value)) return false;
    out = static_cast<float>(value);
    return true;
}

// The limit holds for each number read through here, not only for sizes: a progress bar's max of
// 100000 passes and 100001 is refused. The result is written only after the checks.
bool PackageReader::number(const Value& object, const char* key, double& out) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) return true;
    if (!found->value.IsNumber()) return fail(std::string("'") + key + "' must be a number");
    double value = found->value.GetDouble();
    if (!std::isfinite(value) || std::fabs(value) > kLimit)
        return fail(std::string("'") + key + "' is out of range");
    out = value;
    return true;
}

bool PackageReader::integer(const Value& object, const char* key, int& out) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) return true;
    // IsInt refuses a number written with a fraction, even 2.0, and one that does not fit an int.
    if (!found->value.IsInt()) return fail(std::string("'") + key + "' must be a whole number");
    out = found->value.GetInt();
    return true;
}

bool PackageReader::boolean(const Value& object, const char* key, bool& out) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) return true;
    if (!found->value.IsBool()) return fail(std::string("'") + key + "' must be true or false");
    out = found->value.GetBool();
    return true;
}

bool PackageReader::string(const Value& object, const char* key, std::string& out) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) return true;
    if (!found->value.IsString()) return fail(std::string("'") + key + "' must be a text");
    // The length is passed so that a text holding a zero character is not cut short.
    out.assign(found->value.GetString(), found->value.GetStringLength());
    return true;
}

bool PackageReader::pair(const Value& object, const char* key, float& a, float& b, bool* present) {
    auto found = object.FindMember(key);
    // Set before the checks: it tells whether the key is there, not whether its value is good.
    if (present) *present = found != object.MemberEnd();
    if (found == object.MemberEnd()) return true;
    const Value& v = found->value;
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
        return fail(std::string("'") + key + "' must be a list of two numbers");
    double x = v[0].GetDouble(), y = v[1].GetDouble();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kLimit || std::fabs(y) > kLimit)
        return fail(std::string("'") + key + "' is out of range");
    // Both numbers are stored after both have passed, so a fault leaves neither of them changed.
    a = static_cast<float>(x);
    b = static_cast<float>(y);
    return true;
}

bool PackageReader::color(const Value& object, const char* key, engine::Color4B& out) {
    std::string text;
    if (!string(object, key, text)) return false;
    // An absent key and an empty text look the same here; both keep the colour the caller put in
    // out.
    if (text.empty()) return true;
    if (!RichTextMarkup::parseColor(text, out))
        return fail(std::string("'") + key + "' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return true;
}

// Takes the table as a reference to an array, so its length is deduced and its enum type must
// match that of out. A missing key succeeds without a choice; item types, child types and track
// properties are required, so their callers look for the key first.
template <class Enum, size_t N>
bool PackageReader::choice(const Value& object, const char* key,
                           const std::pair<const char*, Enum> (&names)[N], Enum& out) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) return true;
    if (found->value.IsString()) {
        std::string text = found->value.GetString();
        for (const auto& entry : names) {
            if (text == entry.first) {
                out = entry.second;
                return true;
            }
        }
        return fail(std::string("unknown ") + key + " '" + text + "'");
    }
    return fail(std::string("'") + key + "' must be a text");
}

// Applied to sounds and fonts, whose text may be a plain path; `what` names the field in the
// message.
bool PackageReader::insideContent(const std::string& path, const char* what) {
    // A file path (not a "ui://" address) is looked up through the search paths: it must stay there.
    if (path.empty() || UIPackage::isURL(path) || engine::FileUtils::getInstance()->isInsideContent(path))
        return true;
    return fail(std::string(what) + " '" + path + "' lies outside the assets folder; refused");
}

std::string PackageReader::fullURL(const std::string& reference) const {
    if (reference.empty() || UIPackage::isURL(reference)) return reference;
    return UIPackage::makeURL(_packageName, reference);
}

// Can be called again on the same reader, since the error and the prefix are cleared first. When
// it returns false, out is as it was before the call.
bool PackageReader::read(const std::string& text, UIPackage& out) {
    _error.clear();
    _where.clear();
    rapidjson::Document document;
    engine::json::ParseFailure failure;
    if (!engine::json::parse(text, document, &failure)) return fail("not JSON (" + failure.describe() + ")");
    if (!document.IsObject()) return fail("the package must be an object");
    std::string name;
    if (!string(document, "name", name)) return false;
    // The slash separates package from item in an address, so neither name can hold one.
    if (name.empty() || name.find('/') != std::string::npos)
        return fail("the package needs a 'name' without '/'");
    // Has to be set before the items are read: fullURL completes their short references with it.
    _packageName = name;
    auto items = document.FindMember("items");
    if (items == document.MemberEnd() || !items->value.IsObject()) return fail("'items' must be an object");

    // Everything is collected in a local package, so a fault in the last item does not leave out
    // half filled.
    UIPackage read;
    read._name = name;
    for (auto member = items->value.MemberBegin(); member != items->value.MemberEnd(); ++member) {
        std::string itemName(member->name.GetString(), member->name.GetStringLength());
        Where where(_where, "item '" + itemName + "'");
        if (itemName.empty() || itemName.find('/') != std::string::npos)
            return fail("item names cannot be empty or hold '/'");
        // The JSON document keeps both members of a repeated key, so the second one is seen here;
        // without the test, emplace would silently keep the first.
        if (read._items.count(itemName)) return fail("item is defined twice");
        PackageItem item;
        item.name = itemName;
        if (!readItem(itemName, member->value, item)) return false;
        read._items.emplace(itemName, std::move(item));
    }
    // Done only now, because an item can refer to one that stands later in the file.
    if (!checkReferences(read)) return false;
    out._name = std::move(read._name);
    out._items = std::move(read._items);
    return true;
}

bool PackageReader::readItem(const std::string&, const Value& value, PackageItem& item) {
    if (!value.IsObject()) return fail("must be an object");
    auto type = value.FindMember("type");
    // PackageItem starts as an image, so without this test an item lacking a type would be read as
    // one.
    if (type == value.MemberEnd()) return fail("needs a 'type'");
    if (!choice(value, "type", kItemTypes, item.type)) return false;
    // Components have no file of their own, so the keys below are not read for them.
    if (item.type == PackageItemType::Component) return readComponent(value, item.component);

    std::string file;
    if (!string(value, "file", file)) return false;
    if (file.empty()) return fail("needs a 'file'");
    // Refuses two dots anywhere in the text, so a name such as a..b.png is turned down too.
    if (file.find("..") != std::string::npos) return fail("file '" + file + "' leaves the package folder");
    // No separator is added: _folder has to end in one unless it is empty.
    item.file = _folder + file;
    if (!engine::FileUtils::getInstance()->isFileExist(item.file))
        return fail("file '" + file + "' is missing");
    return pair(value, "size", item.width, item.height);
}

bool PackageReader::readComponent(const Value& value, ComponentDesc& component) {
    bool hasSize = false;
    if (!pair(value, "size", component.width, component.height, &hasSize)) return false;
    // pair accepts a missing size, hence the separate flag. A size of 0 by 0 passes.
    if (!hasSize) return fail("a component needs a 'size'");
    if (component.width < 0.0f || component.height < 0.0f) return fail("'size' cannot be negative");
    // The keys of buttons and progress bars are read whatever the kind, so a value of the wrong
    // type is refused even on a plain component. The chain stops at the first failure, whose
    // message is already recorded.
    if (!choice(value, "kind", kComponentKinds, component.kind) ||
        !boolean(value, "opaque", component.opaque) || !string(value, "sound", component.sound) ||
        !number(value, "soundVolume", component.soundVolume) || !number(value, "min", component.min) ||
        !number(value, "max", component.max) || !number(value, "value", component.value) ||
        !choice(value, "titleType", kTitles, component.titleType))
        return false;

    if (auto controllers = value.FindMember("controllers"); controllers != value.MemberEnd()) {
        if (!controllers->value.IsArray()) return fail("'controllers' must be a list");
        for (const Value& entry : controllers->value.GetArray()) {
            ControllerDesc controller;
            // If the name has the wrong type, string has already recorded that and the message
            // here is dropped.
            if (!entry.IsObject() || !string(entry, "name", controller.name))
                return fail("a controller must be an object with a 'name'");
            Where where(_where, "controller '" + controller.name + "'");
            // At least one page is required, so the default selected index of 0 names an existing
            // page.
            auto pages = entry.FindMember("pages");
            if (pages == entry.MemberEnd() || !pages->value.IsArray() || pages->value.Empty())
                return fail("needs a list of 'pages'");
            for (const Value& page : pages->value.GetArray()) {
                if (!page.IsString()) return fail("page names must be texts");
                controller.pages.emplace_back(page.GetString(), page.GetStringLength());
            }
            std::string selected;
            if (!string(entry, "selected", selected)) return false;
            if (!selected.empty()) {
                auto found = std::find(controller.pages.begin(), controller.pages.end(), selected);
                if (found == controller.pages.end())
                    return fail("selected page '" + selected + "' is not a page");
                // Stored as an index: with the pages lock and unlock, the text unlock gives 1.
                controller.selected = static_cast<int>(found - controller.pages.begin());
            }
            // Runs before the push, so the controller is compared with the earlier ones and not
            // with itself.
            for (const ControllerDesc& other : component.controllers) {
                if (other.name == controller.name) return fail("defined twice");
            }
            component.controllers.push_back(std::move(controller));
        }
    }

    if (auto children = value.FindMember("children"); children != value.MemberEnd()) {
        if (!children->value.IsArray()) return fail("'children' must be a list");
        int index = 0;
        for (const Value& entry : children->value.GetArray()) {
            ObjectDesc child;
            // Counts each entry from 0, named or not: a third child without a name is reported as
            // child 2.
            std::string label = "child " + std::to_string(index++);
            // A member can be looked up only on an object; readChild reports an entry that is not
            // one.
            if (entry.IsObject()) {
                if (auto name = entry.FindMember("name"); name != entry.MemberEnd() && name->value.IsString())
                    label = std::string("child '") + name->value.GetString() + "'";
            }
            Where where(_where, label);
            if (!readChild(entry, child)) return false;
            component.children.push_back(std::move(child));
        }
    }

    if (auto transitions = value.FindMember("transitions"); transitions != value.MemberEnd()) {
        if (!transitions->value.IsArray()) return fail("'transitions' must be a list");
        for (const Value& entry : transitions->value.GetArray()) {
            TransitionDesc transition;
            // An absent name leaves the text empty, and the last test catches it.
            if (!entry.IsObject() || !string(entry, "name", transition.name) || transition.name.empty())
                return fail("a transition must be an object with a 'name'");
            Where where(_where, "transition '" + transition.name + "'");
            if (!readTransition(entry, transition)) return false;
            component.transitions.push_back(std::move(transition));
        }
    }
    return true;
}

// Reads the keys shared by all kinds, then those of the child's own kind, then its page settings.
// The items, groups and controllers it names are not looked up here; checkComponent does that once
// the whole package is read.
bool PackageReader::readChild(const Value& value, ObjectDesc& child) {
    if (!value.IsObject()) return fail("must be an object");
    if (value.FindMember("type") == value.MemberEnd()) return fail("needs a 'type'");
    if (!choice(value, "type", kKinds, child.kind) || !string(value, "name", child.name) ||
        !pair(value, "xy", child.x, child.y) ||
        !pair(value, "size", child.width, child.height, &child.hasSize) ||
        !pair(value, "pivot", child.pivotX, child.pivotY) || !boolean(value, "anchor", child.pivotAsAnchor) ||
        !boolean(value, "visible", child.visible) || !boolean(value, "touchable", child.touchable) ||
        !boolean(value, "grayed", child.grayed) || !number(value, "alpha", child.alpha) ||
        !pair(value, "scale", child.scaleX, child.scaleY) || !number(value, "rotation", child.rotation) ||
        !string(value, "group", child.group))
        return false;
    if (child.width < 0.0f || child.height < 0.0f) return fail("'size' cannot be negative");
    // Both are read for each kind; a loader later replaces src by its url. The tint is assigned
    // even if its key is absent, so white is the effective default, and the alpha of the colour is
    // dropped.
    std::string src;
    engine::Color4B tint(255, 255, 255, 255);
    if (!string(value, "src", src) || !color(value, "tint", tint)) return false;
    child.src = fullURL(src);
    child.tint = engine::Color3B(tint.r, tint.g, tint.b);

    switch (child.kind) {
        case ObjectKind::Shape:
            if (!choice(value, "shape", kShapes, child.shape) || !color(value, "fill", child.fill) ||
                !color(value, "line", child.line) || !number(value, "lineWidth", child.lineWidth) ||
                !number(value, "radius", child.cornerRadius))
                return false;
            break;
        case ObjectKind::Text:
        case ObjectKind::RichText: {
            TextStyle& style = child.style;
            if (!string(value, "text", child.text) || !string(value, "font", style.font) ||
                !number(value, "fontSize", style.fontSize) || !color(value, "color", style.color) ||
                !choice(value, "align", kAligns, style.align) ||
                !choice(value, "valign", kVAligns, style.verticalAlign) ||
                !boolean(value, "bold", style.bold) || !color(value, "outline", style.outlineColor) ||
                !integer(value, "outlineWidth", style.outlineWidth) ||
                !number(value, "lineSpacing", style.lineSpacing))
                return false;
            // Tested after reading, so the default size is held to the same range, which leaves
            // out 0 and takes in 500.
            if (style.fontSize <= 0.0f || style.fontSize > 500.0f) return fail("'fontSize' is out of range");
            if (style.outlineWidth < 0 || style.outlineWidth > 32)
                return fail("'outlineWidth' is out of range");
            // Catches a mistyped address such as ui:/Main/Title, which would otherwise be treated
            // as a file path.
            if (UIPackage::isURL(style.font) == false && style.font.rfind("ui:", 0) == 0)
                return fail("font '" + style.font + "' is not a \"ui://\" address");
            break;
        }
        case ObjectKind::Loader: {
            std::string url;
            if (!string(value, "url", url)) return false;
            // Overwrites the src read above. An empty url leaves it empty, which checkComponent
            // accepts for a loader.
            child.src = fullURL(url);
            break;
        }
        case ObjectKind::List: {
            std::string item;
            if (!choice(value, "layout", kLayouts, child.layout) ||
                !number(value, "lineGap", child.lineGap) || !number(value, "itemGap", child.itemGap) ||
                !boolean(value, "pageMode", child.pageMode) || !string(value, "defaultItem", item) ||
                !integer(value, "items", child.itemCount))
                return false;
            if (child.itemCount < 0 || child.itemCount > kMaxListItems)
                return fail("'items' is out of range");
            child.defaultItem = fullURL(item);
            // A default item without a count is fine; a count without a default item has nothing
            // to make the items from.
            if (child.itemCount > 0 && child.defaultItem.empty())
                return fail("'items' needs a 'defaultItem'");
            break;
        }
        case ObjectKind::Component:
            if (child.src.empty()) return fail("a component child needs a 'src'");
            // Presence is kept apart from the value, since an empty title or a value of 0 can be
            // meant as an override and equals the default of its field.
            child.hasTitle = value.HasMember("title");
            child.hasIcon = value.HasMember("icon");
            child.hasValue = value.HasMember("value");
            child.hasMin = value.HasMember("min");
            child.hasMax = value.HasMember("max");
            if (!string(value, "title", child.title) || !string(value, "icon", child.icon) ||
                !number(value, "value", child.value) || !number(value, "min", child.min) ||
                !number(value, "max", child.max) || !boolean(value, "selected", child.selected))
                return false;
            child.icon = fullURL(child.icon);
            break;
        case ObjectKind::Image:
            if (child.src.empty()) return fail("an image needs a 'src'");
            break;
        case ObjectKind::Group:
            // Other children join a group by its name, so a group without one could have no
            // members.
            if (child.name.empty()) return fail("a group needs a 'name'");
            break;
    }
    // Comes last because the looks of the pages start from the alpha, rotation, grayed and
    // touchable values read above.
    return readPages(value, child);
}

// Page and controller names are only collected here; checkComponent compares them with the
// component's controllers. Each entry of the list becomes its own settings, even if two name the
// same controller.
bool PackageReader::readPages(const Value& value, ObjectDesc& child) {
    auto pages = value.FindMember("pages");
    if (pages == value.MemberEnd()) return true;
    if (!pages->value.IsArray()) return fail("'pages' must be a list");
    for (const Value& entry : pages->value.GetArray()) {
        PageSettingsDesc settings;
        if (!entry.IsObject() || !string(entry, "controller", settings.controller) ||
            settings.controller.empty())
            return fail("page settings must be objects with a 'controller'");
        Where where(_where, "pages of '" + settings.controller + "'");
        if (auto visible = entry.FindMember("visibleOn"); visible != entry.MemberEnd()) {
            if (!visible->value.IsArray()) return fail("'visibleOn' must be a list of pages");
            // Follows from the presence of the list, so an empty list, which names no page,
            // differs from no list at all.
            settings.hasVisibility = true;
            for (const Value& page : visible->value.GetArray()) {
                if (!page.IsString()) return fail("'visibleOn' must be a list of pages");
                settings.visibleOn.emplace_back(page.GetString(), page.GetStringLength());
            }
        }
        if (auto positions = entry.FindMember("positions"); positions != entry.MemberEnd()) {
            if (!positions->value.IsObject()) return fail("'positions' must be an object of pages");
            for (auto p = positions->value.MemberBegin(); p != positions->value.MemberEnd(); ++p) {
                std::string page(p->name.GetString(), p->name.GetStringLength());
                float x = 0.0f, y = 0.0f;
                const Value& xy = p->value;
                if (!xy.IsArray() || xy.Size() != 2 || !xy[0].IsNumber() || !xy[1].IsNumber())
                    return fail("the position of page '" + page + "' must be two numbers");
                x = static_cast<float>(xy[0].GetDouble());
                y = static_cast<float>(xy[1].GetDouble());
                // The same limit as in pair, with a message that names the page.
                if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kLimit || std::fabs(y) > kLimit)
                    return fail("the position of page '" + page + "' is out of range");
                settings.positions.emplace_back(page, engine::Vec2(x, y));
            }
        }
        if (auto looks = entry.FindMember("looks"); looks != entry.MemberEnd()) {
            if (!looks->value.IsObject()) return fail("'looks' must be an object of pages");
            for (auto l = looks->value.MemberBegin(); l != looks->value.MemberEnd(); ++l) {
                std::string page(l->name.GetString(), l->name.GetStringLength());
                if (!l->value.IsObject()) return fail("the look of page '" + page + "' must be an object");
                PageLook look;
                // The look starts as a copy of the child's own values and the file overrides some
                // of them. For a child with rotation 90, a look that holds only an alpha of 0.5
                // ends with alpha 0.5 and rotation 90.
                look.alpha = child.alpha;
                look.rotation = child.rotation;
                look.grayed = child.grayed;
                look.touchable = child.touchable;
                if (!number(l->value, "alpha", look.alpha) || !number(l->value, "rotation", look.rotation) ||
                    !boolean(l->value, "grayed", look.grayed) ||
                    !boolean(l->value, "touchable", look.touchable))
                    return false;
                settings.looks.emplace_back(page, look);
            }
        }
        child.pages.push_back(std::move(settings));
    }
    return true;
}

bool PackageReader::readTransition(const Value& value, TransitionDesc& transition) {
    if (!boolean(value, "autoPlay", transition.autoPlay) ||
        !integer(value, "times", transition.autoPlayTimes) ||
        !number(value, "delay", transition.autoPlayDelay))
        return false;
    if (transition.autoPlayTimes == 0) return fail("'times' cannot be 0 (use -1 for forever)");
    auto tracks = value.FindMember("tracks");
    // The list has to be there but can be empty, unlike the keys of a track.
    if (tracks == value.MemberEnd() || !tracks->value.IsArray()) return fail("needs a list of 'tracks'");
    for (const Value& entry : tracks->value.GetArray()) {
        TransitionTrackDesc track;
        if (!entry.IsObject() || !string(entry, "target", track.target))
            return fail("a track must be an object");
        // The default property is Position, so without this test a track lacking the key would
        // move its target.
        if (entry.FindMember("property") == entry.MemberEnd()) return fail("a track needs a 'property'");
        if (!choice(entry, "property", kProperties, track.property)) return false;
        auto keys = entry.FindMember("keys");
        if (keys == entry.MemberEnd() || !keys->value.IsArray() || keys->value.Empty())
            return fail("a track needs a list of 'keys'");
        // Position and scale keys carry a list of two numbers, stored in a and b; alpha, visible
        // and rotation keys carry one, stored in a.
        bool twoValues =
            track.property == TransitionProperty::Position || track.property == TransitionProperty::Scale;
        for (const Value& k : keys->value.GetArray()) {
            TransitionKey key;
            if (!k.IsObject() || !number(k, "time", key.time))
                return fail("a key must be an object with a 'time'");
            if (key.time < 0.0f) return fail("key times cannot be negative");
            auto v = k.FindMember("value");
            // pair and number accept a missing key and would leave the default in place, so the
            // value is demanded first.
            if (v == k.MemberEnd()) return fail("a key needs a 'value'");
            if (twoValues) {
                if (!pair(k, "value", key.a, key.b)) return false;
            } else if (v->value.IsBool()) {
                // A visible key can be written as true or 1; both end as 1. The test looks at the
                // value and not at the property, so an alpha key accepts true as well.
                key.a = v->value.GetBool() ? 1.0f : 0.0f;
            } else if (!number(k, "value", key.a)) {
                return false;
            }
            std::string ease;
            if (!string(k, "ease", ease)) return false;
            // Without an ease in the file, the key keeps the one TransitionKey starts with.
            if (!ease.empty() && !easeFromName(ease, key.ease)) return fail("unknown ease '" + ease + "'");
            track.keys.push_back(key);
        }
        transition.tracks.push_back(std::move(track));
    }
    return true;
}

// Works in two passes. The first resolves and checks the references of each component; the second
// looks for loops, and by then the references it follows within this package are known to name
// existing items.
bool PackageReader::checkReferences(UIPackage& package) {
    for (auto& entry : package._items) {
        if (entry.second.type != PackageItemType::Component) continue;
        Where where(_where, "item '" + entry.first + "'");
        if (!checkComponent(package, entry.first, entry.second.component)) return false;
    }
    // Shared by all the walks, so a component used in many places has its content walked only
    // once. The path, in contrast, starts empty for each item.
    std::unordered_set<std::string> acyclic;
    for (auto& entry : package._items) {
        Where where(_where, "item '" + entry.first + "'");
        std::vector<std::string> path;
        if (!checkNoCycle(package, entry.first, path, acyclic)) return false;
    }
    return true;
}

// Takes the component by non-const reference because a sound given as a short item name is
// rewritten to its full address.
bool PackageReader::checkComponent(UIPackage& package, const std::string&, ComponentDesc& component) {
    // References inside this package must name items of the right type.
    auto ownItem = [&](const std::string& url, std::string& itemName) -> const PackageItem* {
        std::string pkg;
        // Null means either that the address points to another package or that the item is
        // missing; expect tells the two apart by comparing the package name itself.
        if (!UIPackage::splitURL(url, pkg, itemName) || pkg != package._name) return nullptr;
        auto found = package._items.find(itemName);
        return found == package._items.end() ? nullptr : &found->second;
    };
    auto expect = [&](const std::string& url, PackageItemType type, const char* what) {
        std::string itemName;
        const PackageItem* item = ownItem(url, itemName);
        std::string pkg;
        UIPackage::splitURL(url, pkg, itemName);
        if (pkg != package._name) return true;  // another package: looked up when used
        if (!item) return fail(std::string(what) + " '" + itemName + "' is not an item of the package");
        if (item->type != type)
            return fail(std::string(what) + " '" + itemName + "' is not of the right type");
        return true;
    };
    // A sound that names an item of the package plays the item; any other text is a sound file path.
    if (!component.sound.empty() && !UIPackage::isURL(component.sound) &&
        package._items.count(component.sound))
        component.sound = fullURL(component.sound);
    // The name of an item was turned into an address above without a look at its type: if click is
    // an image, the sound click is refused here and not tried as a file.
    if (UIPackage::isURL(component.sound) && !expect(component.sound, PackageItemType::Sound, "sound"))
        return false;
    if (!insideContent(component.sound, "sound")) return false;

    // Taken from all the children up front; the transitions below look up their targets in it.
    std::vector<std::string> names;
    for (ObjectDesc& child : component.children) names.push_back(child.name);
    for (ObjectDesc& child : component.children) {
        Where where(_where, child.name.empty() ? std::string("a child") : "child '" + child.name + "'");
        if (child.kind == ObjectKind::Component && !expect(child.src, PackageItemType::Component, "src"))
            return false;
        if (child.kind == ObjectKind::Image && !expect(child.src, PackageItemType::Image, "src"))
            return false;
        if (child.kind == ObjectKind::List && !child.defaultItem.empty() &&
            !expect(child.defaultItem, PackageItemType::Component, "defaultItem"))
            return false;
        // Icons are read for nested components only, so for a kind other than a loader the address
        // tested is the icon. An item of this package has to exist, but its type is left open.
        if ((child.kind == ObjectKind::Loader && !child.src.empty()) || !child.icon.empty()) {
            std::string itemName, pkg;
            const std::string& url = child.kind == ObjectKind::Loader ? child.src : child.icon;
            if (UIPackage::splitURL(url, pkg, itemName) && pkg == package._name && !ownItem(url, itemName))
                return fail("'" + itemName + "' is not an item of the package");
        }
        // Fonts do not go through fullURL: a font item has to be given by its full address, and a
        // bare name is taken as a file path.
        if (UIPackage::isURL(child.style.font) && !expect(child.style.font, PackageItemType::Font, "font"))
            return false;
        if (!insideContent(child.style.font, "font")) return false;
        if (!child.group.empty()) {
            // Searches the whole list, so a group can stand after its members. The kind is
            // compared as well, because a child of another kind can bear the same name.
            auto group = std::find_if(
                component.children.begin(), component.children.end(),
                [&](const ObjectDesc& o) { return o.kind == ObjectKind::Group && o.name == child.group; });
            if (group == component.children.end())
                return fail("group '" + child.group + "' is not a group of the component");
        }
        for (const PageSettingsDesc& settings : child.pages) {
            // The controller has to belong to this same component; one of a nested component or of
            // a parent does not count.
            auto controller =
                std::find_if(component.controllers.begin(), component.controllers.end(),
                             [&](const ControllerDesc& c) { return c.name == settings.controller; });
            if (controller == component.controllers.end())
                return fail("controller '" + settings.controller + "' is not a controller of the component");
            // Uses the iterator found above, so it has to stay below the test against the end.
            auto known = [&](const std::string& page) {
                return std::find(controller->pages.begin(), controller->pages.end(), page) !=
                       controller->pages.end();
            };
            // The three lists are tested alike, so a setting cannot name a page that its
            // controller does not have.
            for (const std::string& page : settings.visibleOn)
                if (!known(page))
                    return fail("'" + page + "' is not a page of '" + settings.controller + "'");
            for (const auto& position : settings.positions)
                if (!known(position.first))
                    return fail("'" + position.first + "' is not a page of '" + settings.controller + "'");
            for (const auto& look : settings.looks)
                if (!known(look.first))
                    return fail("'" + look.first + "' is not a page of '" + settings.controller + "'");
        }
    }
    for (const TransitionDesc& transition : component.transitions) {
        Where where(_where, "transition '" + transition.name + "'");
        for (const TransitionTrackDesc& track : transition.tracks) {
            // An empty target stands for the component itself and is skipped. Unnamed children are
            // in the list as empty texts, which no other target can match.
            if (!track.target.empty() && std::find(names.begin(), names.end(), track.target) == names.end())
                return fail("target '" + track.target + "' is not a child of the component");
        }
    }
    return true;
}

// Walks depth first through what a component contains. path is the chain from the starting item
// down to the current one; acyclic holds the components whose whole content has been walked. If A
// holds B and B holds A, the walk meets A again while path is A, B and fails. Links to other
// packages are not followed.
bool PackageReader::checkNoCycle(const UIPackage& package, const std::string& name,
                                 std::vector<std::string>& path, std::unordered_set<std::string>& acyclic) {
    if (acyclic.count(name)) return true;
    if (std::find(path.begin(), path.end(), name) != path.end())
        return fail("component '" + name + "' contains itself");
    auto found = package._items.find(name);
    // An item that is not a component contains nothing and ends the chain.
    if (found == package._items.end() || found->second.type != PackageItemType::Component) return true;
    path.push_back(name);
    for (const ObjectDesc& child : found->second.component.children) {
        std::string pkg, item;
        if (child.kind == ObjectKind::Component && UIPackage::splitURL(child.src, pkg, item) &&
            pkg == package._name) {
            if (!checkNoCycle(package, item, path, acyclic)) return false;
        }
        // A list counts only if it makes items when it is built. With a count of 0 nothing is made
        // from its default item at that point, so such a list can name the very component it sits
        // in.
        if (child.kind == ObjectKind::List && child.itemCount > 0 &&
            UIPackage::splitURL(child.defaultItem, pkg, item) && pkg == package._name) {
            if (!checkNoCycle(package, item, path, acyclic)) return false;
        }
        // A loader can point to an image as well as to a component; the image ends at the type
        // test of the next call.
        if (child.kind == ObjectKind::Loader && UIPackage::splitURL(child.src, pkg, item) &&
            pkg == package._name) {
            if (!checkNoCycle(package, item, path, acyclic)) return false;
        }
    }
    path.pop_back();
    // Entered only after all the children have passed. Entered before the loop, A would already
    // count as done when B leads back to it, and the cycle would go unnoticed.
    acyclic.insert(name);
    return true;
}

}  // namespace ui
