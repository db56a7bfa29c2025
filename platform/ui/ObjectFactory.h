// Builds UI objects from a package's component descriptions: the component of the item's kind, its
// controllers, its children (nested components from the same package), their per-page settings,
// and its transitions (auto-playing ones start at once).
#pragma once

namespace ui {

class UIComponent;
class UIObject;
class UIPackage;
struct ObjectDesc;
struct PackageItem;

class ObjectFactory {
public:
    // Autoreleased; the item must be a component of `package`.
    static UIComponent* buildComponent(const UIPackage& package, const PackageItem& item);

private:
    static UIObject* buildChild(const UIPackage& package, const ObjectDesc& desc);
    static void applyPageSettings(UIComponent& owner, UIObject& child, const ObjectDesc& desc);
};

}  // namespace ui
